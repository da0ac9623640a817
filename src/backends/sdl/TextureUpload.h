#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "backends/raster/RasterImage.h"

namespace snack {

// Converts rasterised pictures (straight-alpha RGBA bytes) into the pixel
// layout the renderer uses natively, so drawing never converts.
class TextureUpload {
 public:
  // The first of the renderer's own formats that holds 8-bit RGBA, else
  // ARGB8888 (which SDL converts from at upload time only).
  static uint32_t PreferredFormat(SDL_Renderer* renderer);
  // `image` in `format` (one of ARGB8888, ABGR8888, RGBA8888, BGRA8888).
  static std::vector<uint32_t> Convert(const RasterImage& image, uint32_t format);
  // A blendable texture holding `image`; nullptr with SDL's message.
  static SDL_Texture* Create(SDL_Renderer* renderer, uint32_t format, const RasterImage& image, std::string* error);
};

}  // namespace snack
