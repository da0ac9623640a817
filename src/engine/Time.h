#pragma once

#include <cmath>
#include <cstdint>

namespace snack {

// Time is counted in integer ticks so that nothing drifts: 360 million per
// second divides 1/30, 1/50 (the fixed step), 1/60 and 1/144 s exactly, and
// every delay the game uses (0.1 s, 0.3 s, 1.7 s ...) is a whole number of
// ticks.
using Ticks = int64_t;
inline constexpr Ticks kTicksPerSecond = 360'000'000;

// Delays arrive as floats (0.1f is not exactly 0.1), so they are rounded to
// whole microseconds before becoming ticks.
inline Ticks SecondsToTicks(double seconds) {
  return static_cast<Ticks>(std::llround(seconds * 1e6)) * (kTicksPerSecond / 1'000'000);
}
inline double TicksToSeconds(Ticks t) { return static_cast<double>(t) / static_cast<double>(kTicksPerSecond); }

class Time {
 public:
  // Game time stands still at time scale 0; real time always runs.
  double Seconds() const { return TicksToSeconds(game_); }
  double RealSeconds() const { return TicksToSeconds(real_); }
  float DeltaTime() const { return static_cast<float>(TicksToSeconds(gameDelta_)); }
  float UnscaledDeltaTime() const { return static_cast<float>(TicksToSeconds(realDelta_)); }
  Ticks GameNow() const { return game_; }
  Ticks RealNow() const { return real_; }
  Ticks GameDelta() const { return gameDelta_; }
  uint64_t FrameCount() const { return frames_; }

  float TimeScale() const { return scale_; }
  void SetTimeScale(float s) { scale_ = s < 0 ? 0 : s; }

  // Starts a frame that lasted `realDelta`; a long stall counts as at most
  // `maxDelta`, so it is not replayed as one huge step.
  void Advance(Ticks realDelta) {
    if (realDelta < 0) realDelta = 0;
    if (realDelta > maxDelta) realDelta = maxDelta;
    realDelta_ = realDelta;
    gameDelta_ = scale_ == 1.0f ? realDelta : static_cast<Ticks>(std::llround(static_cast<double>(realDelta) * scale_));
    real_ += realDelta_;
    game_ += gameDelta_;
    ++frames_;
  }

  // Fixed steps due in this frame: one per 0.02 s of game time.
  bool NextFixedStep() {
    if (fixedTime_ + fixedStep > game_) return false;
    fixedTime_ += fixedStep;
    return true;
  }

  Ticks maxDelta = kTicksPerSecond / 10;
  Ticks fixedStep = kTicksPerSecond / 50;

 private:
  Ticks game_ = 0;
  Ticks real_ = 0;
  Ticks gameDelta_ = 0;
  Ticks realDelta_ = 0;
  Ticks fixedTime_ = 0;
  float scale_ = 1;
  uint64_t frames_ = 0;
};

}  // namespace snack
