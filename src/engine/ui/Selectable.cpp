#include "engine/ui/Selectable.h"

#include "engine/SceneObject.h"

namespace snack {

void Selectable::Describe(TypeBuilder<Selectable>& b) {
  b.Base<Component>();
  b.Field("interactable", &Selectable::interactable);
  b.Field("focusFirst", &Selectable::focusFirst);
  b.Field("focusCorner", &Selectable::focusCorner);
}

void Selectable::AddFocusPlaces(std::vector<SceneObject*>& places) {
  if (CanPress()) places.push_back(&Owner());
}

}  // namespace snack
