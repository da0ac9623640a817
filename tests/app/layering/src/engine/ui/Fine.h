#include "engine/Engine.h"
#include "engine/ui/Image.h"
