#pragma once

namespace snack {

// A two-pole filter that stays stable while its cutoff moves, which the
// sweeping low-pass of a "poof" or a brass swell needs. One instance serves
// one mode: use Lowpass or Highpass, not both.
class StateVariableFilter {
 public:
  // `resonance` 0 is a flat (Butterworth) response; towards 1 it rings.
  void Set(double cutoffHz, double resonance, int sampleRate);
  float Lowpass(float x) {
    Step(x);
    return low_;
  }
  float Highpass(float x) {
    Step(x);
    return x - k_ * band_ - low_;
  }
  // Seconds the filter keeps ringing after its input stops, to -80 dB.
  static double RingSeconds(double cutoffHz, double resonance);

 private:
  void Step(float x) {
    float v3 = x - ic2_;
    band_ = a1_ * ic1_ + a2_ * v3;
    low_ = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * band_ - ic1_;
    ic2_ = 2 * low_ - ic2_;
  }
  float k_ = 1.41421356f;
  float a1_ = 1, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
  float low_ = 0, band_ = 0;
};

}  // namespace snack
