#include <string>

#include "engine/Render.h"
