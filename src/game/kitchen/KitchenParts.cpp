/*
 * Turns names and scene objects into place indexes, and finds the children, ticks and lids that
 * Kitchen::FindChildren stored for them.
 */
#include "game/kitchen/KitchenParts.h"

#include "game/frame/SceneHelpers.h"

namespace snack {

int KitchenPlaces::BurnerIndex(const std::string& name) { return NumberedIndex(name, "Donut", kPlaces); }

int KitchenPlaces::TrayIndex(const std::string& name) { return NumberedIndex(name, "DonutTray", kPlaces); }

// The null check matters because an unset tray place also holds null: without it, a null object
// would match the first such place instead of giving -1.
int KitchenPlaces::TrayOf(const SceneObject* object) const {
  for (int i = 0; i < kPlaces; ++i)
    if (object && trays[static_cast<size_t>(i)].get() == object) return i;
  return -1;
}

const TrayChildren* KitchenPlaces::TrayChildrenOf(const SceneObject* object) const {
  const int i = TrayOf(object);
  return i < 0 ? nullptr : &trayChildren[static_cast<size_t>(i)];
}

SceneObject* KitchenPlaces::TickOf(const SceneObject* target) const {
  for (const TapTarget& t : targets)
    if (target && t.object.get() == target) return t.tick.get();
  return nullptr;
}

SceneObject* KitchenPlaces::LidOf(const SceneObject* target) const {
  for (const TapTarget& t : targets)
    if (target && t.object.get() == target) return t.lid.get();
  return nullptr;
}

}  // namespace snack
