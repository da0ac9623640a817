#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/frame/GameManager.h"
#include "game/shift/ShiftParts.h"

namespace snack {

class ShiftController;
struct ShopRules;

// The recipes of a shift: drawn at set-up from the unlocked menu, summed into
// the coin objective and the star target, and shown at each arrival.
// A part of the shift controller: its operations are registered on the
// controller under the names that scheduled calls and scene controls use.
class RecipeBook {
 public:
  // What the recipes work on.
  struct View {
    Component& host;  // its registered methods are the TurnOffRecipe calls
    const ShopRules& rules;
    RecipeParts& recipeParts;
    WindowParts& windowParts;
    ShiftLabels& labels;
    ShiftCounters& counters;
  };

  explicit RecipeBook(View view) : v_(view) {}
  static void Register(TypeBuilder<ShiftController>& b);

  // Items per recipe at a level: 1 (levels 1-2), 2 (3-6), 3 (7-10), else 0.
  static int RecipeSize(int level);

  void SetRecipesOfCustomers();
  void AssignRecipeToCustomerToRightWindow();
  // Hides the window-recipe object held in the given field (the
  // TurnOffRecipe family: recipeoff, recipeoffTwo_C1 ...).
  void TurnOff(Ref<SceneObject> RecipeParts::*field);

  // The drawn picture index of every customer for a recipe place (by RecipePlace).
  std::vector<int32_t>& Choices(int place);

 private:
  void GrowMenu();
  // How many menu items recipes are drawn from: the stored pool, held to
  // the items the menu has.
  int32_t MenuItems() const;
  // The price of picture `index` of a place, from the Right slot's item roots.
  int32_t PriceOf(int place, int index) const;
  // Shows picture `index` of a window's place and puts it on the window's slot.
  void ShowChoice(int window, int place, int index, bool first);
  GameManager& gm() const { return GameManager::Running(v_.host.engine()); }

  View v_;
};

}  // namespace snack
