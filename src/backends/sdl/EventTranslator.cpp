#include "backends/sdl/EventTranslator.h"

namespace snack {

void EventTranslator::Push(InputEventType type, Vec2 screen, int pointer) { pending_.Push(type, screen, pointer); }

std::vector<InputEvent> EventTranslator::TakeInput() { return pending_.Take(); }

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
      HandleKey(event.key, out);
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

void EventTranslator::HandleKey(const SDL_KeyboardEvent& k, WindowRequests& out) {
  SDL_Keycode key = k.keysym.sym;
  // Held down, the volume keys go on stepping; the others act once a press.
  if (key == SDLK_MINUS || key == SDLK_KP_MINUS) {
    --out.volumeSteps;
    return;
  }
  if (key == SDLK_PLUS || key == SDLK_EQUALS || key == SDLK_KP_PLUS) {
    ++out.volumeSteps;
    return;
  }
  if (k.repeat) return;
  if (key == SDLK_m && !(k.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
    out.toggleMute = !out.toggleMute;
  } else if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
    Push(InputEventType::Back, {}, 0);
  } else if (key == SDLK_F11) {
    out.toggleFullscreen = true;
  } else if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT)) {
    out.toggleFullscreen = true;
  }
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
