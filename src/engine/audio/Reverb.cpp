#include "engine/audio/Reverb.h"

#include <algorithm>
#include <cmath>

namespace snack {

namespace {

// Mutually prime lengths at 44.1 kHz, so the combs' echoes do not pile up.
constexpr std::array<int, 4> kCombLengths = {1116, 1277, 1422, 1557};
constexpr std::array<int, 2> kAllpassLengths = {556, 341};
constexpr int kStereoSpread = 23;

size_t Scaled(int length, int sampleRate) {
  return static_cast<size_t>(std::max(1, static_cast<int>(static_cast<long long>(length) * sampleRate / 44100)));
}

}  // namespace

float Reverb::Allpass::Process(float in) {
  float delayed = buffer[pos];
  buffer[pos] = in + delayed * 0.5f;
  if (++pos == buffer.size()) pos = 0;
  return delayed - in;
}

Reverb::Reverb(const ReverbSettings& settings, int sampleRate)
    : sampleRate_(sampleRate),
      feedback_(static_cast<float>(0.7 + 0.25 * settings.size)),
      damp_(static_cast<float>(0.1 + 0.6 * settings.damp)) {
  // Scales the input so an impulse leaves with the energy it came in with:
  // each comb multiplies energy by 1 / (1 - feedback^2).
  inputGain_ = std::sqrt((1 - feedback_ * feedback_) / static_cast<float>(kCombLengths.size()));
  for (size_t c = 0; c < combs_.size(); ++c) combs_[c].assign(Scaled(kCombLengths[c], sampleRate), 0.0f);
  for (size_t a = 0; a < kAllpassLengths.size(); ++a) {
    left_[a].buffer.assign(Scaled(kAllpassLengths[a], sampleRate), 0.0f);
    right_[a].buffer.assign(Scaled(kAllpassLengths[a] + kStereoSpread, sampleRate), 0.0f);
  }
}

double Reverb::TailSeconds() const {
  double longest = static_cast<double>(combs_.back().size()) / sampleRate_;
  return 3.0 * longest / -std::log10(static_cast<double>(feedback_));
}

void Reverb::Process(const float* send, float* left, float* right, size_t count) {
  // The four combs run side by side in one pass; their feedback paths do not
  // depend on each other, so the processor overlaps them.
  float* __restrict c0 = combs_[0].data();
  float* __restrict c1 = combs_[1].data();
  float* __restrict c2 = combs_[2].data();
  float* __restrict c3 = combs_[3].data();
  const size_t n0 = combs_[0].size(), n1 = combs_[1].size(), n2 = combs_[2].size(), n3 = combs_[3].size();
  size_t p0 = combPos_[0], p1 = combPos_[1], p2 = combPos_[2], p3 = combPos_[3];
  float s0 = combStore_[0], s1 = combStore_[1], s2 = combStore_[2], s3 = combStore_[3];
  const float feedback = feedback_, damp = damp_, keep = 1 - damp_, gain = inputGain_;
  for (size_t i = 0; i < count; ++i) {
    const float in = send[i] * gain;
    float y0 = c0[p0], y1 = c1[p1], y2 = c2[p2], y3 = c3[p3];
    s0 = y0 * keep + s0 * damp;
    s1 = y1 * keep + s1 * damp;
    s2 = y2 * keep + s2 * damp;
    s3 = y3 * keep + s3 * damp;
    c0[p0] = in + s0 * feedback;
    c1[p1] = in + s1 * feedback;
    c2[p2] = in + s2 * feedback;
    c3[p3] = in + s3 * feedback;
    if (++p0 == n0) p0 = 0;
    if (++p1 == n1) p1 = 0;
    if (++p2 == n2) p2 = 0;
    if (++p3 == n3) p3 = 0;
    left[i] += left_[1].Process(left_[0].Process((y0 + y1) + (y2 + y3)));
    right[i] += right_[1].Process(right_[0].Process((y0 - y1) + (y2 - y3)));
  }
  combPos_ = {p0, p1, p2, p3};
  combStore_ = {s0, s1, s2, s3};
}

}  // namespace snack
