#pragma once

#include <memory>
#include <string>

#include "backends/raster/RasterImage.h"
#include "engine/Render.h"
#include "engine/Types.h"

namespace snack {

// Lays out and draws text with pango and cairo, in one font family found
// through fontconfig. Layout is done with unhinted metrics, so a text measures
// the same in logical pixels at every scale it is drawn at.
class TextRasterizer {
 public:
  // The game's lettering: both backends set every label in this family.
  static constexpr const char* kGameFamily = "Comfortaa";

  explicit TextRasterizer(std::string family);
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // False, with a message naming the family, when fontconfig has no font of
  // that family. Nothing is drawn in another family instead: a game showing
  // the wrong font should refuse to start, not limp along.
  bool Ready(std::string* error) const;

  // The text laid out in t.box and drawn into an image of the box's size times
  // `scale`, pixel (0, 0) being the box's top-left corner. Ink outside the box
  // is clipped. Transparent when the family is missing; empty when the box is
  // empty or absurdly large.
  RasterImage Render(const DrawText& t, float scale);
  // Width and height of the laid-out text in logical pixels (wrapped at the
  // box width when t.wrap).
  Vec2 Measure(const DrawText& t);

  // How a label sits in its box. It fits when every line is within the box's
  // width, the lines within its height, and no word is broken across lines.
  struct Fit {
    float size = 0;       // the font size it is laid out at
    bool fits = true;     // at that size
    RectF rect;           // the laid-out words, in the box's coordinates (logical pixels)
    std::string problem;  // what does not fit, when it does not
  };
  // At t.size; when the words do not fit there and t.minSize is smaller,
  // at the largest size down to t.minSize at which they do (else at
  // t.minSize). Render draws at that size.
  Fit FitOf(const DrawText& t);
  // A cache key for everything that shapes the rendered pixels of `t` at
  // `scale` (the box, size, weight, wrapping, alignment and the words), but
  // not its colour: caches that tint a white rendering share one entry
  // across colours, those that store coloured pictures append the colour.
  static std::string LayoutKey(const DrawText& t, float scale);

  // Whether the game's family has a glyph for every character of `text`, in
  // both weights the labels use; false with the first characters it lacks.
  bool Covers(const std::string& text, std::string* missing) const;

 private:
  struct Pango;
  std::string family_;
  std::string readyError_;
  std::unique_ptr<Pango> pango_;
};

}  // namespace snack
