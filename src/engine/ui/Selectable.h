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
  void AddFocusPlaces(std::vector<SceneObject*>& places) override;

  bool interactable = true;
  // Takes the keyboard focus when it comes on screen: the main or the safe
  // answer of a dialog ("Resume", "Stay"). Default false: the first control
  // in reading order takes it.
  bool focusFirst = false;
  // The corner radius of the control's outline, in logical pixels, which the
  // focus ring follows around it; half its shorter side or more makes the
  // ring round (a circle, a pill). Default 12.
  float focusCorner = 12;
};

}  // namespace snack
