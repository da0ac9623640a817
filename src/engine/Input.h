#pragma once

#include <vector>

#include "engine/Types.h"

namespace snack {

enum class InputEventType { PointerDown, PointerUp, PointerMove, Back };

// Pointer coordinates are logical screen pixels (origin top-left, y down);
// backends convert window pixels and touch positions before queueing.
struct InputEvent {
  InputEventType type = InputEventType::PointerMove;
  Vec2 screen;
  int pointerId = 0;  // mouse 0; touches 1 and up
};

// What a component receives with a pointer callback.
struct PointerEvent {
  Vec2 screen;  // logical screen pixels, y down
  Vec2 world;   // world units through the main camera, y up
  Vec2 delta;   // movement since the last event (drags), screen pixels
  int pointerId = 0;
};

class Input {
 public:
  // Backends and the driver queue events; the next frame handles them.
  void Push(const InputEvent& e) { queued_.push_back(e); }

  // What is queued for the next frame, and a replacement for it (a replay
  // puts the recorded events in place of the live ones).
  const std::vector<InputEvent>& Queued() const { return queued_; }
  void ReplaceQueued(std::vector<InputEvent> events) { queued_ = std::move(events); }

  // Whether the back key (Escape, the device back button) went down in this frame.
  bool BackPressed() const { return backThisFrame_; }

  // Engine use: start a frame and hand over its events.
  std::vector<InputEvent> BeginFrame() {
    std::vector<InputEvent> events;
    events.swap(queued_);
    backThisFrame_ = false;
    for (const auto& e : events)
      if (e.type == InputEventType::Back) backThisFrame_ = true;
    return events;
  }

 private:
  std::vector<InputEvent> queued_;
  bool backThisFrame_ = false;
};

}  // namespace snack
