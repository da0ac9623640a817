#pragma once

#include <optional>
#include <vector>

#include "backends/raster/SvgRasterizer.h"

namespace snack {

// Finds room for rectangles on one square page, row by row ("shelves"): each
// picture goes on the first shelf tall enough with room left, else on a new
// shelf. Pictures of a game come in a few heights, so shelves waste little,
// and placing one is a short scan. Rectangles keep a gap of `padding` pixels
// to each other and to the page's edges, so a picture drawn with a fractional
// edge (a radial fill) never samples its neighbour.
class AtlasPacker {
 public:
  AtlasPacker(int size, int padding);

  // Where a w x h picture goes, or nothing when the page is full for it.
  std::optional<PixelRect> Place(int w, int h);
  // Share of the page's area covered by placed pictures (0..1).
  double Used() const;
  void Clear();

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int nextX = 0;
  };
  int size_;
  int padding_;
  int nextY_;
  long long usedArea_ = 0;
  std::vector<Shelf> shelves_;
};

}  // namespace snack
