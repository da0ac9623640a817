#pragma once

#include "engine/Component.h"

namespace snack {

// Shared by the controls a player presses (buttons, toggles, input fields).
// A control that is not interactable still catches the pointer, so a press
// on a greyed-out button never reaches whatever lies behind it.
class Selectable : public Component {
 public:
  static void Describe(TypeBuilder<Selectable>& b);

  // Active, enabled and interactable.
  bool CanPress() const { return interactable && IsActiveAndEnabled(); }
  bool HandlesPointer() const override { return CanPress(); }

  bool interactable = true;
};

}  // namespace snack
