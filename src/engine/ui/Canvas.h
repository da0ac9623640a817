#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace snack {

// Groups the UI pictures and labels below it. A screen-space canvas is laid
// out on the logical screen (world (0, 0) at its centre), is not moved by the
// camera and is drawn over every world-space sprite; canvases are drawn in
// sortingOrder. A disabled canvas hides what it holds.
class Canvas : public Component {
 public:
  static void Describe(TypeBuilder<Canvas>& b);

  int32_t sortingOrder = 0;
  bool screenSpace = true;
};

}  // namespace snack
