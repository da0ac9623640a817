#include "backends/raster/RasterImage.h"

#include <png.h>

#include <cstring>
#include <system_error>

namespace snack {

namespace {

void SetError(std::string* error, const std::filesystem::path& path, const std::string& problem) {
  if (error) *error = path.string() + ": " + problem;
}

}  // namespace

RasterImage::RasterImage(int w, int h) {
  if (w <= 0 || h <= 0) return;
  width = w;
  height = h;
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
}

RasterImage RasterImage::FromPremultipliedArgb32(const uint8_t* data, int strideBytes, int w, int h) {
  RasterImage image(w, h);
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* rowBytes = data + static_cast<size_t>(y) * strideBytes;
    uint8_t* out = image.Pixel(0, y);
    for (int x = 0; x < image.width; ++x, out += 4) {
      uint32_t p;
      std::memcpy(&p, rowBytes + x * 4, 4);
      uint32_t a = p >> 24;
      if (a == 0) continue;
      uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      if (a != 255) {
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      }
      out[0] = static_cast<uint8_t>(r > 255 ? 255 : r);
      out[1] = static_cast<uint8_t>(g > 255 ? 255 : g);
      out[2] = static_cast<uint8_t>(b > 255 ? 255 : b);
      out[3] = static_cast<uint8_t>(a);
    }
  }
  return image;
}

bool RasterImage::WritePng(const std::filesystem::path& path, std::string* error) const {
  if (Empty() || rgba.size() != static_cast<size_t>(width) * height * 4) {
    SetError(error, path, "cannot write an empty or malformed image (" + std::to_string(width) + "x" +
                              std::to_string(height) + ")");
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
    SetError(error, path, std::string("cannot write PNG: ") + image.message);
    png_image_free(&image);
    return false;
  }
  return true;
}

std::optional<RasterImage> RasterImage::ReadPng(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    SetError(error, path, "file not found");
    return std::nullopt;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    SetError(error, path, std::string("not a readable PNG: ") + image.message);
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  // A hostile header could ask for gigabytes; no picture this game reads is that big.
  if (static_cast<uint64_t>(image.width) * image.height > (uint64_t{1} << 28)) {
    SetError(error, path, "PNG is too large (" + std::to_string(image.width) + "x" + std::to_string(image.height) + ")");
    png_image_free(&image);
    return std::nullopt;
  }
  RasterImage result(static_cast<int>(image.width), static_cast<int>(image.height));
  if (result.Empty() || !png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr)) {
    SetError(error, path, std::string("broken PNG data: ") + image.message);
    png_image_free(&image);
    return std::nullopt;
  }
  return result;
}

}  // namespace snack
