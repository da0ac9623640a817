#include "game/kitchen/Toppings.h"

#include "game/frame/SceneHelpers.h"
#include "game/kitchen/MyRecipe.h"

namespace snack {

namespace {

// A donut carries one glaze at most, sprinkles only go on chocolate and
// marshmallows only on strawberry; cheese needs a patty, ketchup a sausage.
const Toppings::Rule kChocolate{nullptr, "Chocolate", "Strawberry", "Chocolate", "DC"};
const Toppings::Rule kStrawberry{nullptr, "Chocolate", "Strawberry", "Strawberry", "DS"};
const Toppings::Rule kSprinkles{"Chocolate", nullptr, nullptr, "Sprinkles", "DCS"};
const Toppings::Rule kMarshmallow{"Strawberry", nullptr, nullptr, "Marshmallows", "DSM"};
const Toppings::Rule kCheese{"Pati", "Cheese", nullptr, "Cheese", "DC"};
const Toppings::Rule kKetchup{"HotDog", "Ketchup", nullptr, "Ketchup", "DS"};

}  // namespace

void Toppings::ToppingChocolate(Ref<SceneObject> traySlot) { Apply(traySlot, kChocolate); }
void Toppings::ToppingStrawberry(Ref<SceneObject> traySlot) { Apply(traySlot, kStrawberry); }
void Toppings::ToppingSprinkles(Ref<SceneObject> traySlot) { Apply(traySlot, kSprinkles); }
void Toppings::ToppingMarshmallow(Ref<SceneObject> traySlot) { Apply(traySlot, kMarshmallow); }
void Toppings::ToppingCheese(Ref<SceneObject> traySlot) { Apply(traySlot, kCheese); }
void Toppings::ToppingKetchup(Ref<SceneObject> traySlot) { Apply(traySlot, kKetchup); }

void Toppings::Apply(const Ref<SceneObject>& traySlot, const Rule& rule) {
  // An empty tray slot is hidden and holds no food to top; a glaze put on it
  // would still show on the plain donut placed there later.
  if (!Shown(traySlot)) return;
  if (rule.needsShown && !ChildShown(traySlot, rule.needsShown)) return;
  if (rule.needsHidden && ChildShown(traySlot, rule.needsHidden)) return;
  if (rule.alsoHidden && ChildShown(traySlot, rule.alsoHidden)) return;
  if (v_.rules.toppingsSetHandled) v_.handled = true;
  ShowChild(traySlot, rule.shows, true);
  SetFoodCode(traySlot, rule.code);
}

}  // namespace snack
