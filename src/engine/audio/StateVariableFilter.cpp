/*
 * Turns cutoff and resonance into the coefficients that the header's per-sample step uses, and
 * estimates how long the filter rings.
 */
#include "engine/audio/StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace snack {

namespace {

// Falls from 1.414 at resonance 0; the floor of 0.05, reached near 0.965, keeps RingSeconds
// finite.
double Damping(double resonance) { return std::max(0.05, std::numbers::sqrt2 * (1.0 - resonance)); }

}  // namespace

void StateVariableFilter::Set(double cutoffHz, double resonance, int sampleRate) {
  // The tangent below grows without bound towards half the sample rate, hence the upper limit.
  double fc = std::clamp(cutoffHz, 10.0, 0.45 * sampleRate);
  double g = std::tan(std::numbers::pi * fc / sampleRate);
  double k = Damping(resonance);
  k_ = static_cast<float>(k);
  a1_ = static_cast<float>(1.0 / (1.0 + g * (g + k)));
  a2_ = static_cast<float>(g) * a1_;
  a3_ = static_cast<float>(g) * a2_;
}

double StateVariableFilter::RingSeconds(double cutoffHz, double resonance) {
  // The poles decay with time constant 2 / (k * omega); -80 dB is 9.2 of them.
  double omega = 2 * std::numbers::pi * std::max(cutoffHz, 10.0);
  return 9.2 * 2.0 / (Damping(resonance) * omega);
}

}  // namespace snack
