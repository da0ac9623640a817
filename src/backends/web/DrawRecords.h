#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/web/DeviceView.h"
#include "backends/web/Page.h"
#include "engine/Assets.h"
#include "engine/Render.h"

namespace snack {

// A frame's draw list as the page reads it: one record of kFloats floats a
// command, in drawing order, that the page's painter (js/painter.js) reads
// through a view of the program's memory, with no text made per frame.
// Pictures and texts are named by numbers the page learns once (Page::
// DefineSprite, DefineText). Device rectangles are already rounded as the
// software renderer rounds them.
//
//   0 kind (kSprite, kText, kRect)   1 picture index or text id
//   2..5 device rectangle x0 y0 x1 y1 (a text: the box its lettering is clipped to)
//   6..9 colour r g b a (0..1; a picture's tint)
//   picture: 10 fill method  11 fill amount  12 fill origin  13 flags (kClockwise, kFlipX, kFlipY,
//            kScaling: its size is being tweened, so it is drawn scaled from one raster)
//   text:    10 size (logical px)  11 flags (kBold, kWrap)  12 horizontal  13 vertical alignment
//            14, 15 the box's logical width and height
//            16 the smallest size it may shrink to when it does not fit the box (logical px; 0: it never does)
class DrawRecords {
 public:
  static constexpr int kFloats = 17;
  static constexpr float kSprite = 1, kText = 2, kRect = 3;
  static constexpr int kClockwise = 1, kFlipX = 2, kFlipY = 4, kScaling = 8;
  static constexpr int kBold = 1, kWrap = 2;
  // Past this many texts the table starts afresh (counters and clocks make
  // new texts all the time).
  static constexpr size_t kMaxTexts = 20000;

  explicit DrawRecords(Page& page) : page_(page) {}

  // Tells the page every picture of the catalogue, so it can decode them all
  // before the first frame.
  void DefineSprites(const AssetCatalog& assets);

  // The records of `list` on `view`, into `records`, and the part of the
  // screen each may change into `bounds` (empty for a record that draws
  // nothing). Commands that draw nothing (no picture, empty text, a zero
  // alpha) are left out.
  void Encode(const DrawList& list, const DeviceView& view, std::vector<float>& records,
              std::vector<DeviceRect>& bounds);

 private:
  int SpriteIndex(const SpriteAsset* sprite);
  int TextId(const std::string& text);

  Page& page_;
  std::unordered_map<const SpriteAsset*, int> sprites_;
  std::unordered_map<std::string, int> texts_;
};

}  // namespace snack
