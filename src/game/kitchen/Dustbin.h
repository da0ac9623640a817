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
  Routine PlayAnim_CloseDustbin(Ref<SceneObject> itemTwo);

 private:
  ShiftController& shift_;
};

}  // namespace snack
