#pragma once

#include "engine/Engine.h"
#include "game/kitchen/Dustbin.h"
#include "game/kitchen/Fryer.h"
#include "game/kitchen/KitchenParts.h"
#include "game/kitchen/KitchenRules.h"
#include "game/kitchen/Machines.h"
#include "game/kitchen/TapRouter.h"
#include "game/kitchen/Toppings.h"

namespace snack {

class ChildFinder;
class Counter;
class SpriteAnimator;

// The kitchen of one shift: the tap routing and the parts it leads to. The
// shift controller owns it and hands it the kitchen's scene objects through
// the view; the kitchen reaches the customers only through the Counter.
class Kitchen {
 public:
  struct View {
    Component& host;  // its registered methods are the kitchen's scheduled steps
    const KitchenRules& rules;
    KitchenPlaces& places;
    const FryingLooks& looks;
    MachineParts& machineParts;
    Ref<SpriteAnimator>& dustbinAnim;
    bool& handled;  // the tap was consumed: "MyBool" (donut) / "Mybool" (burger)
    Counter& counter;
  };

  explicit Kitchen(View view);
  Kitchen(const Kitchen&) = delete;
  Kitchen& operator=(const Kitchen&) = delete;

  // Registers every kitchen operation that scheduled calls and scene
  // controls name on the host type; `kitchenOf` gives a host's kitchen.
  template <class Host, class Get>
  static void Register(TypeBuilder<Host>& b, Get kitchenOf);

  // The kitchen of a shop's running shift, or none; the kitchen of the shop
  // GameManager says is on, the one a tap reaches.
  static Kitchen* Running(Engine& engine, Shop shop);
  static Kitchen* Current(Engine& engine);
  // This kitchen's shift is the one on screen now.
  void MarkRunning();
  // Finds the children of the places and of the objects taps are routed to
  // that this shop's kitchen looks up by name; the finder notes what is missing.
  void FindChildren(ChildFinder& find);

  const View view;
  Fryer fryer;
  Toppings toppings;
  Machines machines;
  Dustbin dustbin;
  TapRouter router;
};

template <class Host, class Get>
void Kitchen::Register(TypeBuilder<Host>& b, Get kitchenOf) {
  Fryer::Register(b, [kitchenOf](Host& h) -> Fryer& { return kitchenOf(h).fryer; });
  Toppings::Register(b, [kitchenOf](Host& h) -> Toppings& { return kitchenOf(h).toppings; });
  Machines::Register(b, [kitchenOf](Host& h) -> Machines& { return kitchenOf(h).machines; });
  Dustbin::Register(b, [kitchenOf](Host& h) -> Dustbin& { return kitchenOf(h).dustbin; });
}

}  // namespace snack
