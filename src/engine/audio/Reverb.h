#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/audio/SoundScore.h"

namespace snack {

// A small room: parallel damped combs into series all-passes. The combs are
// shared; left and right take them with different signs and through
// all-passes of different lengths, so the tail spreads across the stereo field.
class Reverb {
 public:
  Reverb(const ReverbSettings& settings, int sampleRate);
  // Adds the reverb of `count` samples of the mono `send` signal to `left`
  // and `right`. Call it block after block; the tail carries over.
  void Process(const float* send, float* left, float* right, size_t count);
  // How long the tail takes to fall by 60 dB.
  double TailSeconds() const;

 private:
  struct Allpass {
    std::vector<float> buffer;
    size_t pos = 0;
  };

  int sampleRate_;
  float feedback_;
  float damp_;
  float inputGain_;
  std::array<std::vector<float>, 4> combs_;
  std::array<size_t, 4> combPos_{};
  std::array<float, 4> combStore_{};
  std::array<Allpass, 2> left_;
  std::array<Allpass, 2> right_;
};

}  // namespace snack
