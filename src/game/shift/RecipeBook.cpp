#include "game/shift/RecipeBook.h"

#include <charconv>

#include "game/frame/MenuPool.h"
#include "game/frame/Saturating.h"
#include "game/frame/StoredKeys.h"
#include "game/shift/CustomerProperties.h"
#include "game/shift/ItemName.h"
#include "game/shift/ShiftController.h"

namespace snack {

namespace {

using SC = ShiftController;

struct TurnOffCall {
  const char* name;
  Ref<SceneObject> RecipeParts::*field;
};
// Names and fields must agree with the tables in Serving.cpp, which store an object in the field
// and then schedule the call by its name.
const TurnOffCall kTurnOffCalls[] = {
    {"TurnOffRecipe", &RecipeParts::recipeoff},
    {"TurnOffRecipeTwo_C1", &RecipeParts::recipeoffTwo_C1},
    {"TurnOffRecipeTwo_C2", &RecipeParts::recipeoffTwo_C2},
    {"TurnOffRecipeThree_C1", &RecipeParts::recipeoffThree_C1},
    {"TurnOffRecipeThree_C2", &RecipeParts::recipeoffThree_C2},
    {"TurnOffRecipeThree_C3", &RecipeParts::recipeoffThree_C3},
};

// The star target as the text of a 32-bit float, shortest form without an exponent ("31.75").
std::string FloatText(float v) {
  // Fixed notation can run long: the largest float needs 39 digits and tiny ones need dozens of
  // decimals, all within 64 characters.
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

// With 0, set-up draws nothing and an arrival shows nothing.
int RecipeBook::RecipeSize(int level) {
  if (level >= 1 && level <= 2) return 1;
  if (level >= 3 && level <= 6) return 2;
  if (level >= 7 && level <= 10) return 3;
  return 0;
}

std::vector<int32_t>& RecipeBook::Choices(int place) {
  switch (place) {
    case kTypeOneFirst:
      return v_.recipeParts.typeOne_FirstItemSelected;
    case kTypeTwoFirst:
      return v_.recipeParts.typeTwo_FirstItemSelected;
    case kTypeTwoSecond:
      return v_.recipeParts.typeTwo_SecondItemSelected;
    case kTypeThreeFirst:
      return v_.recipeParts.typeThree_FirstItemSelected;
    case kTypeThreeSecond:
      return v_.recipeParts.typeThree_SecondItemSelected;
    default:
      return v_.recipeParts.typeThree_ThirdItemSelected;
  }
}

// Prices come from the Right slot whatever window the customer will use, because the window is
// read only on arrival. ShowChoice takes the price from the shown picture instead, so the children
// of both must keep the same order and values for the objective to equal what is paid. A missing
// object or component counts as 0.
int32_t RecipeBook::PriceOf(int place, int index) const {
  SceneObject* right = v_.windowParts.customers.empty() ? nullptr : v_.windowParts.customers[0].get();
  auto* props = right ? right->GetComponent<CustomerProperties>() : nullptr;
  SceneObject* root = props ? props->itemRoots[static_cast<size_t>(place)].get() : nullptr;
  SceneObject* picture = root ? root->GetChild(index) : nullptr;
  ItemName* item = picture ? picture->GetComponent<ItemName>() : nullptr;
  return item ? item->value : 0;
}

int32_t RecipeBook::MenuItems() const {
  return StoredInRange(v_.host.engine(), v_.rules.menu.recipeRangeKey, 1, v_.rules.prices.pricedItems);
}

// A topping joins only while its level is both the current and the unlocked one: with u.level 4,
// replaying level 4 after level 5 is unlocked adds nothing.
void RecipeBook::GrowMenu() {
  const ShopRules& rules = v_.rules;
  PrefStore& prefs = v_.host.engine().prefs;
  int level = gm().currentLevel;
  int32_t unlocked = prefs.GetInt(rules.progress.unlockedLevelsKey);
  for (const ToppingUnlock& u : rules.menu.growthOrder) {
    if (level != u.level || unlocked != u.level || prefs.GetInt(u.key) == 2) continue;
    // Only the first rule that holds counts; a topping already celebrated is in the pool.
    CountToppingInMenu(prefs, u.key, rules.menu.recipeRangeKey);
    return;
  }
}

void RecipeBook::SetRecipesOfCustomers() {
  GrowMenu();
  GameManager& gm = this->gm();
  PrefStore& prefs = v_.host.engine().prefs;
  int size = RecipeSize(gm.currentLevel);
  int first = FirstPlaceOf(size);
  for (int k = 0; k < LabelInt(v_.labels.totalCustomers); ++k) {
    if (size == 0) continue;
    for (int i = 0; i < size; ++i) {
      std::vector<int32_t>& choices = Choices(first + i);
      int index = v_.host.engine().random.Range(0, MenuItems());
      if (static_cast<size_t>(k) < choices.size()) choices[static_cast<size_t>(k)] = index;
      gm.levelObjective = SaturatingAdd(gm.levelObjective, PriceOf(first + i, index));
    }
    gm.recipeType = size;
  }
  prefs.RequestFlush();
  int32_t customers = LabelInt(v_.labels.totalCustomers);
  float starTarget =
      (gm.tipValue * static_cast<float>(v_.recipeParts.difficultyLevel)) * static_cast<float>(customers) +
      static_cast<float>(gm.levelObjective);
  SetLabel(v_.labels.targetCoinsForStars, FloatText(starTarget));
}

void RecipeBook::ShowChoice(int window, int place, int index, bool first) {
  SceneObject* root = v_.recipeParts.recipeDisplays[static_cast<size_t>(window)][static_cast<size_t>(place)].get();
  SceneObject* picture = root ? root->GetChild(index) : nullptr;
  if (!picture) {
    v_.host.engine().log.Error(v_.host.Owner().Path() + ": the recipe display of window " + std::to_string(window) +
                               ", place " + std::to_string(place) + " has no picture " + std::to_string(index));
    return;
  }
  picture->SetActive(true);
  SceneObject* slot = static_cast<size_t>(window) < v_.windowParts.customers.size()
                          ? v_.windowParts.customers[static_cast<size_t>(window)].get()
                          : nullptr;
  auto* props = slot ? slot->GetComponent<CustomerProperties>() : nullptr;
  if (!props) return;
  props->selectedItems[static_cast<size_t>(place)] = picture;
  const ItemName* item = picture->GetComponent<ItemName>();
  int32_t price = item ? item->value : 0;
  props->recipeValue = first ? price : SaturatingAdd(props->recipeValue, price);
}

void RecipeBook::AssignRecipeToCustomerToRightWindow() {
  int size = RecipeSize(gm().currentLevel);
  int first = FirstPlaceOf(size);
  if (v_.counters.isExtraCustomer) {
    // The extra customer always comes to the Right window and orders the
    // newest item of the menu at every place.
    int newest = MenuItems() - 1;
    for (int i = 0; i < size; ++i) ShowChoice(0, first + i, newest, i == 0);
    return;
  }
  int32_t arrived = LabelInt(v_.labels.customersServed);
  if (arrived == LabelInt(v_.labels.totalCustomers)) {
    v_.host.CancelInvoke();
    return;
  }
  int window = v_.windowParts.windowsCounter;
  if (window < 0 || window > 2 || arrived < 0) return;
  for (int i = 0; i < size; ++i) {
    const std::vector<int32_t>& choices = Choices(first + i);
    if (static_cast<size_t>(arrived) >= choices.size()) return;
    ShowChoice(window, first + i, choices[static_cast<size_t>(arrived)], i == 0);
  }
}

// The field is read when the scheduled call fires, not when it was scheduled, so the object hidden
// is the one stored last. An empty field is ignored.
void RecipeBook::TurnOff(Ref<SceneObject> RecipeParts::*field) {
  if (const Ref<SceneObject>& o = v_.recipeParts.*field) o->SetActive(false);
}

}  // namespace snack
