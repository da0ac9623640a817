#pragma once

#include <string>

#include "engine/Engine.h"
#include "game/kitchen/KitchenParts.h"
#include "game/kitchen/KitchenRules.h"

namespace snack {

class Fryer;

// The shake machine and the side machine, which fill themselves over time,
// and clearing a served item.
class Machines {
 public:
  // What the machines work on, and the fryer that empties served tray places.
  struct View {
    Component& host;  // its registered methods are the machines' steps
    const MachineRules& rules;
    MachineParts& parts;
    Fryer& fryer;
  };

  explicit Machines(View view) : v_(view) {}
  // Registers the machines' steps on the host type; `machinesOf` gives a host's machines.
  template <class Host, class Get>
  static void Register(TypeBuilder<Host>& b, Get machinesOf);

  // The machines start when the shift is set up ...
  void Start();
  // ... and again when an extra customer comes after every step stopped.
  void Restart();
  void IceCreamShakeMaking();
  void StopIceCreamShake();
  void ChocoMaking();
  // Called by serving before it hides the served item: restarts the machine
  // that made it, or empties its tray slot.
  void ItemOneOff(Ref<SceneObject> itemOne);

 private:
  // Donut shop: the blender blinks while a shake is made.
  void BlinkBlender();
  // Burger shop: the machine's bar fills and a full bar makes a shake.
  void FillShakeBar();
  // Shows a shake in place 0, else place 1; false when both already show.
  bool ShowShakeInFreePlace();
  void ShowShake(size_t place);

  View v_;
};

template <class Host, class Get>
void Machines::Register(TypeBuilder<Host>& b, Get machinesOf) {
  b.Method("IceCreamShakeMaking", [machinesOf](Host& h) { machinesOf(h).IceCreamShakeMaking(); });
  b.Method("StopIceCreamShake", [machinesOf](Host& h) { machinesOf(h).StopIceCreamShake(); });
  b.Method("ChocoMaking", [machinesOf](Host& h) { machinesOf(h).ChocoMaking(); });
  b.Method("ItemOneOff", [machinesOf](Host& h, Ref<SceneObject> item) { machinesOf(h).ItemOneOff(item); });
}

}  // namespace snack
