#pragma once

#include <vector>

#include "engine/audio/Score.h"

namespace snack {

// A small room: parallel damped combs into series all-passes. The combs are
// shared; left and right take them with different signs and through
// all-passes of different lengths, so the tail spreads across the stereo field.
class Reverb {
 public:
  Reverb(const ReverbSettings& settings, int sampleRate);
  // Adds the reverb of the mono `send` signal to `left` and `right`.
  void Process(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right) const;
  // How long the tail takes to fall by 60 dB.
  double TailSeconds() const;

 private:
  int sampleRate_;
  double feedback_;
  double damp_;
  double inputGain_;
};

}  // namespace snack
