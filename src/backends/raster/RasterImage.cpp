#include "backends/raster/RasterImage.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Opens `path` for a PNG to go into: a new file, or an existing regular file
// that already holds a PNG, emptied. Anything else there (another kind of
// file, a link, a folder) is refused and left as it was. -1 with the reason.
int OpenForPng(const std::filesystem::path& path, bool* created, std::string* error) {
  *created = false;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd >= 0) {
    *created = true;
    return fd;
  }
  if (errno != EEXIST) {
    SetError(error, path, std::string("cannot create it: ") + std::strerror(errno));
    return -1;
  }
  fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, path,
             errno == ELOOP ? std::string("is a symbolic link; not replacing it")
                            : std::string("exists and cannot be opened: ") + std::strerror(errno));
    return -1;
  }
  struct stat info {};
  unsigned char head[sizeof kPngSignature] = {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      ::pread(fd, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head) ||
      std::memcmp(head, kPngSignature, sizeof head) != 0) {
    ::close(fd);
    SetError(error, path, "exists and is not a PNG; not replacing it (a picture only replaces an earlier PNG)");
    return -1;
  }
  if (::ftruncate(fd, 0) != 0) {
    SetError(error, path, std::string("cannot empty it: ") + std::strerror(errno));
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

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
  png_alloc_size_t size = 0;
  std::vector<uint8_t> bytes;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr) ||
      (bytes.resize(size), !png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr))) {
    SetError(error, path, std::string("cannot encode PNG: ") + image.message);
    png_image_free(&image);
    return false;
  }
  bool created = false;
  int fd = OpenForPng(path, &created, error);
  if (fd < 0) return false;
  int err = 0;
  for (size_t done = 0; done < size && err == 0;) {
    ssize_t n = ::write(fd, bytes.data() + done, size - done);
    if (n > 0) done += static_cast<size_t>(n);
    else if (n == 0) err = ENOSPC;
    else if (errno != EINTR) err = errno;
  }
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) {
    if (created) ::unlink(path.c_str());
    SetError(error, path, std::string("cannot write PNG: ") + std::strerror(err));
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
