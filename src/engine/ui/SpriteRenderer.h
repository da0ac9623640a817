#pragma once

#include <cstdint>

#include "engine/Assets.h"
#include "engine/Component.h"

namespace snack {

// A picture in the world, seen through the main camera. World sprites are
// drawn before any screen-space UI, ordered by sortingOrder.
class SpriteRenderer : public Component {
 public:
  static void Describe(TypeBuilder<SpriteRenderer>& b);

  // The drawn size in world units before the object's scale: `size`, or the
  // sprite's natural size when `size` is 0,0.
  Vec2 DrawnSize() const;

  Sprite sprite;
  Color color;
  int32_t sortingOrder = 0;
  Vec2 size;
  bool flipX = false;
  bool flipY = false;
};

}  // namespace snack
