#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "backends/raster/RasterImage.h"

namespace snack {

// A rectangle of whole device pixels.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

// Turns SVG files into pixels with librsvg and cairo.
class SvgRasterizer {
 public:
  // Limits on one rasterised image; beyond them a request is refused rather
  // than letting a typo in a scene allocate gigabytes.
  static constexpr int kMaxSide = 16384;
  static constexpr int64_t kMaxPixels = int64_t{8192} * 8192;
  // The largest size a picture may be imagined at when only a region of it
  // is rasterised (a sprite zoomed far past the screen).
  static constexpr int kMaxVirtualSide = 1 << 20;

  explicit SvgRasterizer();

  // The whole document stretched to exactly width x height.
  std::optional<RasterImage> Rasterize(const std::filesystem::path& svg, int width, int height, std::string* error);

  // Only `region` of the document as it would look stretched to width x height,
  // so a picture drawn much larger than the screen costs no more than the screen.
  std::optional<RasterImage> RasterizeRegion(const std::filesystem::path& svg, int width, int height, PixelRect region,
                                             std::string* error);

  // The document's own width and height in pixels; the viewBox size when the
  // root element has no absolute width/height.
  static std::optional<std::pair<float, float>> NaturalSize(const std::filesystem::path& svg, std::string* error);
};

}  // namespace snack
