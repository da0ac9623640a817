#include "game/shift/CustomerProperties.h"

#include <string>

#include "game/frame/GameManager.h"
#include "game/frame/Saturating.h"
#include "game/shift/ItemName.h"

namespace snack {

namespace {

const char* const kPlaceFieldNames[kRecipePlaces] = {"typeOne_FirstItem",    "typeTwo_FirstItem",
                                                     "typeTwo_SecondItem",   "typeThree_FirstItem",
                                                     "typeThree_SecondItem", "typeThree_ThirdItem"};

}  // namespace

void CustomerProperties::Describe(TypeBuilder<CustomerProperties>& b) {
  using C = CustomerProperties;
  b.Base<Component>();
  for (int p = 0; p < kRecipePlaces; ++p) {
    size_t k = static_cast<size_t>(p);
    std::string name = kPlaceFieldNames[p];
    // The index is captured by value, so each accessor keeps its own place after the loop moves
    // on.
    b.FieldBy<Ref<SceneObject>>(name, [k](C& c) -> Ref<SceneObject>& { return c.itemRoots[k]; });
    b.FieldBy<Ref<SceneObject>>(name + "MatchedTick", [k](C& c) -> Ref<SceneObject>& { return c.matchedTicks[k]; });
  }
  for (int p = 0; p < kRecipePlaces; ++p) {
    size_t k = static_cast<size_t>(p);
    b.FieldBy<Ref<SceneObject>>(std::string(kPlaceFieldNames[p]) + "Selected",
                                [k](C& c) -> Ref<SceneObject>& { return c.selectedItems[k]; });
  }
  b.Field("recipeValue", &C::recipeValue);
  b.Field("recipeTypeTwoCount", &C::recipeTypeTwoCount);
  b.Field("recipeTypeThreeCount", &C::recipeTypeThreeCount);
  b.Method("GenerateRandomRecipe", &C::GenerateRandomRecipe);
}

void CustomerProperties::Start() {
  recipeTypeTwoCount = 0;
  recipeTypeThreeCount = 0;
}

void CustomerProperties::ShowPlace(int place, int index, bool first) {
  size_t p = static_cast<size_t>(place);
  SceneObject* root = itemRoots[p].get();
  SceneObject* picture = root ? root->GetChild(index) : nullptr;
  if (!picture) {
    engine().log.Warning("CustomerProperties on " + Owner().Path() + ": " + kPlaceFieldNames[place] +
                         " has no picture " + std::to_string(index));
    return;
  }
  picture->SetActive(true);
  selectedItems[p] = picture;
  const ItemName* item = picture->GetComponent<ItemName>();
  // A picture without an ItemName is still shown and chosen, at a price of 0.
  int32_t price = item ? item->value : 0;
  // Prices 30, 20 and 25 make recipeValue 30, then 50, then 75.
  recipeValue = first ? price : SaturatingAdd(recipeValue, price);
}

void CustomerProperties::GenerateRandomRecipe() {
  GameManager* gm = GameManager::Instance(engine());
  if (!gm) return;
  int level = gm->currentLevel;
  int size = 0;
  int pool = 0;
  if (level >= 1 && level <= 2) {
    size = 1;
    pool = 5;
  } else if (level >= 3 && level <= 5) {
    size = 2;
    pool = 5;
  } else if (level >= 6 && level <= 10) {
    size = 3;
    pool = 7;
  } else {
    return;
  }
  // Size 2 fills places 1 and 2, size 3 fills places 3 to 5. Each place draws separately, so an
  // item can repeat.
  int first = FirstPlaceOf(size);
  for (int i = 0; i < size; ++i) ShowPlace(first + i, engine().random.Range(0, pool), i == 0);
  gm->recipeType = size;
}

}  // namespace snack
