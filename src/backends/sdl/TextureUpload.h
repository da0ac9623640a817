#pragma once

#include <SDL.h>

#include <cstdint>

#include "backends/raster/RasterImage.h"

namespace snack {

// Converts rasterised pictures (straight-alpha RGBA bytes) into the pixel
// layout the renderer uses natively, so drawing never converts.
class TextureUpload {
 public:
  // The first of the renderer's own formats that holds 8-bit RGBA, else
  // ARGB8888 (which SDL converts from at upload time only).
  static uint32_t PreferredFormat(SDL_Renderer* renderer);
  // Writes `image` into the texture (of `format`: ARGB8888, ABGR8888,
  // RGBA8888 or BGRA8888) with its top left corner at x, y, converting a
  // band of rows at a time: a picture is never held twice on its way in.
  static void Update(SDL_Texture* texture, uint32_t format, int x, int y, const RasterImage& image);
  // A blendable texture holding `image`; nullptr with SDL's message.
  static SDL_Texture* Create(SDL_Renderer* renderer, uint32_t format, const RasterImage& image, std::string* error);
};

}  // namespace snack
