#pragma once

#include "engine/ui/Tween.h"

namespace snack {

// Tweens the object's local position.
class TweenPosition : public Tween {
 public:
  static void Describe(TypeBuilder<TweenPosition>& b) { b.Base<Tween>(); }

 protected:
  void Apply(Vec3 value) override;
};

}  // namespace snack
