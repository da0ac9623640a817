#pragma once

#include <string>

#include "engine/Engine.h"

namespace snack {

class ShiftController;

// Toppings tapped onto tray food, each changing the food code.
// A part of the shift controller: its operations are registered on the
// controller under the names that scheduled calls and scene controls use.
class Toppings {
 public:
  explicit Toppings(ShiftController& shift) : shift_(shift) {}
  static void Register(TypeBuilder<ShiftController>& b);

  void ToppingChocolate(Ref<SceneObject> traySlot);
  void ToppingStrawberry(Ref<SceneObject> traySlot);
  void ToppingSprinkles(Ref<SceneObject> traySlot);
  void ToppingMarshmallow(Ref<SceneObject> traySlot);
  void ToppingCheese(Ref<SceneObject> traySlot);
  void ToppingKetchup(Ref<SceneObject> traySlot);

  // What a topping needs on the tray slot and what it puts there.
  struct Rule {
    const char* needsShown;   // a child that must show, or nullptr
    const char* needsHidden;  // a child that must not show, or nullptr
    const char* alsoHidden;   // a second child that must not show, or nullptr
    const char* shows;        // the child the topping shows
    const char* code;         // the food code the slot gets
  };

 private:
  void Apply(const Ref<SceneObject>& traySlot, const Rule& rule);

  ShiftController& shift_;
};

}  // namespace snack
