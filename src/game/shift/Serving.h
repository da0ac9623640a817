#pragma once

#include <string>

#include "engine/Engine.h"

namespace snack {

class ShiftController;

// Serving a kitchen item to a customer: matching it against the recipe,
// ticking places off, paying price and tip, filling the level bar and its
// stars, and the cookie that refills patience.
// A part of the shift controller: its operations are registered on the
// controller under the names that scheduled calls and scene controls use.
class Serving {
 public:
  explicit Serving(ShiftController& shift) : shift_(shift) {}
  static void Register(TypeBuilder<ShiftController>& b);

  void MatchTheRecipe(Ref<SceneObject> itemOne, Ref<SceneObject> itemTwo);
  void ResetterMultipleRecipes(Ref<SceneObject> itemTwo, Ref<SceneObject> temp, float tipCalc);
  void IncreaseProgressBar_SetStars(Ref<SceneObject> temp, float tip);
  void IncreaseTimeWithCookie(Ref<SceneObject> recipe);

 private:
  ShiftController& shift_;
};

}  // namespace snack
