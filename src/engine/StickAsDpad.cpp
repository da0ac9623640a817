#include "engine/StickAsDpad.h"

namespace snack {

std::optional<PadButton> StickAsDpad::Move(Axis axis, float value) {
  int& held = held_[axis == Axis::X ? 0 : 1];
  if (held != 0 && value * static_cast<float>(held) < kRelease) held = 0;
  if (held != 0 || (value < kPush && value > -kPush)) return std::nullopt;
  held = value > 0 ? 1 : -1;
  if (axis == Axis::X) return held > 0 ? PadButton::DpadRight : PadButton::DpadLeft;
  return held > 0 ? PadButton::DpadDown : PadButton::DpadUp;
}

}  // namespace snack
