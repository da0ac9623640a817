#include "engine/Engine.h"
#include "game/GameDriver.h"

namespace snack {

void ReportKitchenState(Engine&, Json&) {}

}  // namespace snack
