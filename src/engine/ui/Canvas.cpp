/*
 * Registers the canvas settings by name; drawing code reads them from the fields.
 */
#include "engine/ui/Canvas.h"

namespace snack {

void Canvas::Describe(TypeBuilder<Canvas>& b) {
  b.Base<Component>();
  b.Field("sortingOrder", &Canvas::sortingOrder);
  b.Field("screenSpace", &Canvas::screenSpace);
}

}  // namespace snack
