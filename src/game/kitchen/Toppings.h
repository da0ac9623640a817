#pragma once

#include <string>

#include "engine/Engine.h"
#include "game/kitchen/KitchenParts.h"
#include "game/kitchen/KitchenRules.h"

namespace snack {

// Toppings tapped onto tray food, each changing the food code.
class Toppings {
 public:
  // What the toppings work on: the tray place handed to each, and the tap.
  struct View {
    const TapRules& rules;
    const KitchenPlaces& places;  // the tray places and their pictures
    bool& handled;                // the tap was consumed
  };

  explicit Toppings(View view) : v_(view) {}
  // Registers the six toppings on the host type; `toppingsOf` gives a host's toppings.
  template <class Host, class Get>
  static void Register(TypeBuilder<Host>& b, Get toppingsOf);

  void ToppingChocolate(Ref<SceneObject> traySlot);
  void ToppingStrawberry(Ref<SceneObject> traySlot);
  void ToppingSprinkles(Ref<SceneObject> traySlot);
  void ToppingMarshmallow(Ref<SceneObject> traySlot);
  void ToppingCheese(Ref<SceneObject> traySlot);
  void ToppingKetchup(Ref<SceneObject> traySlot);

  // What a topping needs on the tray slot and what it puts there.
  struct Rule {
    Ref<SceneObject> TrayChildren::*needsShown = nullptr;   // a picture that must show
    Ref<SceneObject> TrayChildren::*needsHidden = nullptr;  // a picture that must not show
    Ref<SceneObject> TrayChildren::*alsoHidden = nullptr;   // a second picture that must not show
    Ref<SceneObject> TrayChildren::*shows = nullptr;        // the picture the topping shows
    const char* code = nullptr;                             // the food code the slot gets
  };

 private:
  void Apply(const Ref<SceneObject>& traySlot, const Rule& rule);

  View v_;
};

template <class Host, class Get>
void Toppings::Register(TypeBuilder<Host>& b, Get toppingsOf) {
  b.Method("ToppingChocolate", [toppingsOf](Host& h, Ref<SceneObject> t) { toppingsOf(h).ToppingChocolate(t); });
  b.Method("ToppingStrawberry", [toppingsOf](Host& h, Ref<SceneObject> t) { toppingsOf(h).ToppingStrawberry(t); });
  b.Method("ToppingSprinkles", [toppingsOf](Host& h, Ref<SceneObject> t) { toppingsOf(h).ToppingSprinkles(t); });
  b.Method("ToppingMarshmallow", [toppingsOf](Host& h, Ref<SceneObject> t) { toppingsOf(h).ToppingMarshmallow(t); });
  b.Method("ToppingCheese", [toppingsOf](Host& h, Ref<SceneObject> t) { toppingsOf(h).ToppingCheese(t); });
  b.Method("ToppingKetchup", [toppingsOf](Host& h, Ref<SceneObject> t) { toppingsOf(h).ToppingKetchup(t); });
}

}  // namespace snack
