// The game reaching into a backend, written with angle brackets and spaces: refused.
#include <backends/sdl/SdlBackend.h>
#include "engine/Engine.h"
#include "game/GameTypes.h"
