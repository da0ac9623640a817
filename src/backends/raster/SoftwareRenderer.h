#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "backends/raster/RasterImage.h"
#include "backends/raster/SvgRasterizer.h"
#include "backends/raster/TextRasterizer.h"
#include "engine/Render.h"

namespace snack {

// Draws a whole DrawList into pixels without a GPU: the headless backend's
// screenshots. The 1280x720 logical screen is scaled uniformly into the target
// and centred, with black bars where the aspect ratio differs; nothing is
// drawn into the bars. Pictures and texts are rasterised once per drawn pixel
// size and kept in memory, least recently used first out once the cache
// outgrows its budget.
//
// Sprite fills are measured on the screen rectangle, after any flip: a
// Horizontal fill with origin 0 always keeps the part nearest the left edge
// of the screen. Radial360 starts at the top for origin 0 (1 right, 2 bottom,
// 3 left) and measures angles on the rectangle stretched to a square, so a
// quarter fill is always one quadrant.
class SoftwareRenderer {
 public:
  SoftwareRenderer(SvgRasterizer& svg, TextRasterizer& text);

  RasterImage Render(const DrawList& list, int width, int height);

  // Problems met while drawing since the last call, such as a sprite whose
  // SVG is missing; each file is reported once.
  std::vector<std::string> TakeErrors();

  void SetCacheBudget(size_t bytes) { cacheBudget_ = bytes; }
  size_t CachedBytes() const { return cachedBytes_; }

  // Larger pictures are rasterised only where they show on screen, each frame.
  static constexpr int64_t kMaxCachedPixels = int64_t{4096} * 4096;

 private:
  // Premultiplied RGBA, the form the compositor blends in.
  struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    uint64_t lastUsed = 0;
  };
  struct Frame;

  void DrawSpriteCommand(Frame& frame, const DrawSprite& s);
  void DrawTextCommand(Frame& frame, const DrawText& t);
  void DrawRectCommand(Frame& frame, const DrawRect& r);
  const Picture* CachedPicture(const std::string& key, const SpriteAsset& sprite, int width, int height);
  void ReportOnce(const std::string& file, const std::string& error);
  void TrimCache();

  SvgRasterizer& svg_;
  TextRasterizer& text_;
  std::unordered_map<std::string, Picture> pictures_;
  size_t cachedBytes_ = 0;
  size_t cacheBudget_ = size_t{256} << 20;
  uint64_t frameNumber_ = 0;
  std::vector<uint32_t> canvas_;  // premultiplied, see Frame
  std::vector<std::string> errors_;
  std::unordered_set<std::string> reported_;
};

}  // namespace snack
