#include "engine/ui/Toggle.h"

#include "engine/Engine.h"

namespace snack {

void Toggle::Describe(TypeBuilder<Toggle>& b) {
  b.Base<Selectable>();
  b.Field("isOn", &Toggle::isOn);
  b.Field("graphic", &Toggle::graphic);
  b.Field("onValueChanged", &Toggle::onValueChanged);
  b.Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) {
  // Setting the current value again ends here, so a listener that does so cannot start another
  // round of calls.
  if (isOn == on) return;
  isOn = on;
  ShowGraphic();
  engine().Call(onValueChanged);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  ShowGraphic();
}

bool Toggle::OnPointerClick(const PointerEvent&) {
  if (CanPress()) SetIsOn(!isOn);
  return true;
}

void Toggle::ShowGraphic() {
  if (SceneObject* g = graphic.get()) g->SetActive(isOn);
}

}  // namespace snack
