#include <gtest/gtest.h>

#include <string>

#include "SdlFixture.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/PlayerSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"

namespace snack {
namespace {

// Counts the presses of the button it sits on.
class Presses : public Component {
 public:
  static void Describe(TypeBuilder<Presses>& b) {
    b.Base<Component>();
    b.Method("Count", [](Presses& p) { ++p.count; });
  }
  int count = 0;
};

// Real SDL events, pushed onto SDL's queue as the keyboard and a game
// controller put them there, through the backend into the engine's frame.
class SdlKeysTest : public test::SdlFixture {
 protected:
  void SetUp() override {
    SdlFixture::SetUp();
    engine->registry.Register<Presses>("Presses");
  }

  // Two buttons side by side on a canvas.
  void Scene() {
    SceneObject* canvas = engine->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (auto [name, x] : {std::pair{"Left", -200.0f}, std::pair{"Right", 200.0f}}) {
      SceneObject* o = engine->CreateObject(name, canvas);
      o->localPosition = {x, 0};
      o->AddComponent<Image>()->size = {160, 80};
      auto* button = o->AddComponent<Button>();
      presses[name] = o->AddComponent<Presses>();
      button->onClick = {Listener{o, "Presses", "Count", {}}};
    }
  }

  // One turn of the desktop loop, as App::StepFrame runs it.
  void Frame() {
    ASSERT_TRUE(backend->PollEvents(*engine));
    engine->Frame(kTicksPerSecond / 60);
    backend->Present(*engine);
  }
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    Push(e);
  }
  static void PushButton(Uint8 button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = button;
    e.cbutton.state = SDL_PRESSED;
    Push(e);
  }
  std::string Focus() {
    SceneObject* f = ui::FocusedObject(*engine);
    return f ? f->name : "";
  }

  std::map<std::string, Presses*> presses;
};

TEST_F(SdlKeysTest, TheKeyboardAndAControllerMoveAndPressTheFocus) {
  ASSERT_TRUE(Open());
  Scene();
  Frame();
  PushKey(SDLK_TAB);
  Frame();
  EXPECT_EQ(Focus(), "Left");
  PushKey(SDLK_RIGHT);
  PushKey(SDLK_RETURN);
  Frame();
  EXPECT_EQ(Focus(), "Right");
  EXPECT_EQ(presses["Right"]->count, 1);
  PushButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  Frame();
  PushButton(SDL_CONTROLLER_BUTTON_A);
  PushKey(SDLK_SPACE);
  Frame();
  EXPECT_EQ(presses["Left"]->count, 2);
  PushKey(SDLK_TAB, KMOD_LSHIFT);
  Frame();
  EXPECT_EQ(Focus(), "Right");
  // Escape and B are the back key the game reads in its frame.
  PushKey(SDLK_ESCAPE);
  Frame();
  EXPECT_TRUE(engine->input.BackPressed());
  PushButton(SDL_CONTROLLER_BUTTON_B);
  Frame();
  EXPECT_TRUE(engine->input.BackPressed());
  Frame();
  EXPECT_FALSE(engine->input.BackPressed());
  // The mouse hides the focus.
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 10;
  move.motion.y = 10;
  Push(move);
  Frame();
  EXPECT_EQ(Focus(), "");
}

TEST_F(SdlKeysTest, MuteAndVolumeKeysActOnceTheirFrameHasRun) {
  ASSERT_TRUE(Open());
  PushKey(SDLK_m);
  ASSERT_TRUE(backend->PollEvents(*engine));
  EXPECT_EQ(engine->prefs.GetInt(PlayerSettings::kMutedKey), 0) << "only queued for the frame so far";
  engine->Frame(kTicksPerSecond / 60);
  backend->Present(*engine);
  EXPECT_EQ(engine->prefs.GetInt(PlayerSettings::kMutedKey), 1);
  EXPECT_EQ(backend->audio().GroupGain(SoundGroup::Effects), 0);
  backend->Present(*engine);
  EXPECT_EQ(engine->prefs.GetInt(PlayerSettings::kMutedKey), 1) << "a frame shown twice mutes once";
  PushKey(SDLK_MINUS);
  PushKey(SDLK_KP_MINUS);
  PushKey(SDLK_EQUALS, KMOD_LSHIFT);
  PushKey(SDLK_MINUS);
  Frame();
  EXPECT_EQ(engine->prefs.GetInt(PlayerSettings::kVolumeKey), 80);
  EXPECT_EQ(engine->prefs.GetInt(PlayerSettings::kMutedKey), 0) << "a volume key ends the mute";
  EXPECT_FLOAT_EQ(backend->audio().GroupGain(SoundGroup::Effects), 0.8f);
  EXPECT_FLOAT_EQ(backend->audio().GroupGain(SoundGroup::Music), 0.8f);
}

// A controller plugged in while the game runs is opened, its buttons play,
// and pulled out it is let go.
TEST_F(SdlKeysTest, AControllerPluggedInWhileTheGameRunsPlays) {
  // SDL keeps a controller's input from a window without the focus, which a
  // test's hidden window never has.
  struct BackgroundPads {
    BackgroundPads() { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"); }
    ~BackgroundPads() { SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS); }
  } backgroundPads;
  ASSERT_TRUE(Open());
  Scene();
  Frame();
  ASSERT_EQ(backend->ControllersOpen(), 0u);
  SDL_VirtualJoystickDesc pad{};
  pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  pad.naxes = SDL_CONTROLLER_AXIS_MAX;
  pad.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  pad.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  pad.name = "Test Pad";
  const int index = SDL_JoystickAttachVirtualEx(&pad);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  Frame();
  EXPECT_EQ(backend->ControllersOpen(), 1u);
  auto tap = [&](int button) {
    SDL_JoystickSetVirtualButton(stick, button, SDL_PRESSED);
    Frame();
    SDL_JoystickSetVirtualButton(stick, button, SDL_RELEASED);
    Frame();
  };
  tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(Focus(), "Left") << "the first button shows the focus";
  tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(Focus(), "Right");
  // The stick pushed left is the d-pad's left.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32000);
  Frame();
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
  Frame();
  EXPECT_EQ(Focus(), "Left");
  tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(presses["Left"]->count, 1);
  SDL_JoystickClose(stick);
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  Frame();
  EXPECT_EQ(backend->ControllersOpen(), 0u);
}

}  // namespace
}  // namespace snack
