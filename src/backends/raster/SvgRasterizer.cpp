#include "backends/raster/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>
#include <system_error>

namespace snack {

namespace {

// SVG's CSS pixel is 1/96 inch; mm, pt and in lengths convert with it.
constexpr double kSvgDpi = 96.0;

// A null `error` means the caller doesn't want the message.
void SetError(std::string* error, const std::filesystem::path& path, const std::string& problem) {
  if (error) *error = path.string() + ": " + problem;
}

// Takes ownership of `gerror` and frees it, so the caller must not use it afterwards; the text is
// copied first. A null error or message gives `fallback`, and trailing newlines and spaces are
// trimmed.
std::string TakeMessage(GError* gerror, const char* fallback) {
  std::string message = gerror && gerror->message ? gerror->message : fallback;
  if (gerror) g_error_free(gerror);
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message;
}

struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, HandleDeleter>;

HandlePtr Load(const std::filesystem::path& svg, std::string* error) {
  std::error_code ec;
  // The error_code overload doesn't throw, so a directory or a path that can't be examined is also
  // reported as not found.
  if (!std::filesystem::is_regular_file(svg, ec)) {
    SetError(error, svg, "file not found");
    return nullptr;
  }
  GError* gerror = nullptr;
  HandlePtr handle(rsvg_handle_new_from_file(svg.c_str(), &gerror));
  if (!handle) {
    SetError(error, svg, "cannot read SVG: " + TakeMessage(gerror, "unknown parse error"));
    return nullptr;
  }
  // Must come before any size query or drawing, since both resolve physical units with it: a width
  // of 1in becomes 96 pixels.
  rsvg_handle_set_dpi(handle.get(), kSvgDpi);
  return handle;
}

// Prefers the absolute width and height, then the viewBox. A root with width and height of 100%
// and viewBox "0 0 200 100" has no pixel size of its own and gives 200 x 100. Zero or negative
// sizes are rejected because callers divide by the result.
std::optional<std::pair<double, double>> DocumentSize(RsvgHandle* handle) {
  double w = 0, h = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0 && h > 0) return std::make_pair(w, h);
  gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
  RsvgLength width, height;
  RsvgRectangle viewBox;
  rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
  if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) return std::make_pair(viewBox.width, viewBox.height);
  return std::nullopt;
}

std::string SizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

SvgRasterizer::SvgRasterizer() = default;

std::optional<RasterImage> SvgRasterizer::Rasterize(const std::filesystem::path& svg, int width, int height,
                                                    std::string* error) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || int64_t{width} * height > kMaxPixels) {
    SetError(error, svg, "cannot rasterise at size " + SizeText(width, height));
    return std::nullopt;
  }
  return RasterizeRegion(svg, width, height, PixelRect{0, 0, width, height}, error);
}

std::optional<RasterImage> SvgRasterizer::RasterizeRegion(const std::filesystem::path& svg, int width, int height,
                                                          PixelRect region, std::string* error) {
  if (width <= 0 || height <= 0 || width > kMaxVirtualSide || height > kMaxVirtualSide) {
    SetError(error, svg, "cannot rasterise at size " + SizeText(width, height));
    return std::nullopt;
  }
  if (region.w <= 0 || region.h <= 0 || region.x < 0 || region.y < 0 || region.x > width - region.w ||
      region.y > height - region.h) {
    SetError(error, svg,
             "region " + SizeText(region.w, region.h) + " at " + std::to_string(region.x) + "," +
                 std::to_string(region.y) + " is not inside " + SizeText(width, height));
    return std::nullopt;
  }
  if (region.w > kMaxSide || region.h > kMaxSide || int64_t{region.w} * region.h > kMaxPixels) {
    SetError(error, svg, "cannot rasterise a region of " + SizeText(region.w, region.h));
    return std::nullopt;
  }

  HandlePtr handle = Load(svg, error);
  if (!handle) return std::nullopt;

  // Cairo draws into the image's own pixels, which are straightened in
  // place afterwards. ARGB32 rows need no padding.
  RasterImage image(region.w, region.h);
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(image.rgba.data(), CAIRO_FORMAT_ARGB32, region.w, region.h, region.w * 4);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    SetError(error, svg,
             std::string("cannot make a drawing surface: ") + cairo_status_to_string(cairo_surface_status(surface)));
    cairo_surface_destroy(surface);
    return std::nullopt;
  }
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, -region.x, -region.y);
  RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  // Scaling the context rather than the viewport stretches the picture to the
  // requested size even when its aspect ratio differs.
  if (auto natural = DocumentSize(handle.get())) {
    cairo_scale(cr, width / natural->first, height / natural->second);
    viewport.width = natural->first;
    viewport.height = natural->second;
  }
  GError* gerror = nullptr;
  bool ok = rsvg_handle_render_document(handle.get(), cr, &viewport, &gerror);
  cairo_destroy(cr);
  if (!ok) {
    SetError(error, svg, "cannot render SVG: " + TakeMessage(gerror, "unknown render error"));
    cairo_surface_destroy(surface);
    return std::nullopt;
  }
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  image.StraightenPremultipliedArgb32();
  return image;
}

std::optional<std::pair<float, float>> SvgRasterizer::NaturalSize(const std::filesystem::path& svg,
                                                                  std::string* error) {
  HandlePtr handle = Load(svg, error);
  if (!handle) return std::nullopt;
  auto size = DocumentSize(handle.get());
  if (!size) {
    SetError(error, svg, "the root <svg> element has neither an absolute width/height nor a viewBox");
    return std::nullopt;
  }
  return std::make_pair(static_cast<float>(size->first), static_cast<float>(size->second));
}

}  // namespace snack
