#pragma once

#include <string>

#include "engine/Engine.h"

namespace snack {

class ShiftController;

// The recipes of a shift: drawn at set-up from the unlocked menu, summed into
// the coin objective and the star target, and shown at each arrival.
// A part of the shift controller: its operations are registered on the
// controller under the names that scheduled calls and scene controls use.
class RecipeBook {
 public:
  explicit RecipeBook(ShiftController& shift) : shift_(shift) {}
  static void Register(TypeBuilder<ShiftController>& b);

  void SetRecipesOfCustomers();
  void AssignRecipeToCustomerToRightWindow();
  // The name when it is one of the three window-recipe names, else empty.
  static std::string GetNameOfRecipeWindow(const std::string& name);
  // Hides the window-recipe object held in the given field (the
  // TurnOffRecipe family: recipeoff, recipeoffTwo_C1 ...).
  void TurnOff(Ref<SceneObject> ShiftController::*field);

 private:
  ShiftController& shift_;
};

}  // namespace snack
