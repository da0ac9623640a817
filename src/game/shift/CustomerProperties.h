#pragma once

#include <array>

#include "engine/Engine.h"

namespace snack {

// The six places of a recipe bubble, in the order of the item roots: the
// one-item recipe's place, the two-item recipe's two places, the three-item
// recipe's three places.
enum RecipePlace : int {
  kTypeOneFirst = 0,
  kTypeTwoFirst = 1,
  kTypeTwoSecond = 2,
  kTypeThreeFirst = 3,
  kTypeThreeSecond = 4,
  kTypeThreeThird = 5,
};
inline constexpr int kRecipePlaces = 6;
// Pictures under each item root, one per menu item.
inline constexpr int kItemKinds = 7;
// The first place of a recipe of 1, 2 or 3 items; its places follow it.
inline constexpr int FirstPlaceOf(int recipeSize) { return recipeSize == 1 ? 0 : recipeSize == 2 ? 1 : 3; }

// On each customer slot ("CustomerOne" ...): the six item roots of the slot's
// recipe bubble with the tick shown on each place once it is delivered, the
// pictures of the current recipe, its price and the places delivered so far.
class CustomerProperties : public Component {
 public:
  static void Describe(TypeBuilder<CustomerProperties>& b);

  // By RecipePlace. Registered as "typeOne_FirstItem", "typeOne_FirstItemMatchedTick",
  // ... and "typeOne_FirstItemSelected" ...
  std::array<Ref<SceneObject>, kRecipePlaces> itemRoots;
  std::array<Ref<SceneObject>, kRecipePlaces> matchedTicks;
  // The picture chosen for each place of the current recipe; empty without a recipe.
  std::array<Ref<SceneObject>, kRecipePlaces> selectedItems;
  int32_t recipeValue = 0;           // the current recipe's price
  int32_t recipeTypeTwoCount = 0;    // places of a two-item recipe delivered so far
  int32_t recipeTypeThreeCount = 0;  // places of a three-item recipe delivered so far

  void Start() override;
  // A recipe of its own for this slot from fixed pools, for scenes that bind
  // it; the shift hands out the recipes it drew at set-up instead.
  void GenerateRandomRecipe();

  // Shows picture `index` of a place's root, makes it the place's choice and
  // adds its price; `first` starts the price afresh.
  void ShowPlace(int place, int index, bool first);
};

}  // namespace snack
