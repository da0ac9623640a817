#include "backends/raster/RasterImage.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/FileWriter.h"

namespace snack {

namespace {

void SetError(std::string* error, const std::filesystem::path& path, const std::string& problem) {
  if (error) *error = path.string() + ": " + problem;
}

}  // namespace

RasterImage::RasterImage(int w, int h) {
  // Both sides stay 0 for a bad size, so Empty() holds and loops over the image do nothing.
  if (w <= 0 || h <= 0) return;
  width = w;
  height = h;
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
}

RasterImage RasterImage::FromPremultipliedArgb32(const uint8_t* data, int strideBytes, int w, int h) {
  RasterImage image(w, h);
  for (int y = 0; y < image.height; ++y)
    std::memcpy(image.Pixel(0, y), data + static_cast<size_t>(y) * strideBytes, static_cast<size_t>(w) * 4);
  image.StraightenPremultipliedArgb32();
  return image;
}

void RasterImage::StraightenPremultipliedArgb32() {
  uint8_t* out = rgba.data();
  for (size_t i = 0, n = rgba.size() / 4; i < n; ++i, out += 4) {
    uint32_t p;
    std::memcpy(&p, out, 4);
    uint32_t a = p >> 24;
    uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    if (a == 0) {
      r = g = b = 0;
    } else if (a != 255) {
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

namespace {

constexpr char kPngSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};

// A picture replaces only an earlier PNG: anything else at the path
// (another kind of file, a link, a folder) is refused and left as it was.
bool MayReplace(const std::filesystem::path& path, std::string* error) {
  FileWriter::Entry entry = FileWriter::Inspect(path);
  if (entry.kind == FileWriter::Entry::Kind::Missing) return true;
  if (entry.kind == FileWriter::Entry::Kind::Link) {
    SetError(error, path, "is a symbolic link; not replacing it");
    return false;
  }
  std::string head;
  std::string problem;
  if (entry.kind != FileWriter::Entry::Kind::Regular ||
      !FileWriter::ReadHead(path, sizeof kPngSignature, head, problem) ||
      head != std::string_view(kPngSignature, sizeof kPngSignature)) {
    SetError(error, path, "exists and is not a PNG; not replacing it (a picture only replaces an earlier PNG)");
    return false;
  }
  return true;
}

}  // namespace

bool RasterImage::WritePng(const std::filesystem::path& path, std::string* error) const {
  if (Empty() || rgba.size() != static_cast<size_t>(width) * height * 4) {
    SetError(error, path,
             "cannot write an empty or malformed image (" + std::to_string(width) + "x" + std::to_string(height) + ")");
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  std::vector<uint8_t> bytes;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr) ||
      (bytes.resize(size), !png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr))) {
    SetError(error, path, std::string("cannot encode PNG: ") + image.message);
    png_image_free(&image);
    return false;
  }
  if (!MayReplace(path, error)) return false;
  std::string problem;
  if (!FileWriter().Replace(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), size), &problem)) {
    SetError(error, path, "cannot write PNG: " + problem);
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
  // Set after the header is read, so libpng converts whatever the file holds into 8-bit RGBA.
  image.format = PNG_FORMAT_RGBA;
  // A hostile header could ask for gigabytes; no picture this game reads is that big.
  if (static_cast<uint64_t>(image.width) * image.height > (uint64_t{1} << 28)) {
    // The limit is 2^28 pixels, 1 GiB at four bytes each; 16384x16384 is exactly on it and still
    // accepted.
    SetError(error, path,
             "PNG is too large (" + std::to_string(image.width) + "x" + std::to_string(image.height) + ")");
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
