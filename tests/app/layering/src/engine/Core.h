// The engine core naming a built-in component: refused.
#include "engine/Engine.h"
#include "engine/ui/Button.h"
