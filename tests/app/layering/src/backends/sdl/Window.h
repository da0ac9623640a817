// A backend reaching up into the app: refused.
#include "app/App.h"
#include "backends/raster/TextRasterizer.h"
#include "engine/Backend.h"
