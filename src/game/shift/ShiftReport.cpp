#include "engine/Engine.h"
#include "game/GameDriver.h"

namespace snack {

void ReportShiftState(Engine&, Json&) {}

}  // namespace snack
