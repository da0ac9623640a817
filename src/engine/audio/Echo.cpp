/*
 * Adds an echo that bounces between left and right. The send enters the left line, whose damped
 * output feeds the right line, which returns to the left scaled by the feedback. Lines, position
 * and filter state carry over between Process calls.
 */
#include "engine/audio/Echo.h"

#include <algorithm>
#include <cmath>

namespace snack {

Echo::Echo(double seconds, double feedback, double damp, int sampleRate)
    : seconds_(seconds), feedback_(static_cast<float>(feedback)), damp_(static_cast<float>(damp * 0.8)) {
  // At least one sample, or Process would get runs of zero length and never finish.
  size_t length = std::max<size_t>(1, static_cast<size_t>(std::lround(seconds * sampleRate)));
  lineLeft_.assign(length, 0.0f);
  lineRight_.assign(length, 0.0f);
}

// Time until the echo falls to a thousandth: 0.25 s with feedback 0.5 gives 0.5 * (1 + 9.97),
// about 5.5 s.
double Echo::TailSeconds() const {
  if (feedback_ <= 0.001f) return 2 * seconds_;
  // Two bounces, left then right, per round trip.
  return 2 * seconds_ * (1 + std::log(0.001) / std::log(static_cast<double>(feedback_)));
}

void Echo::Process(const float* send, float* left, float* right, size_t count) {
  const float keep = 1 - damp_;
  float storeLeft = storeLeft_, storeRight = storeRight_;
  size_t done = 0;
  // In stretches that end where the line wraps, so the loop has no checks.
  while (done < count) {
    size_t run = std::min(count - done, lineLeft_.size() - pos_);
    float* __restrict lineLeft = lineLeft_.data() + pos_;
    float* __restrict lineRight = lineRight_.data() + pos_;
    const float* in = send + done;
    float* outLeft = left + done;
    float* outRight = right + done;
    for (size_t i = 0; i < run; ++i) {
      // Read before being overwritten: this sample was stored one full line length ago.
      float echoLeft = lineLeft[i];
      float echoRight = lineRight[i];
      storeLeft = echoLeft * keep + storeLeft * damp_;
      storeRight = echoRight * keep + storeRight * damp_;
      lineLeft[i] = in[i] + storeRight * feedback_;
      lineRight[i] = storeLeft;
      outLeft[i] += echoLeft;
      outRight[i] += echoRight;
    }
    pos_ += run;
    if (pos_ == lineLeft_.size()) pos_ = 0;
    done += run;
  }
  storeLeft_ = storeLeft;
  storeRight_ = storeRight;
}

}  // namespace snack
