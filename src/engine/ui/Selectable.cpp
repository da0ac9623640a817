/*
 * Registers the interactable flag by name, on top of Component's description.
 */
#include "engine/ui/Selectable.h"

namespace snack {

void Selectable::Describe(TypeBuilder<Selectable>& b) {
  b.Base<Component>();
  b.Field("interactable", &Selectable::interactable);
}

}  // namespace snack
