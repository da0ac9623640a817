#include "game/kitchen/Toppings.h"

#include "game/frame/SceneHelpers.h"
#include "game/kitchen/MyRecipe.h"

namespace snack {

namespace {

// A donut carries one glaze at most, sprinkles only go on chocolate and
// marshmallows only on strawberry; cheese needs a patty, ketchup a sausage.
using T = TrayChildren;
const Toppings::Rule kChocolate{
    .needsHidden = &T::chocolate, .alsoHidden = &T::strawberry, .shows = &T::chocolate, .code = "DC"};
const Toppings::Rule kStrawberry{
    .needsHidden = &T::chocolate, .alsoHidden = &T::strawberry, .shows = &T::strawberry, .code = "DS"};
const Toppings::Rule kSprinkles{.needsShown = &T::chocolate, .shows = &T::sprinkles, .code = "DCS"};
const Toppings::Rule kMarshmallow{.needsShown = &T::strawberry, .shows = &T::marshmallows, .code = "DSM"};
const Toppings::Rule kCheese{.needsShown = &T::pati, .needsHidden = &T::cheese, .shows = &T::cheese, .code = "DC"};
const Toppings::Rule kKetchup{.needsShown = &T::hotDog, .needsHidden = &T::ketchup, .shows = &T::ketchup, .code = "DS"};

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
  const TrayChildren* c = v_.places.TrayChildrenOf(traySlot.get());
  if (!c) return;
  if (rule.needsShown && !Shown(c->*rule.needsShown)) return;
  if (rule.needsHidden && Shown(c->*rule.needsHidden)) return;
  if (rule.alsoHidden && Shown(c->*rule.alsoHidden)) return;
  if (v_.rules.toppingsSetHandled) v_.handled = true;
  Show(c->*rule.shows, true);
  SetFoodCode(traySlot, rule.code);
}

}  // namespace snack
