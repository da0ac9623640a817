/*
 * Moves a factor between two ends over time and hands the eased value to a subclass through Apply.
 * Animate spends the frame's time on the delay first and passes the rest to Advance, which steps
 * the factor and treats the ends by style. The stored factor stays linear and easing happens in
 * ValueAt, so a change of direction midway carries on from the same spot. Enabling re-arms the
 * delay but keeps the factor, so replaying a finished tween in the same direction needs
 * ResetToBeginning or Sample first.
 */
#include "engine/ui/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace snack {

void Tween::Describe(TypeBuilder<Tween>& b) {
  b.Base<Component>();
  b.Field("from", &Tween::from);
  b.Field("to", &Tween::to);
  b.Field("duration", &Tween::duration);
  b.Field("delay", &Tween::delay);
  b.Field("ignoreTimeScale", &Tween::ignoreTimeScale);
  b.Enum("style", &Tween::style, {{"Once", Style::Once}, {"Loop", Style::Loop}, {"PingPong", Style::PingPong}});
  b.Enum("curve", &Tween::curve,
         {{"Linear", Curve::Linear},
          {"EaseIn", Curve::EaseIn},
          {"EaseOut", Curve::EaseOut},
          {"EaseInOut", Curve::EaseInOut},
          {"Back", Curve::Back},
          {"Bounce", Curve::Bounce}});
  b.Field("onFinished", &Tween::onFinished);
  b.Method("PlayForward", &Tween::PlayForward);
  b.Method("PlayReverse", &Tween::PlayReverse);
  b.Method("ResetToBeginning", &Tween::ResetToBeginning);
  b.Method("Sample", &Tween::Sample);
}

float Tween::Ease(Curve curve, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (curve) {
    case Curve::Linear:
      return t;
    case Curve::EaseIn:
      return t * t;
    case Curve::EaseOut:
      return 1 - (1 - t) * (1 - t);
    case Curve::EaseInOut:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Curve::Back: {
      // Overshoots by about 10% before settling, for panels that pop in.
      constexpr float c = 1.70158f;
      float u = t - 1;
      return 1 + (c + 1) * u * u * u + c * u * u;
    }
    case Curve::Bounce: {
      constexpr float n = 7.5625f;
      constexpr float d = 2.75f;
      // Four parabolas meet at 1/d, 2/d and 2.5/d, where the value touches 1. The last one ends at
      // 0.015625 + 0.984375 = 1.
      if (t < 1 / d) return n * t * t;
      if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
      }
      if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
      }
      t -= 2.625f / d;
      return n * t * t + 0.984375f;
    }
  }
  return t;
}

Vec3 Tween::ValueAt(float factor) const { return Vec3::Lerp(from, to, Ease(curve, factor)); }

void Tween::Play(int direction) {
  direction_ = direction;
  SetEnabled(true);
}

void Tween::ResetToBeginning() {
  delayLeft_ = delay;
  Sample(direction_ > 0 ? 0.0f : 1.0f);
}

void Tween::Sample(float factor) {
  // std::clamp lets NaN through, so it is turned into 0 first.
  factor_ = std::isnan(factor) ? 0.0f : std::clamp(factor, 0.0f, 1.0f);
  Apply(ValueAt(factor_));
}

void Tween::OnEnable() {
  delayLeft_ = delay;
  playFrame_ = engine().time.FrameCount();
}

// Places the object at its current factor before any time is spent, so it does not wait out the
// delay somewhere else.
void Tween::Start() { Apply(ValueAt(factor_)); }

void Tween::Animate() {
  const Time& time = engine().time;
  if (time.FrameCount() == playFrame_) return;
  float dt = ignoreTimeScale ? time.UnscaledDeltaTime() : time.DeltaTime();
  if (delayLeft_ > 0) {
    // A frame longer than the remaining delay keeps its surplus: 0.1 s left and a 0.25 s frame
    // advance the tween by 0.15 s.
    float used = std::min(delayLeft_, dt);
    delayLeft_ -= used;
    dt -= used;
  }
  if (dt > 0) Advance(dt);
}

void Tween::Advance(float seconds) {
  // Without a positive duration one step covers the whole range.
  float step = duration > 0 ? seconds / duration : 1.0f;
  // A ping-pong comes back to the same place and direction every 2.
  if (style == Style::PingPong && step > 2) step = std::fmod(step, 2.0f);
  factor_ += static_cast<float>(direction_) * step;
  switch (style) {
    case Style::Once:
      if (direction_ > 0 ? factor_ >= 1 : factor_ <= 0) {
        factor_ = std::clamp(factor_, 0.0f, 1.0f);
        Apply(ValueAt(factor_));
        Finish();
        return;
      }
      break;
    case Style::Loop:
      // Wraps in both directions: 1.2 becomes 0.2 and, in reverse, -0.2 becomes 0.8.
      factor_ -= std::floor(factor_);
      break;
    case Style::PingPong:
      // Each bounce off an end turns the direction round.
      while (factor_ > 1 || factor_ < 0) {
        // Folds the overshoot back inside: 1.3 going up becomes 0.7 going down.
        factor_ = factor_ > 1 ? 2 - factor_ : -factor_;
        direction_ = -direction_;
      }
      break;
  }
  Apply(ValueAt(factor_));
}

void Tween::Finish() {
  // Disabled before the listeners are called, so one that plays the tween again is not switched
  // off afterwards.
  SetEnabled(false);
  engine().Call(onFinished);
}

}  // namespace snack
