#include "engine/PendingInput.h"

namespace snack {

void PendingInput::Push(InputEventType type, Vec2 screen, int pointer) {
  if (type == InputEventType::PointerMove && !events_.empty()) {
    InputEvent& last = events_.back();
    if (last.type == InputEventType::PointerMove && last.pointerId == pointer) {
      last.screen = screen;
      return;
    }
  }
  InputEvent e;
  e.type = type;
  e.screen = screen;
  e.pointerId = pointer;
  events_.push_back(e);
}

std::vector<InputEvent> PendingInput::Take() {
  std::vector<InputEvent> out;
  out.swap(events_);
  return out;
}

}  // namespace snack
