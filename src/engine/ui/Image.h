#pragma once

#include <cstdint>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Render.h"

namespace snack {

// A UI picture. Without a sprite it is a solid rectangle of its colour.
// A fill shows only part of it (cooking bars, timers); the fill amount always
// stays within 0..1 so that stepping it down or up lands exactly on the ends.
class Image : public Component {
 public:
  static void Describe(TypeBuilder<Image>& b);

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  // The drawn size before the object's scale: `size`, else the sprite's
  // natural size, else 100x100.
  Vec2 DrawnSize() const;

  Sprite sprite;
  Color color;
  Vec2 size;
  bool raycastTarget = true;
  FillMethod fillMethod = FillMethod::None;
  int32_t fillOrigin = 0;
  bool fillClockwise = true;

 private:
  float fillAmount_ = 1;
};

}  // namespace snack
