/*
 * Counts the pointers holding the button and turns clicks into onClick calls. OnPointerClick goes
 * through Press, so both share the CanPress check, while the count decides the pressed colour in
 * StateTint.
 */
#include "engine/ui/Button.h"

#include "engine/Engine.h"
#include "engine/ui/Image.h"

namespace snack {

void Button::Describe(TypeBuilder<Button>& b) {
  b.Base<Selectable>();
  b.Field("onClick", &Button::onClick);
  b.Field("targetGraphic", &Button::targetGraphic);
  b.Field("normalColor", &Button::normalColor);
  b.Field("pressedColor", &Button::pressedColor);
  b.Field("disabledColor", &Button::disabledColor);
  b.Field("pressedTintsChildren", &Button::pressedTintsChildren);
  b.Method("Press", &Button::Press);
}

void Button::Press() {
  if (CanPress()) engine().Call(onClick);
}

Image* Button::TargetImage() const {
  if (Image* target = targetGraphic.get()) return target;
  return GetComponent<Image>();
}

Color Button::StateTint() const {
  // Tested first, so a button made non-interactable while held shows the disabled colour.
  if (!interactable) return disabledColor;
  if (IsPressed()) return pressedColor;
  return normalColor;
}

bool Button::OnPointerDown(const PointerEvent&) {
  ++pressCount_;
  return true;
}

bool Button::OnPointerUp(const PointerEvent&) {
  // OnDisable zeroes the count, so an up can arrive after its down was forgotten. At -1 the next
  // press would only reach 0 and not show.
  if (pressCount_ > 0) --pressCount_;
  return true;
}

bool Button::OnPointerClick(const PointerEvent&) {
  Press();
  return true;
}

}  // namespace snack
