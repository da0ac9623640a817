#pragma once

#include <cstddef>
#include <vector>

#include "backends/web/DeviceView.h"

namespace snack {

// Which parts of the canvas a new frame repaints, from its draw records and
// those of the frame painted last (DrawRecords): where a record moved,
// appeared, went, changed its colour, fill or text, or changed places in the
// drawing order, merged into at most kMaxRects rectangles. Everything else on
// the canvas is already right. Each rectangle is then painted afresh with
// every record that touches it, so the pixels are those of a whole repaint.
class RepaintPlan {
 public:
  // Each rectangle costs a clip and a pass over the records.
  static constexpr size_t kMaxRects = 8;
  // Past this share of the screen a whole repaint is as cheap.
  static constexpr double kWholeShare = 0.6;

  struct Result {
    bool whole = false;
    std::vector<DeviceRect> rects;  // empty and not whole: nothing changed
  };

  // `records` hold `floats` floats each; `bounds` has one rectangle a record.
  static Result Plan(const std::vector<float>& oldRecords, const std::vector<DeviceRect>& oldBounds,
                     const std::vector<float>& records, const std::vector<DeviceRect>& bounds, size_t floats,
                     const DeviceRect& screen);

  // Joins overlapping rectangles, then the pairs whose union adds the least
  // area, until at most `limit` are left, none overlapping.
  static void Merge(std::vector<DeviceRect>& rects, size_t limit);
};

}  // namespace snack
