#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/sdl/EventTranslator.h"

namespace snack {
namespace {

// The default `which` of 0 stands for a real mouse; SDL_TOUCH_MOUSEID marks mouse events that SDL
// makes up from touches.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMove(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse's window
// coordinates.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A non-zero `repeat` marks a key event that comes from holding the key down.
SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class EventTranslatorTest : public ::testing::Test {
 protected:
  // A 2000x720 window: 360-pixel bars left and right of the screen.
  void SetUp() override { events.SetLetterbox(Letterbox(2000, 720, 2000, 720)); }

  // Handles the whole list with one WindowRequests, as a single poll would, so requests in one
  // list add up and each new Feed starts from none. Input is not returned here: it stays queued
  // until the test calls TakeInput.
  WindowRequests Feed(std::initializer_list<SDL_Event> list) {
    WindowRequests out;
    for (const SDL_Event& e : list) events.Handle(e, out);
    return out;
  }

  EventTranslator events;
};

TEST_F(EventTranslatorTest, MousePressAndReleaseArePointerZeroInLogicalPixels) {
  // The view is 1280 wide at scale 1 behind a 360-pixel bar, so only x shifts: 1000 becomes 640,
  // 1100 becomes 740 and 1200 becomes 840.
  Feed({MouseButton(true, 1000, 360), MouseMove(1100, 300), MouseButton(false, 1200, 100)});
  auto input = events.TakeInput();
  ASSERT_EQ(input.size(), 3u);
  EXPECT_EQ(input[0].type, InputEventType::PointerDown);
  EXPECT_EQ(input[0].screen, Vec2(640, 360));
  EXPECT_EQ(input[1].type, InputEventType::PointerMove);
  EXPECT_EQ(input[1].screen, Vec2(740, 300));
  EXPECT_EQ(input[2].type, InputEventType::PointerUp);
  EXPECT_EQ(input[2].screen, Vec2(840, 100));
  for (const auto& e : input) EXPECT_EQ(e.pointerId, 0);
  EXPECT_TRUE(events.TakeInput().empty()) << "taking empties the queue";
}

TEST_F(EventTranslatorTest, MouseEventsMadeUpFromTouchesAndOtherButtonsAreDropped) {
  // The touch itself arrives as a finger event, so passing on its made-up mouse twin would report
  // one touch as two pointers.
  Feed({MouseButton(true, 1000, 360, SDL_TOUCH_MOUSEID), MouseMove(10, 10, SDL_TOUCH_MOUSEID),
        MouseButton(true, 1000, 360, 0, SDL_BUTTON_RIGHT), MouseButton(false, 1000, 360, 0, SDL_BUTTON_RIGHT)});
  EXPECT_TRUE(events.TakeInput().empty());
}

TEST_F(EventTranslatorTest, UnpairedMouseButtonsAreDropped) {
  // A release whose press went elsewhere, then a doubled press.
  Feed({MouseButton(false, 1000, 360), MouseButton(true, 1000, 360), MouseButton(true, 1000, 360)});
  auto input = events.TakeInput();
  // Just the first press survives: the release had no press before it, and the second press finds
  // the button already down.
  ASSERT_EQ(input.size(), 1u);
  EXPECT_EQ(input[0].type, InputEventType::PointerDown);
}

TEST_F(EventTranslatorTest, FingersArePointersFromOneAndFreeTheirSlot) {
  // Finger 77 takes pointer 1 and finger 99 pointer 2. Lifting 77 frees pointer 1, which finger 55
  // then gets. In x, 0.5 of 2000 is 1000, or 640 behind the bar; 0.1 is 200, which lies on the bar
  // and clamps to 0.
  Feed({Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 99, 0.1f, 0.0f),
        Finger(SDL_FINGERMOTION, 77, 0.6f, 0.5f), Finger(SDL_FINGERUP, 77, 0.6f, 0.5f),
        Finger(SDL_FINGERDOWN, 55, 0.5f, 1.0f)});
  auto input = events.TakeInput();
  ASSERT_EQ(input.size(), 5u);
  EXPECT_EQ(input[0].pointerId, 1);
  EXPECT_EQ(input[0].screen, Vec2(640, 360));
  EXPECT_EQ(input[1].pointerId, 2);
  EXPECT_EQ(input[1].screen.x, 0) << "a touch on the bar lands on the screen's edge";
  EXPECT_EQ(input[2].type, InputEventType::PointerMove);
  EXPECT_EQ(input[3].type, InputEventType::PointerUp);
  EXPECT_EQ(input[3].pointerId, 1);
  // The freed slot is reused by the next finger.
  EXPECT_EQ(input[4].type, InputEventType::PointerDown);
  EXPECT_EQ(input[4].pointerId, 1);
  // A touch at the very bottom (y = 1.0) must stay strictly below the height, so that it still
  // counts as a point on the screen.
  EXPECT_LT(input[4].screen.y, kLogicalHeight);
}

TEST_F(EventTranslatorTest, MouseAndTouchAtOnceStayApart) {
  // Finger 5 is still down when the mouse button goes up, so the release must end pointer 0 alone.
  // Finger 6 never went down and so has no pointer to move or release.
  Feed({MouseButton(true, 1000, 360), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), MouseButton(false, 1000, 360),
        Finger(SDL_FINGERUP, 5, 0.5f, 0.5f), Finger(SDL_FINGERUP, 6, 0.5f, 0.5f),
        Finger(SDL_FINGERMOTION, 6, 0.5f, 0.5f)});
  auto input = events.TakeInput();
  ASSERT_EQ(input.size(), 4u) << "an unknown finger's release and motion are dropped";
  EXPECT_EQ(input[0].pointerId, 0);
  EXPECT_EQ(input[1].pointerId, 1);
  EXPECT_EQ(input[2].pointerId, 0);
  EXPECT_EQ(input[2].type, InputEventType::PointerUp);
  EXPECT_EQ(input[3].pointerId, 1);
  EXPECT_EQ(input[3].type, InputEventType::PointerUp);
}

TEST_F(EventTranslatorTest, MovesOfOnePointerMergeUntilSomethingElseHappens) {
  // The first three moves merge into one at 600 - 360 = 240. The press and the finger each end a
  // run of moves, so the moves to 700 and 800 stay separate, which makes five events: move, press,
  // move, finger, move.
  Feed({MouseMove(400, 10), MouseMove(500, 20), MouseMove(600, 30), MouseButton(true, 600, 30), MouseMove(700, 40),
        Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), MouseMove(800, 50)});
  auto input = events.TakeInput();
  ASSERT_EQ(input.size(), 5u);
  EXPECT_EQ(input[0].type, InputEventType::PointerMove);
  EXPECT_EQ(input[0].screen, Vec2(240, 30)) << "the last of the merged moves";
  EXPECT_EQ(input[1].type, InputEventType::PointerDown);
  EXPECT_EQ(input[4].screen, Vec2(440, 50));
}

TEST_F(EventTranslatorTest, FingersBeyondTheLimitAreIgnored) {
  // No finger is lifted, so the slots run out and the last three touches find none free.
  for (int i = 0; i < EventTranslator::kMaxFingers + 3; ++i) Feed({Finger(SDL_FINGERDOWN, 100 + i, 0.5f, 0.5f)});
  auto input = events.TakeInput();
  EXPECT_EQ(input.size(), static_cast<size_t>(EventTranslator::kMaxFingers));
  // Pointer 0 belongs to the mouse, so the last finger accepted has the limit itself as its id.
  EXPECT_EQ(input.back().pointerId, EventTranslator::kMaxFingers);
}

// The engine's events as one line each: "key:tab", "pad:a", "back".
std::vector<std::string> Named(const std::vector<InputEvent>& input) {
  std::vector<std::string> out;
  for (const InputEvent& e : input) {
    if (e.type == InputEventType::Key)
      out.push_back("key:" + std::string(KeyName(e.key)));
    else if (e.type == InputEventType::Pad)
      out.push_back("pad:" + std::string(PadButtonName(e.pad)));
    else if (e.type == InputEventType::Back)
      out.push_back("back");
    else
      out.push_back("pointer");
  }
  return out;
}

struct KeyCase {
  const char* name;
  SDL_Keycode key;
  Uint16 mod;
  Uint8 repeat;
  const char* event;  // what the engine gets; "" for nothing
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class EventTranslatorKeys : public EventTranslatorTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EventTranslatorKeys, BecomeTheEnginesKeys) {
  const KeyCase& c = GetParam();
  WindowRequests out = Feed({Key(c.key, c.mod, c.repeat)});
  std::vector<std::string> expected;
  if (*c.event) expected.push_back(c.event);
  EXPECT_EQ(Named(events.TakeInput()), expected);
  EXPECT_FALSE(out.quit || out.resized || out.redraw || out.pause) << "a key asks nothing of the window";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EventTranslatorKeys,
    ::testing::Values(
        KeyCase{"escape", SDLK_ESCAPE, KMOD_NONE, 0, "key:escape"},
        KeyCase{"android_back", SDLK_AC_BACK, KMOD_NONE, 0, "back"},
        KeyCase{"held_escape_repeats", SDLK_ESCAPE, KMOD_NONE, 1, ""},
        KeyCase{"tab", SDLK_TAB, KMOD_NONE, 0, "key:tab"},
        KeyCase{"shift_tab", SDLK_TAB, KMOD_RSHIFT, 0, "key:shift+tab"},
        KeyCase{"held_tab_goes_on", SDLK_TAB, KMOD_NONE, 1, "key:tab"},
        KeyCase{"left", SDLK_LEFT, KMOD_NONE, 0, "key:left"}, KeyCase{"right", SDLK_RIGHT, KMOD_NONE, 0, "key:right"},
        KeyCase{"up", SDLK_UP, KMOD_NONE, 0, "key:up"},
        KeyCase{"held_down_goes_on", SDLK_DOWN, KMOD_NONE, 1, "key:down"},
        KeyCase{"enter", SDLK_RETURN, KMOD_NONE, 0, "key:enter"},
        KeyCase{"keypad_enter", SDLK_KP_ENTER, KMOD_NONE, 0, "key:enter"},
        KeyCase{"held_enter_presses_once", SDLK_RETURN, KMOD_NONE, 1, ""},
        KeyCase{"space", SDLK_SPACE, KMOD_NONE, 0, "key:space"}, KeyCase{"f11", SDLK_F11, KMOD_NONE, 0, "key:f11"},
        KeyCase{"held_f11_repeats", SDLK_F11, KMOD_NONE, 1, ""},
        KeyCase{"alt_enter", SDLK_RETURN, KMOD_LALT, 0, "key:f11"},
        KeyCase{"alt_keypad_enter", SDLK_KP_ENTER, KMOD_RALT, 0, "key:f11"},
        KeyCase{"m", SDLK_m, KMOD_NONE, 0, "key:m"}, KeyCase{"shift_m", SDLK_m, KMOD_LSHIFT, 0, "key:m"},
        KeyCase{"held_m_repeats", SDLK_m, KMOD_NONE, 1, ""}, KeyCase{"ctrl_m", SDLK_m, KMOD_LCTRL, 0, ""},
        KeyCase{"alt_m", SDLK_m, KMOD_RALT, 0, ""}, KeyCase{"minus", SDLK_MINUS, KMOD_NONE, 0, "key:minus"},
        KeyCase{"keypad_minus", SDLK_KP_MINUS, KMOD_NONE, 0, "key:minus"},
        KeyCase{"held_minus_goes_on", SDLK_MINUS, KMOD_NONE, 1, "key:minus"},
        KeyCase{"plus", SDLK_PLUS, KMOD_NONE, 0, "key:plus"},
        KeyCase{"equals_under_plus", SDLK_EQUALS, KMOD_LSHIFT, 0, "key:plus"},
        KeyCase{"keypad_plus", SDLK_KP_PLUS, KMOD_NONE, 0, "key:plus"}, KeyCase{"letter", SDLK_a, KMOD_NONE, 0, ""}),
    [](const auto& info) { return info.param.name; });

SDL_Event PadButtonEvent(Uint8 button, SDL_JoystickID which = 3) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.which = which;
  e.cbutton.button = button;
  e.cbutton.state = SDL_PRESSED;
  return e;
}

SDL_Event Stick(Uint8 axis, Sint16 value, SDL_JoystickID which = 3) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = which;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

TEST_F(EventTranslatorTest, ControllerButtonsAndTheLeftStickBecomeGamepadEvents) {
  Feed({PadButtonEvent(SDL_CONTROLLER_BUTTON_A), PadButtonEvent(SDL_CONTROLLER_BUTTON_B),
        PadButtonEvent(SDL_CONTROLLER_BUTTON_START), PadButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
        PadButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), PadButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_UP),
        PadButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_DOWN), PadButtonEvent(SDL_CONTROLLER_BUTTON_Y)});
  EXPECT_EQ(Named(events.TakeInput()), (std::vector<std::string>{"pad:a", "pad:b", "pad:start", "pad:dpad_left",
                                                                 "pad:dpad_right", "pad:dpad_up", "pad:dpad_down"}));
  // A push of the stick is one press until it comes back to the middle;
  // the other stick and the triggers are not the d-pad.
  Feed({Stick(SDL_CONTROLLER_AXIS_LEFTX, 30000), Stick(SDL_CONTROLLER_AXIS_LEFTX, 32000),
        Stick(SDL_CONTROLLER_AXIS_LEFTX, 12000), Stick(SDL_CONTROLLER_AXIS_LEFTX, 2000),
        Stick(SDL_CONTROLLER_AXIS_LEFTX, 25000), Stick(SDL_CONTROLLER_AXIS_LEFTY, -21000),
        Stick(SDL_CONTROLLER_AXIS_LEFTY, -32768), Stick(SDL_CONTROLLER_AXIS_RIGHTX, 32000),
        Stick(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32000)});
  EXPECT_EQ(Named(events.TakeInput()), (std::vector<std::string>{"pad:dpad_right", "pad:dpad_right", "pad:dpad_up"}));
  // Thrown from one side to the other, it is a press the other way; a
  // second controller's stick is its own.
  Feed({Stick(SDL_CONTROLLER_AXIS_LEFTX, -30000), Stick(SDL_CONTROLLER_AXIS_LEFTX, 30000, 4)});
  EXPECT_EQ(Named(events.TakeInput()), (std::vector<std::string>{"pad:dpad_left", "pad:dpad_right"}));
}

TEST_F(EventTranslatorTest, ControllersPluggedInAndOutAreRequests) {
  SDL_Event added{};
  added.type = SDL_CONTROLLERDEVICEADDED;
  added.cdevice.which = 2;
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 7;
  WindowRequests out = Feed({added, removed});
  EXPECT_EQ(out.controllersAdded, std::vector<int>{2});
  EXPECT_EQ(out.controllersRemoved, std::vector<SDL_JoystickID>{7});
  EXPECT_TRUE(events.TakeInput().empty());
}

TEST_F(EventTranslatorTest, FocusAndMinimisingPauseOnceAndResumeOnce) {
  // `pause` is optional: empty means no change, otherwise it holds the new state. That is why the
  // tests first assert that it is present and then look at its value.
  EXPECT_FALSE(Feed({Window(SDL_WINDOWEVENT_FOCUS_GAINED)}).pause) << "already running";
  WindowRequests lost = Feed({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
  ASSERT_TRUE(lost.pause);
  EXPECT_TRUE(*lost.pause);
  EXPECT_FALSE(Feed({Window(SDL_WINDOWEVENT_MINIMIZED)}).pause) << "already paused";
  // Losing focus and being minimised both hold the pause. Restoring clears one of them, so nothing
  // is reported until the focus returns as well.
  EXPECT_FALSE(Feed({Window(SDL_WINDOWEVENT_RESTORED)}).pause) << "still without focus";
  WindowRequests back = Feed({Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
  ASSERT_TRUE(back.pause);
  EXPECT_FALSE(*back.pause);
  // Minimising alone pauses too; a loss and regain within one poll cancel out.
  WindowRequests min = Feed({Window(SDL_WINDOWEVENT_MINIMIZED)});
  ASSERT_TRUE(min.pause);
  EXPECT_TRUE(*min.pause);
  EXPECT_TRUE(events.Paused());
  WindowRequests restored = Feed({Window(SDL_WINDOWEVENT_RESTORED)});
  ASSERT_TRUE(restored.pause);
  EXPECT_FALSE(*restored.pause);
  EXPECT_TRUE(restored.redraw);
}

TEST_F(EventTranslatorTest, WindowRequests) {
  EXPECT_TRUE(Feed({Window(SDL_WINDOWEVENT_CLOSE)}).quit);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(Feed({quit}).quit);
  WindowRequests resized = Feed({Window(SDL_WINDOWEVENT_SIZE_CHANGED)});
  EXPECT_TRUE(resized.resized);
  EXPECT_TRUE(resized.redraw);
  EXPECT_TRUE(Feed({Window(SDL_WINDOWEVENT_EXPOSED)}).redraw);
  SDL_Event reset{};
  reset.type = SDL_RENDER_TARGETS_RESET;
  EXPECT_TRUE(Feed({reset}).texturesLost);
  WindowRequests nothing = Feed({Window(SDL_WINDOWEVENT_MOVED)});
  EXPECT_FALSE(nothing.quit || nothing.resized || nothing.redraw || nothing.pause);
}

}  // namespace
}  // namespace snack
