#pragma once

#include <vector>

#include "engine/Input.h"

namespace snack {

// The input a backend gathers between frames, in the order it came. Moves of
// one pointer with nothing in between are merged into the last, so a mouse
// moved fast still costs one event a frame.
class PendingInput {
 public:
  void Push(InputEventType type, Vec2 screen, int pointer);
  // A key, a game controller's button or the back key, as it is.
  void Push(const InputEvent& e) { events_.push_back(e); }
  // The events gathered since the last call, oldest first.
  std::vector<InputEvent> Take();

 private:
  std::vector<InputEvent> events_;
};

}  // namespace snack
