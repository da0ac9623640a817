#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "backends/raster/RasterImage.h"

namespace snack {

using Rgba = std::array<int, 4>;

// Does no bounds check, so x and y must lie inside the image.
inline Rgba PixelAt(const RasterImage& image, int x, int y) {
  const uint8_t* p = image.Pixel(x, y);
  return {p[0], p[1], p[2], p[3]};
}

inline std::string Describe(const Rgba& c) {
  std::ostringstream out;
  out << "(" << c[0] << "," << c[1] << "," << c[2] << "," << c[3] << ")";
  return out.str();
}

// Each channel within `tolerance` of the expected value.
inline ::testing::AssertionResult PixelNear(const RasterImage& image, int x, int y, Rgba expected, int tolerance = 2) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height)
    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is outside " << image.width << "x"
                                         << image.height;
  Rgba got = PixelAt(image, x, y);
  for (int c = 0; c < 4; ++c)
    if (std::abs(got[c] - expected[c]) > tolerance)
      return ::testing::AssertionFailure()
             << "pixel " << x << "," << y << " is " << Describe(got) << ", expected " << Describe(expected);
  return ::testing::AssertionSuccess();
}

// Bounding box of pixels with any alpha: {minX, minY, maxX, maxY}, or all -1
// when the image is blank.
inline std::array<int, 4> InkBounds(const RasterImage& image) {
  std::array<int, 4> box{-1, -1, -1, -1};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.Pixel(x, y)[3] == 0) continue;
      // Coordinates start at 0, so a negative entry means no ink has been found yet.
      if (box[0] < 0) box = {x, y, x, y};
      box[0] = std::min(box[0], x);
      box[1] = std::min(box[1], y);
      box[2] = std::max(box[2], x);
      box[3] = std::max(box[3], y);
    }
  }
  return box;
}

inline int InkCount(const RasterImage& image) {
  int count = 0;
  // Alpha is the fourth byte of each pixel: offsets 3, 7, 11 and so on.
  for (size_t i = 3; i < image.rgba.size(); i += 4) count += image.rgba[i] != 0;
  return count;
}

}  // namespace snack
