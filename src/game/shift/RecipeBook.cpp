#include "game/shift/RecipeBook.h"

#include <charconv>

#include "game/frame/MenuPool.h"
#include "game/shift/CustomerProperties.h"
#include "game/shift/ItemName.h"
#include "game/shift/ShiftController.h"

namespace snack {

namespace {

using SC = ShiftController;

struct TurnOffCall {
  const char* name;
  Ref<SceneObject> ShiftController::*field;
};
const TurnOffCall kTurnOffCalls[] = {
    {"TurnOffRecipe", &SC::recipeoff},
    {"TurnOffRecipeTwo_C1", &SC::recipeoffTwo_C1},
    {"TurnOffRecipeTwo_C2", &SC::recipeoffTwo_C2},
    {"TurnOffRecipeThree_C1", &SC::recipeoffThree_C1},
    {"TurnOffRecipeThree_C2", &SC::recipeoffThree_C2},
    {"TurnOffRecipeThree_C3", &SC::recipeoffThree_C3},
};

const char* const kWindowRecipeNames[] = {"RightWindowRecipe", "MiddleWindowRecipe", "LeftWindowRecipe"};

// The star target as the text of a 32-bit float, shortest form without an exponent ("31.75").
std::string FloatText(float v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

}  // namespace

void RecipeBook::Register(TypeBuilder<ShiftController>& b) {
  b.Method("SetRecipesOfCustomers", [](SC& c) { c.recipes.SetRecipesOfCustomers(); });
  b.Method("AssignRecipeToCustomerToRightWindow", [](SC& c) { c.recipes.AssignRecipeToCustomerToRightWindow(); });
  for (const TurnOffCall& call : kTurnOffCalls) {
    auto field = call.field;
    b.Method(call.name, [field](SC& c) { c.recipes.TurnOff(field); });
  }
}

int RecipeBook::RecipeSize(int level) {
  if (level >= 1 && level <= 2) return 1;
  if (level >= 3 && level <= 6) return 2;
  if (level >= 7 && level <= 10) return 3;
  return 0;
}

std::vector<int32_t>& RecipeBook::Choices(int place) {
  switch (place) {
    case kTypeOneFirst: return shift_.typeOne_FirstItemSelected;
    case kTypeTwoFirst: return shift_.typeTwo_FirstItemSelected;
    case kTypeTwoSecond: return shift_.typeTwo_SecondItemSelected;
    case kTypeThreeFirst: return shift_.typeThree_FirstItemSelected;
    case kTypeThreeSecond: return shift_.typeThree_SecondItemSelected;
    default: return shift_.typeThree_ThirdItemSelected;
  }
}

int32_t RecipeBook::PriceOf(int place, int index) const {
  SceneObject* right = shift_.customers.empty() ? nullptr : shift_.customers[0].get();
  auto* props = right ? right->GetComponent<CustomerProperties>() : nullptr;
  SceneObject* root = props ? props->itemRoots[static_cast<size_t>(place)].get() : nullptr;
  SceneObject* picture = root ? root->GetChild(index) : nullptr;
  ItemName* item = picture ? picture->GetComponent<ItemName>() : nullptr;
  return item ? item->value : 0;
}

void RecipeBook::GrowMenu() {
  const ShopRules& rules = shift_.rules;
  PrefStore& prefs = shift_.engine().prefs;
  int level = shift_.gm().currentLevel;
  int32_t unlocked = prefs.GetInt(rules.unlockedLevelsKey);
  for (const ToppingUnlock& u : rules.growthOrder) {
    if (level != u.level || unlocked != u.level || prefs.GetInt(u.key) == 2) continue;
    // Only the first rule that holds counts; a topping already celebrated is in the pool.
    CountToppingInMenu(prefs, u.key, rules.recipeRangeKey);
    return;
  }
}

void RecipeBook::SetRecipesOfCustomers() {
  GrowMenu();
  GameManager& gm = shift_.gm();
  PrefStore& prefs = shift_.engine().prefs;
  int size = RecipeSize(gm.currentLevel);
  int first = FirstPlaceOf(size);
  for (int k = 0; k < SC::LabelInt(shift_.totalCustomers); ++k) {
    if (size == 0) continue;
    for (int i = 0; i < size; ++i) {
      std::vector<int32_t>& choices = Choices(first + i);
      int index = shift_.engine().random.Range(0, prefs.GetInt(shift_.rules.recipeRangeKey));
      if (static_cast<size_t>(k) < choices.size()) choices[static_cast<size_t>(k)] = index;
      gm.levelObjective += PriceOf(first + i, index);
    }
    gm.recipeType = size;
  }
  prefs.Flush();
  int32_t customers = SC::LabelInt(shift_.totalCustomers);
  float starTarget = (gm.tipValue * static_cast<float>(shift_.difficultyLevel)) * static_cast<float>(customers) +
                     static_cast<float>(gm.levelObjective);
  SC::SetLabel(shift_.targetCoinsForStars, FloatText(starTarget));
}

void RecipeBook::ShowChoice(int window, int place, int index, bool first) {
  SceneObject* root = shift_.recipeDisplays[static_cast<size_t>(window)][static_cast<size_t>(place)].get();
  SceneObject* picture = root ? root->GetChild(index) : nullptr;
  if (!picture) {
    shift_.engine().log.Error(shift_.Owner().Path() + ": the recipe display of window " + std::to_string(window) +
                              ", place " + std::to_string(place) + " has no picture " + std::to_string(index));
    return;
  }
  picture->SetActive(true);
  SceneObject* slot = static_cast<size_t>(window) < shift_.customers.size()
                          ? shift_.customers[static_cast<size_t>(window)].get()
                          : nullptr;
  auto* props = slot ? slot->GetComponent<CustomerProperties>() : nullptr;
  if (!props) return;
  props->selectedItems[static_cast<size_t>(place)] = picture;
  const ItemName* item = picture->GetComponent<ItemName>();
  int32_t price = item ? item->value : 0;
  props->recipeValue = first ? price : props->recipeValue + price;
}

void RecipeBook::AssignRecipeToCustomerToRightWindow() {
  int size = RecipeSize(shift_.gm().currentLevel);
  int first = FirstPlaceOf(size);
  if (shift_.isExtraCustomer) {
    // The extra customer always comes to the Right window and orders the
    // newest item of the menu at every place.
    int newest = shift_.engine().prefs.GetInt(shift_.rules.recipeRangeKey) - 1;
    for (int i = 0; i < size; ++i) ShowChoice(0, first + i, newest, i == 0);
    return;
  }
  int32_t arrived = SC::LabelInt(shift_.customersServed);
  if (arrived == SC::LabelInt(shift_.totalCustomers)) {
    shift_.CancelInvoke();
    return;
  }
  int window = shift_.windowsCounter;
  if (window < 0 || window > 2 || arrived < 0) return;
  for (int i = 0; i < size; ++i) {
    const std::vector<int32_t>& choices = Choices(first + i);
    if (static_cast<size_t>(arrived) >= choices.size()) return;
    ShowChoice(window, first + i, choices[static_cast<size_t>(arrived)], i == 0);
  }
}

std::string RecipeBook::GetNameOfRecipeWindow(const std::string& name) {
  for (const char* n : kWindowRecipeNames)
    if (name == n) return name;
  return {};
}

void RecipeBook::TurnOff(Ref<SceneObject> ShiftController::*field) {
  if (const Ref<SceneObject>& o = shift_.*field) o->SetActive(false);
}

}  // namespace snack
