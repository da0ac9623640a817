#pragma once

#include "engine/Json.h"
#include "engine/audio/SoundScore.h"

namespace snack {

// Turns a recipe (see assets/audio/README.md) into a SoundScore, checking every
// field: unknown keys, wrong types and out-of-range numbers are errors, so a
// typo in a recipe is caught at start-up instead of sounding wrong.
class RecipeReader {
 public:
  // Throws RecipeError naming the place in the recipe and the problem.
  static SoundScore Read(const Json& recipe);
};

}  // namespace snack
