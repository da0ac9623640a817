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
  void ItemOneOff(Ref<SceneObject> itemOne);

 private:
  ShiftController& shift_;
};

}  // namespace snack
