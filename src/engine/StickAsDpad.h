#pragma once

#include <array>
#include <optional>

#include "engine/Input.h"

namespace snack {

// A game controller's left stick played as its d-pad, on the desktop and in
// a browser alike. Pushed well over half way along an axis it presses the
// d-pad's button that way once; that axis presses again only after it came
// back under a quarter, or when it is thrown straight over to the other side.
// So a stick held over does not repeat, and one resting a little off the
// middle presses nothing.
class StickAsDpad {
 public:
  enum class Axis { X, Y };
  // Where an axis stands, as a fraction of its throw: -1 (left, up) to 1
  // (right, down). A push is 20000 of SDL's 32767, a let-go under 8000.
  static constexpr float kPush = 20000.0f / 32767.0f;
  static constexpr float kRelease = 8000.0f / 32767.0f;

  // The axis moved to `value`: the d-pad button it presses, if any.
  std::optional<PadButton> Move(Axis axis, float value);

 private:
  // The way each axis is held (-1, 0, 1).
  std::array<int, 2> held_{};
};

}  // namespace snack
