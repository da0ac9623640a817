#pragma once

#include <vector>

namespace snack {

// A ping-pong delay: the first repeat comes from the left, the next from the
// right, each a little darker than the one before.
class Echo {
 public:
  Echo(double seconds, double feedback, double damp, int sampleRate);
  // Adds the echoes of the mono `send` signal to `left` and `right`.
  void Process(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right) const;
  // How long the repeats take to fall by 60 dB.
  double TailSeconds() const;

 private:
  double seconds_;
  double feedback_;
  double damp_;
  int sampleRate_;
};

}  // namespace snack
