#include "game/kitchen/Toppings.h"

#include "game/shift/ShiftController.h"

namespace snack {

void Toppings::Register(TypeBuilder<ShiftController>&) {}

void Toppings::ToppingChocolate(Ref<SceneObject>) {}
void Toppings::ToppingStrawberry(Ref<SceneObject>) {}
void Toppings::ToppingSprinkles(Ref<SceneObject>) {}
void Toppings::ToppingMarshmallow(Ref<SceneObject>) {}
void Toppings::ToppingCheese(Ref<SceneObject>) {}
void Toppings::ToppingKetchup(Ref<SceneObject>) {}

}  // namespace snack
