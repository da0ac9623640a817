#include "backends/web/DeviceView.h"

#include <algorithm>
#include <cmath>

namespace snack {

namespace {

// Far inside int32 range, so sums and widths of absurd rectangles cannot
// overflow.
constexpr double kFarAway = 1e8;

int32_t Snap(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int32_t>(std::llround(std::clamp(v, -kFarAway, kFarAway)));
}

}  // namespace

DeviceRect DeviceRect::Intersect(const DeviceRect& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

DeviceRect DeviceRect::Union(const DeviceRect& o) const {
  if (Empty()) return o;
  if (o.Empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

DeviceView::DeviceView(int width, int height) : width_(std::max(0, width)), height_(std::max(0, height)) {
  scale_ = std::min(static_cast<double>(width_) / kLogicalWidth, static_cast<double>(height_) / kLogicalHeight);
  offsetX_ = (width_ - kLogicalWidth * scale_) / 2;
  offsetY_ = (height_ - kLogicalHeight * scale_) / 2;
  screen_ = ToDevice(RectF{0, 0, static_cast<float>(kLogicalWidth), static_cast<float>(kLogicalHeight)})
                .Intersect(DeviceRect{0, 0, width_, height_});
}

DeviceRect DeviceView::ToDevice(const RectF& r) const {
  return {Snap(offsetX_ + r.x * scale_), Snap(offsetY_ + r.y * scale_), Snap(offsetX_ + (r.x + r.w) * scale_),
          Snap(offsetY_ + (r.y + r.h) * scale_)};
}

Vec2 DeviceView::ToLogical(double x, double y) const {
  if (!(scale_ > 0)) return {};
  return {static_cast<float>((x - offsetX_) / scale_), static_cast<float>((y - offsetY_) / scale_)};
}

}  // namespace snack
