#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/Input.h"
#include "engine/PendingInput.h"

namespace snack {

// Turns the page's pointer events into the engine's, numbered as on the
// desktop: the mouse and a pen are pointer 0 (only the main button presses),
// each finger on a touch screen is pointer 1 and up, the lowest free number
// first. A press cut off by the browser (pointercancel) ends as a release,
// so no control stays held. Moves of one pointer with nothing in between are
// merged into the last.
class PointerTranslator {
 public:
  enum class Kind { Down = 0, Up = 1, Move = 2, Cancel = 3 };
  enum class Device { Mouse = 0, Touch = 1, Pen = 2 };
  // Fingers beyond this many at once are ignored.
  static constexpr int kMaxFingers = 10;

  // `id` is the browser's pointerId; `at` is in logical screen pixels.
  void Handle(Kind kind, Device device, int id, Vec2 at);
  // The events gathered since the last call, oldest first.
  std::vector<InputEvent> Take();

 private:
  int FingerSlot(int id) const;

  PendingInput pending_;
  bool mouseDown_ = false;
  // fingers_[i] is the browser's pointer held as pointer i + 1.
  std::array<std::optional<int>, kMaxFingers> fingers_{};
};

}  // namespace snack
