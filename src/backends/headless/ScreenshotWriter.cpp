/*
 * Draws a frame with the software renderer at logical size and saves it as a PNG, moving the
 * renderer's collected problems to the log.
 */
#include "backends/headless/ScreenshotWriter.h"

namespace snack {

// renderer_ keeps references to svg_ and text_, so both must stay declared before it.
ScreenshotWriter::ScreenshotWriter(Log& log) : log_(log), text_(TextRasterizer::kGameFamily), renderer_(svg_, text_) {}

RasterImage ScreenshotWriter::Render(const DrawList& list) {
  RasterImage image = renderer_.Render(list, kLogicalWidth, kLogicalHeight);
  for (const std::string& problem : renderer_.TakeErrors()) log_.Warning("screenshot: " + problem);
  return image;
}

bool ScreenshotWriter::Write(const DrawList& list, const std::filesystem::path& file, std::string* error) {
  std::string fontProblem;
  if (!text_.Ready(&fontProblem)) {
    if (error) *error = file.string() + ": cannot draw the labels: " + fontProblem;
    return false;
  }
  return Render(list).WritePng(file, error);
}

}  // namespace snack
