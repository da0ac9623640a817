/*
 * Chooses a 32-bit pixel format the renderer lists, packs RGBA bytes into it and uploads them as a
 * static texture. Callers get the format from PreferredFormat once and pass it to Create for each
 * picture, which runs Convert itself.
 */
#include "backends/sdl/TextureUpload.h"

#include <string>

namespace snack {

namespace {

bool Supported(uint32_t format) {
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888 ||
         format == SDL_PIXELFORMAT_RGBA8888 || format == SDL_PIXELFORMAT_BGRA8888;
}

}  // namespace

uint32_t TextureUpload::PreferredFormat(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // A null renderer or a failed query falls through to ARGB8888.
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
    for (uint32_t i = 0; i < info.num_texture_formats; ++i)
      if (Supported(info.texture_formats[i])) return info.texture_formats[i];
  }
  return SDL_PIXELFORMAT_ARGB8888;
}

std::vector<uint32_t> TextureUpload::Convert(const RasterImage& image, uint32_t format) {
  // The packed formats name channels from the most significant byte down.
  int shiftR = 16, shiftG = 8, shiftB = 0, shiftA = 24;
  if (format == SDL_PIXELFORMAT_ABGR8888) {
    shiftR = 0, shiftG = 8, shiftB = 16, shiftA = 24;
  } else if (format == SDL_PIXELFORMAT_RGBA8888) {
    shiftR = 24, shiftG = 16, shiftB = 8, shiftA = 0;
  } else if (format == SDL_PIXELFORMAT_BGRA8888) {
    shiftR = 8, shiftG = 16, shiftB = 24, shiftA = 0;
  }
  std::vector<uint32_t> out(static_cast<size_t>(image.width) * image.height);
  const uint8_t* p = image.rgba.data();
  for (uint32_t& pixel : out) {
    // Bytes 12 34 56 78 (hex, in R G B A order) become 0x78123456 for ARGB8888 and 0x12345678 for
    // RGBA8888. Each pixel reads four bytes, so the image must hold width x height x 4 of them.
    pixel = uint32_t{p[0]} << shiftR | uint32_t{p[1]} << shiftG | uint32_t{p[2]} << shiftB | uint32_t{p[3]} << shiftA;
    p += 4;
  }
  return out;
}

// The caller owns the returned texture and must destroy it; `error` may be null.
SDL_Texture* TextureUpload::Create(SDL_Renderer* renderer, uint32_t format, const RasterImage& image,
                                   std::string* error) {
  SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!texture) {
    if (error)
      *error = "cannot make a " + std::to_string(image.width) + "x" + std::to_string(image.height) +
               " texture: " + SDL_GetError();
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  std::vector<uint32_t> pixels = Convert(image, format);
  // The pitch is in bytes and rows have no padding: 100 pixels make 400 bytes.
  SDL_UpdateTexture(texture, nullptr, pixels.data(), image.width * 4);
  return texture;
}

}  // namespace snack
