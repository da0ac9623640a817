/*
 * Awake adds the offsets to the existing sorting orders and does not replace them, so sprite
 * renderers keep their order among themselves, and so do canvases.
 */
#include "game/presentation/PanelDepthManager.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/SpriteRenderer.h"

namespace snack {

void PanelDepthManager::Describe(TypeBuilder<PanelDepthManager>& b) {
  using C = PanelDepthManager;
  b.Base<Component>();
  b.Field("SpriteRenderer_Depth_Offset", &C::SpriteRenderer_Depth_Offset);
  b.Field("Canvas_Depth_Offset", &C::Canvas_Depth_Offset);
  b.Field("inHundreds", &C::inHundreds);
}

void PanelDepthManager::Awake() {
  if (inHundreds) {
    // Scales the fields in place: an offset set to 2 reads 200 from here on.
    SpriteRenderer_Depth_Offset *= 100;
    Canvas_Depth_Offset *= 100;
  }
  for (SpriteRenderer* sr : Owner().GetComponentsInChildren<SpriteRenderer>(true))
    sr->sortingOrder += SpriteRenderer_Depth_Offset;
  for (Canvas* canvas : Owner().GetComponentsInChildren<Canvas>(true)) canvas->sortingOrder += Canvas_Depth_Offset;
}

}  // namespace snack
