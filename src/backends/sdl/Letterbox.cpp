/*
 * The constructor derives one scale and the bar offsets, and the conversions build on them: View
 * and Snap go from logical to device pixels, while both public point functions reach
 * PixelToLogical for the way back. The sums are done in double and narrowed at the end.
 */
#include "backends/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace snack {

Letterbox::Letterbox(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight)
    : windowWidth_(windowWidth), windowHeight_(windowHeight), pixelWidth_(pixelWidth), pixelHeight_(pixelHeight) {
  if (windowWidth <= 0 || windowHeight <= 0 || pixelWidth <= 0 || pixelHeight <= 0) {
    // The scale stays at its initial 0, which is what Empty tests.
    windowWidth_ = windowHeight_ = pixelWidth_ = pixelHeight_ = 0;
    return;
  }
  // The tighter side decides: 1920x1200 pixels give min(1.5, 1.67) = 1.5, so the picture is
  // 1920x1080 with bars of 60 pixels above and below.
  scale_ = std::min(static_cast<double>(pixelWidth) / kLogicalWidth, static_cast<double>(pixelHeight) / kLogicalHeight);
  // The same centring as the software renderer, so a screenshot and the
  // window agree to the pixel.
  offsetX_ = (pixelWidth - kLogicalWidth * scale_) / 2;
  offsetY_ = (pixelHeight - kLogicalHeight * scale_) / 2;
  pixelsPerPointX_ = static_cast<double>(pixelWidth) / windowWidth;
  pixelsPerPointY_ = static_cast<double>(pixelHeight) / windowHeight;
}

RectF Letterbox::View() const {
  if (Empty()) return {};
  double x0 = std::round(offsetX_), y0 = std::round(offsetY_);
  double x1 = std::round(offsetX_ + kLogicalWidth * scale_), y1 = std::round(offsetY_ + kLogicalHeight * scale_);
  return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
}

PixelRect Letterbox::Snap(const RectF& logical) const {
  auto edge = [](double v) {
    // Edges held to 2^29 either way differ by at most 2^30, so the width and height below still
    // fit an int.
    constexpr double kFar = 1 << 29;
    return static_cast<int>(std::llround(std::clamp(v, -kFar, kFar)));
  };
  int left = edge(offsetX_ + logical.x * scale_), top = edge(offsetY_ + logical.y * scale_);
  int right = edge(offsetX_ + (static_cast<double>(logical.x) + logical.w) * scale_);
  int bottom = edge(offsetY_ + (static_cast<double>(logical.y) + logical.h) * scale_);
  return {left, top, right - left, bottom - top};
}

Vec2 Letterbox::PixelToLogical(double px, double py) const {
  if (Empty()) return {};
  double x = (px - offsetX_) / scale_;
  double y = (py - offsetY_) / scale_;
  // This has to come before the clamp, which would let a NaN through.
  if (!std::isfinite(x) || !std::isfinite(y)) return {};
  // Just inside the far edges: a point exactly at 1280 is off the screen.
  constexpr double kInside = 1.0 / 1024;
  x = std::clamp(x, 0.0, kLogicalWidth - kInside);
  y = std::clamp(y, 0.0, kLogicalHeight - kInside);
  return {static_cast<float>(x), static_cast<float>(y)};
}

Vec2 Letterbox::PointToLogical(float windowX, float windowY) const {
  return PixelToLogical(windowX * pixelsPerPointX_, windowY * pixelsPerPointY_);
}

Vec2 Letterbox::NormalizedToLogical(float nx, float ny) const {
  return PixelToLogical(static_cast<double>(nx) * pixelWidth_, static_cast<double>(ny) * pixelHeight_);
}

}  // namespace snack
