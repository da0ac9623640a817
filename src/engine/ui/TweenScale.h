#pragma once

#include "engine/ui/Tween.h"

namespace snack {

// Tweens the object's local scale.
class TweenScale : public Tween {
 public:
  // A fresh scale tween holds the natural size rather than squashing its
  // object to nothing.
  TweenScale() { from = to = Vec3(1, 1, 1); }
  static void Describe(TypeBuilder<TweenScale>& b) { b.Base<Tween>(); }

 protected:
  void Apply(Vec3 value) override;
};

}  // namespace snack
