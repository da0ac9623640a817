#pragma once

#include <string>

#include "engine/Engine.h"

namespace snack {

class ShiftController;

// The dustbin: tray items of any kind and burned food, behind a lid that
// opens and closes over three seconds.
// A part of the shift controller: its operations are registered on the
// controller under the names that scheduled calls and scene controls use.
class Dustbin {
 public:
  explicit Dustbin(ShiftController& shift) : shift_(shift) {}
  static void Register(TypeBuilder<ShiftController>& b);

  void IntoTheDustbin(Ref<SceneObject> itemOne, Ref<SceneObject> itemTwo);
  // The lid closes over 3 s after an item went in; the dustbin takes no
  // taps until it has.
  Routine PlayAnim_CloseDustbin(Ref<SceneObject> itemTwo);

 private:
  void ThrowAwayTraySlot(const Ref<SceneObject>& traySlot, const Ref<SceneObject>& bin);
  void ThrowAwayBurned(int slot, const Ref<SceneObject>& bin);
  void Open(const Ref<SceneObject>& bin);

  ShiftController& shift_;
};

}  // namespace snack
