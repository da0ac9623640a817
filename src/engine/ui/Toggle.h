#pragma once

#include "engine/Ref.h"
#include "engine/Value.h"
#include "engine/ui/Selectable.h"

namespace snack {

class SceneObject;

// An on/off switch (sound, music). A click flips it; `graphic` (the tick) is
// shown while it is on.
class Toggle : public Selectable {
 public:
  static void Describe(TypeBuilder<Toggle>& b);

  // Sets the state; when it changes the graphic follows and onValueChanged runs.
  void SetIsOn(bool on);
  // Sets the state and the graphic without running onValueChanged: for the
  // screen showing a setting that changed elsewhere.
  void SetIsOnWithoutNotify(bool on);

  void OnEnable() override { ShowGraphic(); }
  bool OnPointerDown(const PointerEvent&) override { return true; }
  bool OnPointerUp(const PointerEvent&) override { return true; }
  bool OnPointerClick(const PointerEvent&) override;

  bool isOn = false;
  Ref<SceneObject> graphic;
  Listeners onValueChanged;

 private:
  void ShowGraphic();
};

}  // namespace snack
