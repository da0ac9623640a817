#pragma once

#include <cstdint>

#include "engine/audio/SoundScore.h"

namespace snack {

// One sounding note of an instrument: oscillators, envelope, pitch and
// filter movement, rendered into a mono buffer.
class SynthVoice {
 public:
  SynthVoice(const SynthInstrument& instrument, int key, double velocity, double gateSeconds, int sampleRate,
             uint64_t seed);

  // Samples from the note's start until it is silent: the held part, the
  // release, and the ringing of its filters.
  int64_t Length() const { return length_; }
  // Adds the voice into out[0 .. min(count, Length())), out[0] being its start.
  void AddTo(float* out, int64_t count) const;

  // Seconds an instrument keeps sounding after its note is let go.
  static double TailSeconds(const SynthInstrument& instrument);

 private:
  const SynthInstrument& instrument_;
  double frequency_;
  double velocity_;
  int64_t gateSamples_;
  int64_t length_;
  int sampleRate_;
  uint64_t seed_;
};

}  // namespace snack
