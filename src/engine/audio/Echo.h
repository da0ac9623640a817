#pragma once

#include <cstddef>
#include <vector>

namespace snack {

// A ping-pong delay: the first repeat comes from the left, the next from the
// right, each a little darker than the one before.
class Echo {
 public:
  Echo(double seconds, double feedback, double damp, int sampleRate);
  // Adds the echoes of `count` samples of the mono `send` signal to `left`
  // and `right`. Call it block after block; the repeats carry over.
  void Process(const float* send, float* left, float* right, size_t count);
  // How long the repeats take to fall by 60 dB.
  double TailSeconds() const;

 private:
  double seconds_;
  float feedback_;
  float damp_;
  std::vector<float> lineLeft_;
  std::vector<float> lineRight_;
  size_t pos_ = 0;
  float storeLeft_ = 0;
  float storeRight_ = 0;
};

}  // namespace snack
