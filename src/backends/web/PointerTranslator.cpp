#include "backends/web/PointerTranslator.h"

namespace snack {

void PointerTranslator::Push(InputEventType type, Vec2 at, int pointer) {
  if (type == InputEventType::PointerMove && !pending_.empty()) {
    InputEvent& last = pending_.back();
    if (last.type == InputEventType::PointerMove && last.pointerId == pointer) {
      last.screen = at;
      return;
    }
  }
  InputEvent e;
  e.type = type;
  e.screen = at;
  e.pointerId = pointer;
  pending_.push_back(e);
}

std::vector<InputEvent> PointerTranslator::Take() {
  std::vector<InputEvent> out;
  out.swap(pending_);
  return out;
}

int PointerTranslator::FingerSlot(int id) const {
  for (int i = 0; i < kMaxFingers; ++i)
    if (fingers_[i] == id) return i;
  return -1;
}

void PointerTranslator::Handle(Kind kind, Device device, int id, Vec2 at) {
  if (device != Device::Touch) {
    if (kind == Kind::Move) {
      Push(InputEventType::PointerMove, at, 0);
      return;
    }
    bool down = kind == Kind::Down;
    // A release without its press (pressed outside the page) or a second
    // press without a release would confuse the handlers.
    if (down == mouseDown_) return;
    mouseDown_ = down;
    Push(down ? InputEventType::PointerDown : InputEventType::PointerUp, at, 0);
    return;
  }
  int slot = FingerSlot(id);
  if (kind == Kind::Down) {
    if (slot >= 0) return;
    for (int i = 0; i < kMaxFingers && slot < 0; ++i)
      if (!fingers_[i]) slot = i;
    if (slot < 0) return;
    fingers_[slot] = id;
    Push(InputEventType::PointerDown, at, slot + 1);
    return;
  }
  if (slot < 0) return;
  if (kind == Kind::Move) {
    Push(InputEventType::PointerMove, at, slot + 1);
    return;
  }
  fingers_[slot].reset();
  Push(InputEventType::PointerUp, at, slot + 1);
}

}  // namespace snack
