#include "engine/Engine.h"
#include "game/GameDriver.h"

namespace snack {

void ReportFrameState(Engine&, Json&) {}

}  // namespace snack
