#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace snack {

// A block of pixels: bytes R, G, B, A per pixel, straight (not premultiplied)
// alpha, rows top to bottom with no padding.
class RasterImage {
 public:
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  RasterImage() = default;
  // Fully transparent pixels; a non-positive size gives an empty image.
  RasterImage(int width, int height);

  bool Empty() const { return width <= 0 || height <= 0; }
  uint8_t* Pixel(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
  const uint8_t* Pixel(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }

  // Converts cairo's native-endian premultiplied ARGB32 rows into straight RGBA.
  static RasterImage FromPremultipliedArgb32(const uint8_t* data, int strideBytes, int width, int height);
  // The same in place, for pixels cairo drew straight into `rgba` (as
  // ARGB32 words, `width` * 4 bytes a row): a picture is held once while it
  // is made, not twice.
  void StraightenPremultipliedArgb32();

  // Writes a new file, or replaces one that already holds a PNG. Any other
  // file, a link or a folder at the path is refused and left as it was, so a
  // mistyped path never destroys something else. False with a message
  // naming the file.
  bool WritePng(const std::filesystem::path& path, std::string* error) const;
  static std::optional<RasterImage> ReadPng(const std::filesystem::path& path, std::string* error);
};

}  // namespace snack
