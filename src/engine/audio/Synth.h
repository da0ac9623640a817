#pragma once

#include <string>

#include "engine/Json.h"
#include "engine/audio/PcmClip.h"
#include "engine/audio/SoundScore.h"

namespace snack {

// Renders sound recipes to PCM. The output depends only on the recipe (noise
// is seeded), so a clip sounds the same on every start.
class Synth {
 public:
  explicit Synth(int sampleRate = 44100);

  // Throws RecipeError naming the place in the recipe and the problem.
  PcmClip Render(const Json& recipe, std::string name) const;
  PcmClip Render(const SoundScore& score, std::string name) const;

  // Rough cost of rendering, in voice-samples, so a bank can start the
  // heaviest clips first.
  double Cost(const SoundScore& score) const;

 private:
  int sampleRate_;
};

}  // namespace snack
