#pragma once

#include <filesystem>
#include <string>

#include "backends/raster/RasterImage.h"
#include "backends/raster/SoftwareRenderer.h"
#include "backends/raster/SvgRasterizer.h"
#include "backends/raster/TextRasterizer.h"
#include "engine/Log.h"
#include "engine/Render.h"

namespace snack {

// Turns a frame's draw list into a PNG of the 1280x720 logical screen,
// without a window. Pictures stay cached between shots, so a tool taking one
// screenshot after every move pays for rasterising each picture once.
// Labels are set in the game's family (TextRasterizer::kGameFamily); a
// missing font makes every shot fail rather than show the wrong lettering.
class ScreenshotWriter {
 public:
  // Problems met while drawing (a picture whose file is gone) are logged as
  // warnings.
  explicit ScreenshotWriter(Log& log);

  RasterImage Render(const DrawList& list);
  // False with a message naming the file when it cannot be written.
  bool Write(const DrawList& list, const std::filesystem::path& file, std::string* error);

 private:
  Log& log_;
  SvgRasterizer svg_;
  TextRasterizer text_;
  SoftwareRenderer renderer_;
};

}  // namespace snack
