#pragma once

#include <cstdint>

#include "engine/Assets.h"
#include "engine/Component.h"

namespace snack {

// Pixels in one sprite unit (SpriteRenderer::BoundsSize).
inline constexpr float kSpritePixelsPerUnit = 100;

// A picture in the world, seen through the main camera. World sprites are
// drawn before any screen-space UI, ordered by sortingOrder.
class SpriteRenderer : public Component {
 public:
  static void Describe(TypeBuilder<SpriteRenderer>& b);

  // The drawn size in world units before the object's scale: `size`, or the
  // sprite's natural size when `size` is 0,0.
  Vec2 DrawnSize() const;
  // The drawn size before the object's scale in sprite units of
  // kSpritePixelsPerUnit pixels each, the way pictures are measured when
  // they are sized by pixel counts: a 200x100 picture measures 2x1.
  Vec2 BoundsSize() const;

  Sprite sprite;
  Color color;
  int32_t sortingOrder = 0;
  Vec2 size;
  bool flipX = false;
  bool flipY = false;
};

}  // namespace snack
