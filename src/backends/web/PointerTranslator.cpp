#include "backends/web/PointerTranslator.h"

namespace snack {

std::vector<InputEvent> PointerTranslator::Take() { return pending_.Take(); }

int PointerTranslator::FingerSlot(int id) const {
  for (int i = 0; i < kMaxFingers; ++i)
    if (fingers_[i] == id) return i;
  return -1;
}

void PointerTranslator::Handle(Kind kind, Device device, int id, Vec2 at) {
  if (device != Device::Touch) {
    if (kind == Kind::Move) {
      pending_.Push(InputEventType::PointerMove, at, 0);
      return;
    }
    bool down = kind == Kind::Down;
    // A release without its press (pressed outside the page) or a second
    // press without a release would confuse the handlers.
    if (down == mouseDown_) return;
    mouseDown_ = down;
    pending_.Push(down ? InputEventType::PointerDown : InputEventType::PointerUp, at, 0);
    return;
  }
  int slot = FingerSlot(id);
  if (kind == Kind::Down) {
    if (slot >= 0) return;
    for (int i = 0; i < kMaxFingers && slot < 0; ++i)
      if (!fingers_[i]) slot = i;
    if (slot < 0) return;
    fingers_[slot] = id;
    pending_.Push(InputEventType::PointerDown, at, slot + 1);
    return;
  }
  if (slot < 0) return;
  if (kind == Kind::Move) {
    pending_.Push(InputEventType::PointerMove, at, slot + 1);
    return;
  }
  fingers_[slot].reset();
  pending_.Push(InputEventType::PointerUp, at, slot + 1);
}

}  // namespace snack
