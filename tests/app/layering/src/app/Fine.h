#include "backends/headless/HeadlessBackend.h"
#include "engine/Engine.h"
#include "game/GameTypes.h"
