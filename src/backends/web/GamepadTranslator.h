#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/Input.h"
#include "engine/PendingInput.h"
#include "engine/StickAsDpad.h"

namespace snack {

// The page's game controllers, read from the browser's Gamepad API on each
// animation frame (js/input.js), turned into the engine's gamepad events as
// the desktop turns SDL's: a button that goes down is one press (held, it
// does not press again), and the left stick is a d-pad (StickAsDpad). A
// controller pulled out is forgotten, so one plugged in again starts with
// every button up, and so does one the browser shows for the first time with
// a button already down (browsers show a controller only once a button of it
// is pressed, and that press counts).
class GamepadTranslator {
 public:
  // Controller `pad` (the browser's index) as it stands now: bit N of
  // `buttons` is PadButton N held down; `x` and `y` its left stick, -1 to 1,
  // right and down positive.
  void Read(int pad, uint32_t buttons, float x, float y);
  void Forget(int pad);
  // The presses gathered since the last call, oldest first.
  std::vector<InputEvent> Take();

 private:
  static constexpr PadButton kButtons[] = {PadButton::A,        PadButton::B,         PadButton::Start,
                                           PadButton::DpadLeft, PadButton::DpadRight, PadButton::DpadUp,
                                           PadButton::DpadDown};

  struct Pad {
    uint32_t buttons = 0;
    StickAsDpad stick;
  };
  std::map<int, Pad> pads_;
  PendingInput pending_;
};

}  // namespace snack
