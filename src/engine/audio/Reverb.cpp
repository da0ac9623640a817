/*
 * Adds a decaying stereo tail to a mono signal. The constructor derives the coefficients from the
 * settings and allocates zeroed delay lines, so a new object starts silent. Process feeds the
 * scaled input to four recirculating delays, mixes their outputs once per side, and passes each
 * mix through two more delays in series. Buffers, positions and filter memories persist between
 * calls, so the result does not depend on how the signal is cut into blocks.
 */
#include "engine/audio/Reverb.h"

#include <algorithm>
#include <cmath>

namespace snack {

namespace {

// Mutually prime lengths at 44.1 kHz, so the combs' echoes do not pile up.
constexpr std::array<int, 4> kCombLengths = {1116, 1277, 1422, 1557};
constexpr std::array<int, 2> kAllpassLengths = {556, 341};
// Added to the right side's lengths only, giving 579 and 364 samples at 44.1 kHz against 556 and
// 341 on the left.
constexpr int kStereoSpread = 23;

// Converts a length at 44.1 kHz to the actual rate, rounding down: 1116 at 48000 Hz gives 1214.
// The minimum of 1 matters because an empty buffer would make every stretch in Process zero
// samples long, and its loop would never end.
size_t Scaled(int length, int sampleRate) {
  return static_cast<size_t>(std::max(1, static_cast<int>(static_cast<long long>(length) * sampleRate / 44100)));
}

}  // namespace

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

// Each trip round a comb multiplies the signal by the feedback, and 60 dB is three factors of ten.
// With size 0.5 the feedback is 0.825, so it takes about 36 trips of 1557 / 44100 s, or 1.27 s.
// Damping is left out of this figure.
double Reverb::TailSeconds() const {
  double longest = static_cast<double>(combs_.back().size()) / sampleRate_;
  return 3.0 * longest / -std::log10(static_cast<double>(feedback_));
}

void Reverb::Process(const float* send, float* left, float* right, size_t count) {
  std::array<float*, 4> comb;
  for (size_t c = 0; c < comb.size(); ++c) comb[c] = combs_[c].data();
  float* allpass[4] = {left_[0].buffer.data(), left_[1].buffer.data(), right_[0].buffer.data(),
                       right_[1].buffer.data()};
  size_t* allpassPos[4] = {&left_[0].pos, &left_[1].pos, &right_[0].pos, &right_[1].pos};
  const size_t allpassSize[4] = {left_[0].buffer.size(), left_[1].buffer.size(), right_[0].buffer.size(),
                                 right_[1].buffer.size()};
  float s0 = combStore_[0], s1 = combStore_[1], s2 = combStore_[2], s3 = combStore_[3];
  const float feedback = feedback_, damp = damp_, keep = 1 - damp_, gain = inputGain_;

  // Works in stretches in which no delay line wraps, so the loop below is
  // free of bounds checks. The four combs run side by side; their feedback
  // paths do not depend on each other, so the processor overlaps them.
  size_t done = 0;
  while (done < count) {
    size_t run = count - done;
    // Every position stays below its buffer's size, so the stretch is at least one sample.
    for (size_t c = 0; c < 4; ++c) run = std::min(run, combs_[c].size() - combPos_[c]);
    for (size_t a = 0; a < 4; ++a) run = std::min(run, allpassSize[a] - *allpassPos[a]);
    float* __restrict c0 = comb[0] + combPos_[0];
    float* __restrict c1 = comb[1] + combPos_[1];
    float* __restrict c2 = comb[2] + combPos_[2];
    float* __restrict c3 = comb[3] + combPos_[3];
    float* __restrict a0 = allpass[0] + *allpassPos[0];
    float* __restrict a1 = allpass[1] + *allpassPos[1];
    float* __restrict a2 = allpass[2] + *allpassPos[2];
    float* __restrict a3 = allpass[3] + *allpassPos[3];
    const float* in = send + done;
    float* outLeft = left + done;
    float* outRight = right + done;
    for (size_t i = 0; i < run; ++i) {
      const float x = in[i] * gain;
      const float y0 = c0[i], y1 = c1[i], y2 = c2[i], y3 = c3[i];
      // A one-pole low-pass inside the loop: its weights sum to 1, so low frequencies recirculate
      // at the full feedback while high ones fade sooner.
      s0 = y0 * keep + s0 * damp;
      s1 = y1 * keep + s1 * damp;
      s2 = y2 * keep + s2 * damp;
      s3 = y3 * keep + s3 * damp;
      c0[i] = x + s0 * feedback;
      c1[i] = x + s1 * feedback;
      c2[i] = x + s2 * feedback;
      c3[i] = x + s3 * feedback;
      float l = (y0 + y1) + (y2 + y3);
      float r = (y0 - y1) + (y2 - y3);
      float d = a0[i];
      a0[i] = l + d * 0.5f;
      l = d - l;
      d = a1[i];
      a1[i] = l + d * 0.5f;
      l = d - l;
      d = a2[i];
      a2[i] = r + d * 0.5f;
      r = d - r;
      d = a3[i];
      a3[i] = r + d * 0.5f;
      r = d - r;
      outLeft[i] += l;
      outRight[i] += r;
    }
    // The stretch cannot pass a buffer's end, so testing for equality is enough to wrap.
    for (size_t c = 0; c < 4; ++c)
      if ((combPos_[c] += run) == combs_[c].size()) combPos_[c] = 0;
    for (size_t a = 0; a < 4; ++a)
      if ((*allpassPos[a] += run) == allpassSize[a]) *allpassPos[a] = 0;
    done += run;
  }
  combStore_ = {s0, s1, s2, s3};
}

}  // namespace snack
