#include "game/kitchen/TapRouter.h"

#include "game/shift/ShiftController.h"

namespace snack {

void TapRouter::Register(TypeBuilder<ShiftController>&) {}

void TapRouter::TickBasedNaviagtion(Ref<SceneObject>, Ref<SceneObject>) {}
std::string TapRouter::GetNameOfDonut(const std::string&) { return {}; }
std::string TapRouter::GetNameOfDonutOnTray(const std::string&) { return {}; }

}  // namespace snack
