#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "backends/sdl/Letterbox.h"
#include "engine/Input.h"
#include "engine/PendingInput.h"

namespace snack {

// What the window asked of the backend while its events were read.
struct WindowRequests {
  bool quit = false;
  bool toggleFullscreen = false;
  bool resized = false;
  // The window's pixels were lost (uncovered, shown again): draw the frame again.
  bool redraw = false;
  // The renderer lost its textures and they must be made again.
  bool texturesLost = false;
  // Set when the game went to the background (true) or came back (false).
  std::optional<bool> pause;
  // M was pressed (an odd number of times).
  bool toggleMute = false;
  // Presses of + less presses of -.
  int volumeSteps = 0;
};

// Turns SDL's events into the engine's: the mouse and every finger become
// pointers in logical screen pixels (the mouse is pointer 0, fingers 1 and
// up, as the engine expects), Escape and the Android back key become the back
// key, and window events and the window's own keys (fullscreen, mute, volume)
// become requests to the backend. Mouse events SDL
// makes up from touches are dropped, so one physical press is one press.
class EventTranslator {
 public:
  // Fingers beyond this many at once are ignored.
  static constexpr int kMaxFingers = 10;

  void SetLetterbox(const Letterbox& box) { box_ = box; }
  const Letterbox& letterbox() const { return box_; }

  void Handle(const SDL_Event& event, WindowRequests& out);
  // The pointer and key events gathered since the last call, oldest first.
  // Moves of one pointer with nothing in between are merged into the last.
  std::vector<InputEvent> TakeInput();

  bool Paused() const { return !focused_ || minimised_ || background_; }

 private:
  void Push(InputEventType type, Vec2 screen, int pointer);
  void UpdatePause(bool wasPaused, WindowRequests& out) const;
  void HandleWindow(const SDL_WindowEvent& w, WindowRequests& out);
  void HandleKey(const SDL_KeyboardEvent& k, WindowRequests& out);
  void HandleFinger(const SDL_TouchFingerEvent& f);
  int FingerSlot(SDL_FingerID id) const;

  Letterbox box_;
  PendingInput pending_;
  bool mouseDown_ = false;
  // fingers_[i] is the SDL finger held as pointer i + 1.
  std::array<std::optional<SDL_FingerID>, kMaxFingers> fingers_{};
  bool focused_ = true;
  bool minimised_ = false;
  bool background_ = false;
};

}  // namespace snack
