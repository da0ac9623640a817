#include "game/GameTypes.h"

#include "engine/TypeRegistry.h"

namespace snack {

void RegisterGameTypes(TypeRegistry&) {}

}  // namespace snack
