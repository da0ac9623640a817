#include "engine/audio/Echo.h"

#include <algorithm>
#include <cmath>

namespace snack {

Echo::Echo(double seconds, double feedback, double damp, int sampleRate)
    : seconds_(seconds), feedback_(feedback), damp_(damp * 0.8), sampleRate_(sampleRate) {}

double Echo::TailSeconds() const {
  if (feedback_ <= 0.001) return 2 * seconds_;
  // Two bounces, left then right, per round trip.
  return 2 * seconds_ * (1 + std::log(0.001) / std::log(feedback_));
}

void Echo::Process(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right) const {
  size_t length = std::max<size_t>(1, static_cast<size_t>(std::lround(seconds_ * sampleRate_)));
  std::vector<float> lineLeft(length, 0.0f), lineRight(length, 0.0f);
  float storeLeft = 0, storeRight = 0;
  const float feedback = static_cast<float>(feedback_);
  const float damp = static_cast<float>(damp_);
  size_t pos = 0;
  const size_t frames = std::min({send.size(), left.size(), right.size()});
  for (size_t i = 0; i < frames; ++i) {
    float in = send[i];
    float outLeft = lineLeft[pos];
    float outRight = lineRight[pos];
    storeLeft = outLeft * (1 - damp) + storeLeft * damp;
    storeRight = outRight * (1 - damp) + storeRight * damp;
    lineLeft[pos] = in + storeRight * feedback;
    lineRight[pos] = storeLeft;
    if (++pos == length) pos = 0;
    left[i] += outLeft;
    right[i] += outRight;
  }
}

}  // namespace snack
