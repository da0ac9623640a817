#include "game/kitchen/KitchenParts.h"

#include "game/frame/SceneHelpers.h"

namespace snack {

int KitchenPlaces::BurnerIndex(const std::string& name) { return NumberedIndex(name, "Donut", kPlaces); }

int KitchenPlaces::TrayIndex(const std::string& name) { return NumberedIndex(name, "DonutTray", kPlaces); }

}  // namespace snack
