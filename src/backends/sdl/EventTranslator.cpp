#include "backends/sdl/EventTranslator.h"

namespace snack {

void EventTranslator::Push(InputEventType type, Vec2 screen, int pointer) {
  if (type == InputEventType::PointerMove && !pending_.empty()) {
    InputEvent& last = pending_.back();
    if (last.type == InputEventType::PointerMove && last.pointerId == pointer) {
      last.screen = screen;
      return;
    }
  }
  InputEvent e;
  e.type = type;
  e.screen = screen;
  e.pointerId = pointer;
  pending_.push_back(e);
}

std::vector<InputEvent> EventTranslator::TakeInput() {
  std::vector<InputEvent> out;
  out.swap(pending_);
  return out;
}

void EventTranslator::UpdatePause(bool wasPaused, WindowRequests& out) const {
  if (Paused() != wasPaused) out.pause = Paused();
}

void EventTranslator::Handle(const SDL_Event& event, WindowRequests& out) {
  switch (event.type) {
    case SDL_QUIT:
      out.quit = true;
      break;
    case SDL_WINDOWEVENT:
      HandleWindow(event.window, out);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND: {
      bool was = Paused();
      background_ = event.type == SDL_APP_WILLENTERBACKGROUND;
      UpdatePause(was, out);
      break;
    }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      out.texturesLost = true;
      out.redraw = true;
      break;
    case SDL_KEYDOWN:
      HandleKey(event.key);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A: Push(InputEvent::Pressed(PadButton::A)); break;
        case SDL_CONTROLLER_BUTTON_B: Push(InputEvent::Pressed(PadButton::B)); break;
        case SDL_CONTROLLER_BUTTON_START: Push(InputEvent::Pressed(PadButton::Start)); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Push(InputEvent::Pressed(PadButton::DpadLeft)); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Push(InputEvent::Pressed(PadButton::DpadRight)); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: Push(InputEvent::Pressed(PadButton::DpadUp)); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Push(InputEvent::Pressed(PadButton::DpadDown)); break;
        default: break;
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      HandleStick(event.caxis);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      out.controllersAdded.push_back(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      out.controllersRemoved.push_back(event.cdevice.which);
      stick_.erase(event.cdevice.which);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) break;
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // A release without its press (the press went to another window) or a
      // second press without a release would confuse the handlers.
      if (down == mouseDown_) break;
      mouseDown_ = down;
      Push(down ? InputEventType::PointerDown : InputEventType::PointerUp,
           box_.PointToLogical(static_cast<float>(b.x), static_cast<float>(b.y)), 0);
      break;
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& m = event.motion;
      if (m.which == SDL_TOUCH_MOUSEID) break;
      Push(InputEventType::PointerMove, box_.PointToLogical(static_cast<float>(m.x), static_cast<float>(m.y)), 0);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      HandleFinger(event.tfinger);
      break;
    default:
      break;
  }
}

void EventTranslator::HandleWindow(const SDL_WindowEvent& w, WindowRequests& out) {
  bool was = Paused();
  switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
      out.quit = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      out.resized = true;
      out.redraw = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
      out.redraw = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised_ = false;
      out.redraw = true;
      break;
    default:
      break;
  }
  if (w.event == SDL_WINDOWEVENT_SHOWN) minimised_ = false;
  UpdatePause(was, out);
}

void EventTranslator::HandleKey(const SDL_KeyboardEvent& k) {
  const SDL_Keycode code = k.keysym.sym;
  const bool withCommand = (k.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0;
  std::optional<Key> key;
  // Held down, the arrows, Tab and the volume keys go on; the others act
  // once a press.
  bool repeats = false;
  switch (code) {
    case SDLK_TAB: key = (k.keysym.mod & KMOD_SHIFT) ? Key::ShiftTab : Key::Tab, repeats = true; break;
    case SDLK_LEFT: key = Key::Left, repeats = true; break;
    case SDLK_RIGHT: key = Key::Right, repeats = true; break;
    case SDLK_UP: key = Key::Up, repeats = true; break;
    case SDLK_DOWN: key = Key::Down, repeats = true; break;
    // Alt+Enter is the desktop's other fullscreen key.
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = (k.keysym.mod & KMOD_ALT) ? Key::F11 : Key::Enter; break;
    case SDLK_SPACE: key = Key::Space; break;
    case SDLK_ESCAPE: key = Key::Escape; break;
    case SDLK_m:
      if (!withCommand) key = Key::M;
      break;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: key = Key::Minus, repeats = true; break;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: key = Key::Plus, repeats = true; break;
    case SDLK_F11: key = Key::F11; break;
    case SDLK_AC_BACK:
      if (!k.repeat) Push(InputEventType::Back, {}, 0);
      return;
    default: break;
  }
  if (key && (repeats || !k.repeat)) Push(InputEvent::Pressed(*key));
}

void EventTranslator::HandleStick(const SDL_ControllerAxisEvent& a) {
  // Well over half way is a push; back under a quarter lets go.
  constexpr int kPush = 20000;
  constexpr int kRelease = 8000;
  int axis = a.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : a.axis == SDL_CONTROLLER_AXIS_LEFTY ? 1 : -1;
  if (axis < 0) return;
  int& held = stick_[a.which][static_cast<size_t>(axis)];
  const int value = a.value;
  if (held != 0 && value * held < kRelease) held = 0;
  if (held != 0 || (value < kPush && value > -kPush)) return;
  held = value > 0 ? 1 : -1;
  if (axis == 0) Push(InputEvent::Pressed(held > 0 ? PadButton::DpadRight : PadButton::DpadLeft));
  else Push(InputEvent::Pressed(held > 0 ? PadButton::DpadDown : PadButton::DpadUp));
}

int EventTranslator::FingerSlot(SDL_FingerID id) const {
  for (int i = 0; i < kMaxFingers; ++i)
    if (fingers_[i] == id) return i;
  return -1;
}

void EventTranslator::HandleFinger(const SDL_TouchFingerEvent& f) {
  Vec2 at = box_.NormalizedToLogical(f.x, f.y);
  int slot = FingerSlot(f.fingerId);
  if (f.type == SDL_FINGERDOWN) {
    if (slot >= 0) return;
    for (int i = 0; i < kMaxFingers && slot < 0; ++i)
      if (!fingers_[i]) slot = i;
    if (slot < 0) return;
    fingers_[slot] = f.fingerId;
    Push(InputEventType::PointerDown, at, slot + 1);
  } else if (slot >= 0) {
    if (f.type == SDL_FINGERUP) {
      fingers_[slot].reset();
      Push(InputEventType::PointerUp, at, slot + 1);
    } else {
      Push(InputEventType::PointerMove, at, slot + 1);
    }
  }
}

}  // namespace snack
