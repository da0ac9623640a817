#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "backends/sdl/Letterbox.h"
#include "engine/Input.h"
#include "engine/PendingInput.h"
#include "engine/StickAsDpad.h"

namespace snack {

// What the window asked of the backend while its events were read.
struct WindowRequests {
  bool quit = false;
  bool resized = false;
  // The window's pixels were lost (uncovered, shown again): draw the frame again.
  bool redraw = false;
  // The renderer lost its textures and they must be made again.
  bool texturesLost = false;
  // Set when the game went to the background (true) or came back (false).
  std::optional<bool> pause;
  // Game controllers plugged in (SDL's device indices) and pulled out (their
  // instance ids) since the last poll.
  std::vector<int> controllersAdded;
  std::vector<SDL_JoystickID> controllersRemoved;
};

// Turns SDL's events into the engine's: the mouse and every finger become
// pointers in logical screen pixels (the mouse is pointer 0, fingers 1 and
// up, as the engine expects); the Android back key becomes the back key; the
// keys the game answers (arrows, Tab, Enter, Space, Escape, M, - and +, F11,
// Alt+Enter as F11) and a game controller's buttons (A, B, Start, the d-pad,
// and the left stick as a d-pad) become key and gamepad events; window
// events become requests to the backend. Mouse events SDL makes up from
// touches are dropped, so one physical press is one press.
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
  void Push(const InputEvent& e) { pending_.Push(e); }
  void UpdatePause(bool wasPaused, WindowRequests& out) const;
  void HandleWindow(const SDL_WindowEvent& w, WindowRequests& out);
  void HandleKey(const SDL_KeyboardEvent& k);
  void HandleStick(const SDL_ControllerAxisEvent& a);
  void HandleFinger(const SDL_TouchFingerEvent& f);
  int FingerSlot(SDL_FingerID id) const;

  Letterbox box_;
  PendingInput pending_;
  bool mouseDown_ = false;
  // fingers_[i] is the SDL finger held as pointer i + 1.
  std::array<std::optional<SDL_FingerID>, kMaxFingers> fingers_{};
  // Per controller, its left stick as a d-pad.
  std::map<SDL_JoystickID, StickAsDpad> stick_;
  bool focused_ = true;
  bool minimised_ = false;
  bool background_ = false;
};

}  // namespace snack
