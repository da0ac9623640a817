#include "backends/sdl/TextureUpload.h"

#include <algorithm>
#include <string>

namespace snack {

namespace {

// A band of 64 K pixels (256 KB) is converted at a time.
constexpr int kBandPixels = 64 * 1024;

// Rows [first, first + count) of `image` in `format`, into `out`.
void ConvertRows(const RasterImage& image, uint32_t format, int first, int count, uint32_t* out) {
  // The packed formats name channels from the most significant byte down.
  int shiftR = 16, shiftG = 8, shiftB = 0, shiftA = 24;
  if (format == SDL_PIXELFORMAT_ABGR8888) {
    shiftR = 0, shiftG = 8, shiftB = 16, shiftA = 24;
  } else if (format == SDL_PIXELFORMAT_RGBA8888) {
    shiftR = 24, shiftG = 16, shiftB = 8, shiftA = 0;
  } else if (format == SDL_PIXELFORMAT_BGRA8888) {
    shiftR = 8, shiftG = 16, shiftB = 24, shiftA = 0;
  }
  const uint8_t* p = image.Pixel(0, first);
  for (size_t i = 0, n = static_cast<size_t>(count) * image.width; i < n; ++i, p += 4)
    out[i] = uint32_t{p[0]} << shiftR | uint32_t{p[1]} << shiftG | uint32_t{p[2]} << shiftB | uint32_t{p[3]} << shiftA;
}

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

void TextureUpload::Update(SDL_Texture* texture, uint32_t format, int x, int y, const RasterImage& image) {
  if (image.Empty()) return;
  const int bandRows = std::max(1, kBandPixels / image.width);
  std::vector<uint32_t> band(static_cast<size_t>(std::min(bandRows, image.height)) * image.width);
  for (int row = 0; row < image.height; row += bandRows) {
    const int rows = std::min(bandRows, image.height - row);
    ConvertRows(image, format, row, rows, band.data());
    SDL_Rect rect{x, y + row, image.width, rows};
    SDL_UpdateTexture(texture, &rect, band.data(), image.width * 4);
  }
}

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
  Update(texture, format, 0, 0, image);
  return texture;
}

}  // namespace snack
