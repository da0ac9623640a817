#include "backends/sdl/EventTranslator.h"

#include <utility>

namespace snack {

namespace {

struct KeyOf {
  SDL_Keycode code;
  Key key;
  bool repeats;  // held down, it goes on (the arrows, Tab and the volume keys); the others act once a press
};

constexpr KeyOf kKeys[] = {
    {SDLK_TAB, Key::Tab, true},         {SDLK_LEFT, Key::Left, true},
    {SDLK_RIGHT, Key::Right, true},     {SDLK_UP, Key::Up, true},
    {SDLK_DOWN, Key::Down, true},       {SDLK_RETURN, Key::Enter, false},
    {SDLK_KP_ENTER, Key::Enter, false}, {SDLK_SPACE, Key::Space, false},
    {SDLK_ESCAPE, Key::Escape, false},  {SDLK_m, Key::M, false},
    {SDLK_MINUS, Key::Minus, true},     {SDLK_KP_MINUS, Key::Minus, true},
    {SDLK_PLUS, Key::Plus, true},       {SDLK_EQUALS, Key::Plus, true},
    {SDLK_KP_PLUS, Key::Plus, true},    {SDLK_F11, Key::F11, false},
};

constexpr std::pair<SDL_GameControllerButton, PadButton> kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
};

}  // namespace

void EventTranslator::Push(InputEventType type, Vec2 screen, int pointer) { pending_.Push(type, screen, pointer); }

std::vector<InputEvent> EventTranslator::TakeInput() { return pending_.Take(); }

void EventTranslator::UpdatePause(bool wasPaused, WindowRequests& out) const {
  // Being minimised after losing focus asks for no second pause, and regaining focus while still
  // minimised does not resume. When several changes share one WindowRequests, the last one stands.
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
      for (auto [button, pad] : kPadButtons)
        if (event.cbutton.button == button) Push(InputEvent::Pressed(pad));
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
  // Read before the switch changes the flags, so that UpdatePause can compare the two states.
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
  // Shown shares its case with exposed, but being exposed alone must not end the minimised state.
  if (w.event == SDL_WINDOWEVENT_SHOWN) minimised_ = false;
  UpdatePause(was, out);
}

void EventTranslator::HandleKey(const SDL_KeyboardEvent& k) {
  const SDL_Keycode code = k.keysym.sym;
  if (code == SDLK_AC_BACK) {
    if (!k.repeat) Push(InputEventType::Back, {}, 0);
    return;
  }
  for (const KeyOf& entry : kKeys) {
    if (entry.code != code) continue;
    if (k.repeat && !entry.repeats) return;
    Key key = entry.key;
    // Shift+Tab goes back; Alt+Enter is the desktop's other fullscreen key; M
    // with a command key is another program's.
    if (key == Key::Tab && (k.keysym.mod & KMOD_SHIFT)) key = Key::ShiftTab;
    if (key == Key::Enter && (k.keysym.mod & KMOD_ALT)) key = Key::F11;
    if (key == Key::M && (k.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) return;
    Push(InputEvent::Pressed(key));
    return;
  }
}

void EventTranslator::HandleStick(const SDL_ControllerAxisEvent& a) {
  if (a.axis != SDL_CONTROLLER_AXIS_LEFTX && a.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  const auto axis = a.axis == SDL_CONTROLLER_AXIS_LEFTX ? StickAsDpad::Axis::X : StickAsDpad::Axis::Y;
  if (std::optional<PadButton> pressed = stick_[a.which].Move(axis, static_cast<float>(a.value) / 32767.0f))
    Push(InputEvent::Pressed(*pressed));
}

// An empty slot matches no id, because an optional without a value is unequal to any value.
int EventTranslator::FingerSlot(SDL_FingerID id) const {
  for (int i = 0; i < kMaxFingers; ++i)
    if (fingers_[i] == id) return i;
  return -1;
}

// A finger keeps its slot from press to release, so its pointer number holds while others lift. If
// pointer 1 lifts while pointer 2 stays down, the next finger takes the lowest free slot and
// becomes pointer 1.
void EventTranslator::HandleFinger(const SDL_TouchFingerEvent& f) {
  Vec2 at = box_.NormalizedToLogical(f.x, f.y);
  int slot = FingerSlot(f.fingerId);
  if (f.type == SDL_FINGERDOWN) {
    if (slot >= 0) return;
    for (int i = 0; i < kMaxFingers && slot < 0; ++i)
      if (!fingers_[i]) slot = i;
    // With no slot taken, this finger's later moves and its release find none either and are
    // dropped as well.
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
