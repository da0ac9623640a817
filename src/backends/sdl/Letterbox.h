#pragma once

#include "backends/raster/SvgRasterizer.h"
#include "engine/Render.h"
#include "engine/Types.h"

namespace snack {

// Where the 1280x720 logical screen sits in a window of any size: scaled
// uniformly to fit, centred, with black bars on the sides that are left over.
// Two sizes matter on a HiDPI display: the window's size in points (what mouse
// positions are given in) and its size in device pixels (what is drawn).
class Letterbox {
 public:
  Letterbox() = default;
  // Non-positive sizes (a window being minimised or squeezed to nothing) give
  // an empty view that draws nothing and maps every point to the screen's
  // top-left corner.
  Letterbox(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

  // Device pixels per logical pixel.
  double Scale() const { return scale_; }
  bool Empty() const { return scale_ <= 0; }
  int PixelWidth() const { return pixelWidth_; }
  int PixelHeight() const { return pixelHeight_; }

  // The logical screen in device pixels, rounded to whole pixels.
  RectF View() const;
  // A logical rectangle in device pixels, each edge rounded to the nearest
  // pixel boundary as the software renderer does, so neighbouring pictures never overlap or gap. Edges far
  // outside the window are pulled in to stay within int range.
  PixelRect Snap(const RectF& logical) const;
  // A point given in window points (mouse) to logical screen pixels, clamped
  // to the logical screen so a press on a bar lands on its nearest edge.
  Vec2 PointToLogical(float windowX, float windowY) const;
  // A touch position given as 0..1 of the window to logical screen pixels.
  Vec2 NormalizedToLogical(float nx, float ny) const;

  bool operator==(const Letterbox&) const = default;

 private:
  Vec2 PixelToLogical(double px, double py) const;

  int windowWidth_ = 0;
  int windowHeight_ = 0;
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
  double scale_ = 0;
  double offsetX_ = 0;
  double offsetY_ = 0;
  double pixelsPerPointX_ = 1;
  double pixelsPerPointY_ = 1;
};

}  // namespace snack
