#include "engine/audio/Echo.h"

#include <algorithm>
#include <cmath>

namespace snack {

Echo::Echo(double seconds, double feedback, double damp, int sampleRate)
    : seconds_(seconds), feedback_(static_cast<float>(feedback)), damp_(static_cast<float>(damp * 0.8)) {
  size_t length = std::max<size_t>(1, static_cast<size_t>(std::lround(seconds * sampleRate)));
  lineLeft_.assign(length, 0.0f);
  lineRight_.assign(length, 0.0f);
}

double Echo::TailSeconds() const {
  if (feedback_ <= 0.001f) return 2 * seconds_;
  // Two bounces, left then right, per round trip.
  return 2 * seconds_ * (1 + std::log(0.001) / std::log(static_cast<double>(feedback_)));
}

void Echo::Process(const float* send, float* left, float* right, size_t count) {
  const size_t length = lineLeft_.size();
  const float keep = 1 - damp_;
  for (size_t i = 0; i < count; ++i) {
    float outLeft = lineLeft_[pos_];
    float outRight = lineRight_[pos_];
    storeLeft_ = outLeft * keep + storeLeft_ * damp_;
    storeRight_ = outRight * keep + storeRight_ * damp_;
    lineLeft_[pos_] = send[i] + storeRight_ * feedback_;
    lineRight_[pos_] = storeLeft_;
    if (++pos_ == length) pos_ = 0;
    left[i] += outLeft;
    right[i] += outRight;
  }
}

}  // namespace snack
