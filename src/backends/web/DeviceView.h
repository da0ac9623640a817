#pragma once

#include <cstdint>

#include "engine/Render.h"
#include "engine/Types.h"

namespace snack {

// A rectangle of canvas pixels, [x0, x1) x [y0, y1).
struct DeviceRect {
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int32_t Width() const { return x1 - x0; }
  int32_t Height() const { return y1 - y0; }
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  int64_t Area() const { return Empty() ? 0 : int64_t{Width()} * Height(); }
  DeviceRect Intersect(const DeviceRect& o) const;
  DeviceRect Union(const DeviceRect& o) const;
  bool Overlaps(const DeviceRect& o) const { return !Intersect(o).Empty(); }
  bool Contains(const DeviceRect& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
  bool operator==(const DeviceRect&) const = default;
};

// The 1280x720 logical screen on a canvas of any size in device pixels:
// scaled uniformly and centred, with black bars where the shapes differ.
// Edges are rounded exactly as the software renderer's, so the page and a
// desktop screenshot put every picture on the same pixels.
class DeviceView {
 public:
  DeviceView() : DeviceView(kLogicalWidth, kLogicalHeight) {}
  DeviceView(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  double Scale() const { return scale_; }
  // The part of the canvas the logical screen covers.
  const DeviceRect& Screen() const { return screen_; }
  DeviceRect ToDevice(const RectF& r) const;
  // A canvas pixel position in logical screen pixels.
  Vec2 ToLogical(double x, double y) const;
  bool operator==(const DeviceView& o) const { return width_ == o.width_ && height_ == o.height_; }

 private:
  int width_;
  int height_;
  double scale_;
  double offsetX_;
  double offsetY_;
  DeviceRect screen_;
};

}  // namespace snack
