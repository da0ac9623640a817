#pragma once

#include "engine/Ref.h"
#include "engine/Value.h"
#include "engine/ui/Selectable.h"

namespace snack {

class Image;

// A pressable picture. A click (pointer down and up on the same button) runs
// onClick. The state tint is multiplied into the target graphic when it is
// drawn; the Image's own colour is left alone so game code can keep setting it.
// A picture built of layers (a burger on its plate, a glazed donut) sets
// pressedTintsChildren, so that the whole of it darkens while pressed.
class Button : public Selectable {
 public:
  static void Describe(TypeBuilder<Button>& b);

  // Runs the click listeners as a click would; does nothing unless the
  // button can be pressed.
  void Press();
  // The graphic the tint applies to: targetGraphic, else the Image on this object.
  Image* TargetImage() const;
  // The tint for the current state: disabled, pressed or normal.
  Color StateTint() const;
  bool IsPressed() const { return pressCount_ > 0; }
  // Pressed, interactable and tinting everything below its target.
  bool TintsChildrenNow() const { return pressedTintsChildren && interactable && IsPressed(); }

  bool OnPointerDown(const PointerEvent&) override;
  bool OnPointerUp(const PointerEvent&) override;
  bool OnPointerClick(const PointerEvent&) override;
  void OnDisable() override { pressCount_ = 0; }

  Listeners onClick;
  Ref<Image> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.8f, 0.8f, 0.8f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.8f};
  // While pressed, the pressed colour also tints every picture and label
  // below the target graphic's object. The other states tint the target only.
  bool pressedTintsChildren = false;

 private:
  int pressCount_ = 0;  // pointers holding the button down
};

}  // namespace snack
