#pragma once

#include <string>

#include "engine/Engine.h"

namespace snack {

class ShiftController;

// The shake machine and the side machine, which fill themselves over time,
// and clearing a served item.
// A part of the shift controller: its operations are registered on the
// controller under the names that scheduled calls and scene controls use.
class Machines {
 public:
  explicit Machines(ShiftController& shift) : shift_(shift) {}
  static void Register(TypeBuilder<ShiftController>& b);

  void IceCreamShakeMaking();
  void StopIceCreamShake();
  void ChocoMaking();
  // Called by serving before it hides the served item: restarts the machine
  // that made it, or empties its tray slot.
  void ItemOneOff(Ref<SceneObject> itemOne);
  // Empties a tray slot that was served or thrown away: counts off the food
  // and the bun it held and hides its pictures.
  void ClearTraySlot(const Ref<SceneObject>& traySlot);

 private:
  // Donut shop: the blender blinks while a shake is made.
  void BlinkBlender();
  // Burger shop: the machine's bar fills and a full bar makes a shake.
  void FillShakeBar();
  // Shows a shake in place 0, else place 1; false when both already show.
  bool ShowShakeInFreePlace();
  void ShowShake(size_t place);

  ShiftController& shift_;
};

}  // namespace snack
