#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "engine/Types.h"

namespace snack {

// The logical screen every scene is laid out on. Backends letterbox it.
inline constexpr int kLogicalWidth = 1280;
inline constexpr int kLogicalHeight = 720;

// A picture known to the engine: one SVG file under assets/art.
// `width` and `height` are the natural size in logical pixels, read from the
// SVG's root element; they give sprite bounds and the default drawn size.
struct SpriteAsset {
  std::string name;            // path below assets/art without ".svg", e.g. "donut/raw"
  std::filesystem::path file;  // absolute path of the SVG file
  float width = 0;
  float height = 0;
  // A hash of the file's bytes, as the picture cache keys its entries; 0
  // when the scan did not learn it (the cache then reads the file).
  uint64_t contentHash = 0;
};

enum class FillMethod : int32_t { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };
enum class HAlign : int32_t { Left = 0, Center = 1, Right = 2 };
enum class VAlign : int32_t { Top = 0, Middle = 1, Bottom = 2 };

// All draw commands use logical screen coordinates: origin top-left, y down,
// 1280x720. `dst` is the rectangle the whole picture covers; a fill keeps only
// part of it.
struct DrawSprite {
  const SpriteAsset* sprite = nullptr;
  RectF dst;
  Color tint;  // multiplied into the picture; opaque white means none
  FillMethod fill = FillMethod::None;
  float fillAmount = 1;       // 0..1
  int32_t fillOrigin = 0;     // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 top
  bool fillClockwise = true;  // radial only
  bool flipX = false;
  bool flipY = false;
  // Its size is being tweened: a backend draws it scaled from one raster
  // rather than making one for each size it passes through.
  bool scaling = false;
  bool operator==(const DrawSprite&) const = default;
};

struct DrawText {
  std::string text;  // UTF-8
  RectF box;         // layout box; text is aligned inside it
  Color color;
  float size = 24;  // font size in logical pixels
  bool bold = false;
  HAlign halign = HAlign::Center;
  VAlign valign = VAlign::Middle;
  bool wrap = true;  // wrap at the box width; otherwise one line per paragraph
  // Smallest font size the text may shrink to when it does not fit the box at
  // `size`; 0: it never shrinks.
  float minSize = 0;
  bool operator==(const DrawText&) const = default;
};

struct DrawRect {
  RectF dst;
  Color color;
  bool operator==(const DrawRect&) const = default;
};

using DrawCommand = std::variant<DrawSprite, DrawText, DrawRect>;

// One frame's picture, in drawing order (first command is at the back).
struct DrawList {
  Color clear = Color::Black();
  std::vector<DrawCommand> commands;
  bool operator==(const DrawList&) const = default;
};

}  // namespace snack
