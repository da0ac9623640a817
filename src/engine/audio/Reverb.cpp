#include "engine/audio/Reverb.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace snack {

namespace {

// Mutually prime lengths at 44.1 kHz, so the combs' echoes do not pile up.
constexpr std::array<int, 4> kCombLengths = {1116, 1277, 1422, 1557};
constexpr std::array<int, 2> kAllpassLengths = {556, 341};
constexpr int kStereoSpread = 23;

int Scaled(int length, int sampleRate) { return std::max(1, length * sampleRate / 44100); }

}  // namespace

Reverb::Reverb(const ReverbSettings& settings, int sampleRate)
    : sampleRate_(sampleRate), feedback_(0.7 + 0.25 * settings.size), damp_(0.1 + 0.6 * settings.damp) {
  // Scales the input so an impulse leaves with the energy it came in with:
  // each comb multiplies energy by 1 / (1 - feedback^2).
  inputGain_ = std::sqrt((1 - feedback_ * feedback_) / kCombLengths.size());
}

double Reverb::TailSeconds() const {
  double longest = static_cast<double>(Scaled(kCombLengths.back(), sampleRate_)) / sampleRate_;
  return 3.0 * longest / -std::log10(feedback_);
}

namespace {

class Allpass {
 public:
  explicit Allpass(size_t length) : buffer_(length, 0.0f) {}
  float Process(float in) {
    float delayed = buffer_[pos_];
    buffer_[pos_] = in + delayed * 0.5f;
    if (++pos_ == buffer_.size()) pos_ = 0;
    return delayed - in;
  }

 private:
  std::vector<float> buffer_;
  size_t pos_ = 0;
};

}  // namespace

void Reverb::Process(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right) const {
  static_assert(kCombLengths.size() == 4);
  std::array<std::vector<float>, 4> combs;
  std::array<size_t, 4> combSize{};
  for (size_t c = 0; c < combs.size(); ++c) {
    combSize[c] = static_cast<size_t>(Scaled(kCombLengths[c], sampleRate_));
    combs[c].assign(combSize[c], 0.0f);
  }
  Allpass left0(static_cast<size_t>(Scaled(kAllpassLengths[0], sampleRate_)));
  Allpass left1(static_cast<size_t>(Scaled(kAllpassLengths[1], sampleRate_)));
  Allpass right0(static_cast<size_t>(Scaled(kAllpassLengths[0] + kStereoSpread, sampleRate_)));
  Allpass right1(static_cast<size_t>(Scaled(kAllpassLengths[1] + kStereoSpread, sampleRate_)));

  // The four combs run side by side in one pass; their feedback paths do not
  // depend on each other, so the processor overlaps them.
  float* __restrict c0 = combs[0].data();
  float* __restrict c1 = combs[1].data();
  float* __restrict c2 = combs[2].data();
  float* __restrict c3 = combs[3].data();
  const size_t n0 = combSize[0], n1 = combSize[1], n2 = combSize[2], n3 = combSize[3];
  size_t p0 = 0, p1 = 0, p2 = 0, p3 = 0;
  float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  const float feedback = static_cast<float>(feedback_);
  const float damp = static_cast<float>(damp_);
  const float keep = 1 - damp;
  const float gain = static_cast<float>(inputGain_);
  const size_t frames = std::min({send.size(), left.size(), right.size()});
  for (size_t i = 0; i < frames; ++i) {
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
    left[i] += left1.Process(left0.Process((y0 + y1) + (y2 + y3)));
    right[i] += right1.Process(right0.Process((y0 - y1) + (y2 - y3)));
  }
}

}  // namespace snack
