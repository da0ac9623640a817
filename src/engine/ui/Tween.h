#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Value.h"

namespace snack {

// Moves one value of its object from `from` to `to` over `duration`
// seconds; the subclasses say which value. The enabled flag means "playing":
// a Once tween disables itself when it reaches the end of its direction and
// then runs onFinished. A tween with ignoreTimeScale runs on real time, so
// panels still slide in while the game is paused at time scale 0.
class Tween : public Component {
 public:
  enum class Style : int32_t { Once = 0, Loop = 1, PingPong = 2 };
  enum class Curve : int32_t { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3, Back = 4, Bounce = 5 };

  static void Describe(TypeBuilder<Tween>& b);
  // The eased value of `t` (0..1) for a curve; 0 and 1 map onto themselves.
  static float Ease(Curve curve, float t);

  void PlayForward() { Play(+1); }
  void PlayReverse() { Play(-1); }
  // Back to the start of the current direction (0 forward, 1 reversed),
  // applied at once.
  void ResetToBeginning();
  // Jumps to `factor` (0 = from, 1 = to) and applies it.
  void Sample(float factor);

  // Where the tween is between from (0) and to (1), before easing.
  float Factor() const { return factor_; }
  bool IsReversed() const { return direction_ < 0; }
  Vec3 ValueAt(float factor) const;

  void OnEnable() override;
  void Start() override;
  void Animate() override;

  Vec3 from;
  Vec3 to;
  float duration = 1;
  float delay = 0;
  bool ignoreTimeScale = false;
  Style style = Style::Once;
  Curve curve = Curve::Linear;
  Listeners onFinished;

 protected:
  virtual void Apply(Vec3 value) = 0;

 private:
  void Play(int direction);
  void Advance(float seconds);
  void Finish();

  float factor_ = 0;
  int direction_ = 1;
  float delayLeft_ = 0;
  // The frame in which playing began counts as time zero: its delta was
  // spent before the tween was asked to move.
  uint64_t playFrame_ = 0;
};

}  // namespace snack
