#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Types.h"

namespace snack {

// Back is the device's back button (a phone's); Escape on a keyboard and B on
// a gamepad are keys of their own that also count as the back key.
enum class InputEventType { PointerDown, PointerUp, PointerMove, Back, Key, Pad };

// The keys the game answers, whatever the device that has them: a keyboard
// on the desktop, a page's keys in a browser. Backends turn their own key
// codes into these.
enum class Key : int32_t { Tab, ShiftTab, Left, Right, Up, Down, Enter, Space, Escape, M, Minus, Plus, F11 };
// A game controller's buttons that the game answers.
enum class PadButton : int32_t { A, B, Start, DpadLeft, DpadRight, DpadUp, DpadDown };

// The names of keys and buttons, as the driver and recordings write them:
// "tab", "shift+tab", "left", ..., "f11"; "a", "b", "start", "dpad_left", ...
std::string_view KeyName(Key key);
std::optional<Key> KeyNamed(std::string_view name);
std::string_view PadButtonName(PadButton button);
std::optional<PadButton> PadButtonNamed(std::string_view name);
// Every name, in declaration order, for messages that list them.
std::vector<std::string_view> KeyNames();
std::vector<std::string_view> PadButtonNames();

// Pointer coordinates are logical screen pixels (origin top-left, y down);
// backends convert window pixels and touch positions before queueing.
struct InputEvent {
  InputEventType type = InputEventType::PointerMove;
  Vec2 screen;
  int pointerId = 0;             // mouse 0; touches 1 and up
  Key key = Key::Enter;          // with InputEventType::Key
  PadButton pad = PadButton::A;  // with InputEventType::Pad

  static InputEvent Pressed(Key k) {
    InputEvent e;
    e.type = InputEventType::Key;
    e.key = k;
    return e;
  }
  static InputEvent Pressed(PadButton b) {
    InputEvent e;
    e.type = InputEventType::Pad;
    e.pad = b;
    return e;
  }
  // The back key: the device's back button, Escape or a gamepad's B.
  bool IsBack() const {
    return type == InputEventType::Back || (type == InputEventType::Key && key == Key::Escape) ||
           (type == InputEventType::Pad && pad == PadButton::B);
  }
  // A key that changes a setting of the machine (sound, fullscreen) rather
  // than playing: it neither shows the keyboard focus nor stops the game
  // playing itself.
  bool IsSettingKey() const {
    return type == InputEventType::Key && (key == Key::M || key == Key::Minus || key == Key::Plus || key == Key::F11);
  }
  // A player's own move: a press, or a key or button that plays (not a
  // pointer that only moves, nor a setting key).
  bool Plays() const {
    return type == InputEventType::PointerDown || type == InputEventType::Back || type == InputEventType::Pad ||
           (type == InputEventType::Key && !IsSettingKey());
  }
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

  // Whether the back key (the device back button, Escape, a gamepad's B)
  // went down in this frame.
  bool BackPressed() const;
  bool Pressed(Key key) const;
  bool Pressed(PadButton button) const;
  // The events the current (or, between frames, the last) frame handled.
  const std::vector<InputEvent>& ThisFrame() const { return thisFrame_; }

  // Engine use: start a frame and hand over its events.
  const std::vector<InputEvent>& BeginFrame() {
    thisFrame_.clear();
    thisFrame_.swap(queued_);
    return thisFrame_;
  }

 private:
  std::vector<InputEvent> queued_;
  std::vector<InputEvent> thisFrame_;
};

}  // namespace snack
