#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "SdlFixture.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "support/Catalogs.h"

namespace snack {
namespace {

// Remembers every pause and resume it hears.
class PauseProbe : public Component {
 public:
  static void Describe(TypeBuilder<PauseProbe>& b) { b.Base<Component>(); }
  void OnApplicationPause(bool paused) override { heard.push_back(paused); }
  // One entry per call, in order, so a repeated pause would show up as an extra entry.
  std::vector<bool> heard;
};

// Notes the game time of each ring.
class Alarm : public Component {
 public:
  static void Describe(TypeBuilder<Alarm>& b) {
    b.Base<Component>();
    // Invoke finds the method by this string, so it has to match the name used in the idle test.
    b.Method("Ring", [](Alarm& a) { a.rungAt.push_back(a.engine().time.GameNow()); });
  }
  std::vector<Ticks> rungAt;
};

class SdlBackendTest : public test::SdlFixture {
 protected:
  void SetUp() override {
    // The base SetUp creates the engine whose registry is used next. The types must be registered
    // before a test adds them as components.
    SdlFixture::SetUp();
    engine->registry.Register<PauseProbe>("PauseProbe");
    engine->registry.Register<Alarm>("Alarm");
  }

  // The window's first events and paint, then frames until the loop waits
  // idle (at most the default 0.1 s a wait).
  void Settle() {
    for (int i = 0; i < 60; ++i) {
      LoopFrame();
      if (backend->LastWaitWasIdle()) return;
    }
    // FAIL leaves just this helper: the test is marked as failed, but its body goes on.
    FAIL() << "the loop never went idle";
  }

  // One turn of the desktop loop, as App::StepFrame runs it.
  void LoopFrame() {
    // The wait happens in here, before polling, so the events that end it are handled in the same
    // turn.
    Ticks delta = backend->NextFrameDelta();
    ASSERT_TRUE(backend->PollEvents(*engine));
    engine->Frame(delta);
    backend->Present(*engine);
  }

  // A canvas with one picture on it; returns the picture.
  Image* Scene() {
    SceneObject* canvas = engine->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* picture = engine->CreateObject("Star", canvas);
    Image* image = picture->AddComponent<Image>();
    // Inside the fixture the plain name Sprite means its lookup function, so the type has to be
    // written as snack::Sprite.
    image->sprite = snack::Sprite{Sprite("ui/star_full")};
    return image;
  }

  // A frame of fixed length that never waits, for tests in which real time plays no part.
  void Frame() {
    ASSERT_TRUE(backend->PollEvents(*engine));
    engine->Frame(kTicksPerSecond / 60);
    backend->Present(*engine);
  }

  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on an error.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

  static SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
};

TEST_F(SdlBackendTest, OpensTheTitledResizableWindowWithSoundAndBrowser) {
  ASSERT_TRUE(Open());
  EXPECT_STREQ(SDL_GetWindowTitle(backend->window()), "Snack Shift");
  EXPECT_TRUE(SDL_GetWindowFlags(backend->window()) & SDL_WINDOW_RESIZABLE);
  EXPECT_EQ(backend->RendererName(), "software");
  // The window opens at the logical size, so one logical pixel is one pixel of the window.
  EXPECT_EQ(backend->letterbox().PixelWidth(), kLogicalWidth);
  EXPECT_EQ(engine->audio(), &backend->audio());
  EXPECT_TRUE(backend->audio().IsOpen());
}

TEST_F(SdlBackendTest, TheWindowsTitleFollowsTheLanguage) {
  ASSERT_TRUE(Open());
  test::TempDir folder;
  ASSERT_TRUE(test::CompileCatalog(folder.path(), "de",
                                   test::PoHeader() + "msgid \"Snack Shift\"\nmsgstr \"Snack Schicht\"\n"));
  std::string error;
  ASSERT_TRUE(engine->translations.Load(folder.path(), "de", &error)) << error;
  Frame();
  EXPECT_STREQ(SDL_GetWindowTitle(backend->window()), "Snack Schicht");
  engine->translations.UseEnglish();
  Frame();
  EXPECT_STREQ(SDL_GetWindowTitle(backend->window()), "Snack Shift");
}

TEST_F(SdlBackendTest, AnUnchangedFrameIsNotDrawnAgain) {
  ASSERT_TRUE(Open());
  Image* star = Scene();
  Frame();
  EXPECT_EQ(backend->FramesPainted(), 1);
  // Taken after the first paint, as the baseline for the list counts below.
  int built = backend->ListsBuilt();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(backend->FramesPainted(), 1);
  EXPECT_EQ(backend->ListsBuilt(), built) << "nothing marked a change: no draw list is built";
  // A change made from outside the frame's callbacks is marked by hand.
  star->color = Color(1, 1, 1, 0.5f);
  // Setting the colour directly tells the engine nothing; without this call the new colour would
  // not be noticed.
  engine->MarkChanged();
  Frame();
  EXPECT_EQ(backend->FramesPainted(), 2);
  // Marked, but the same picture: built and compared, not drawn.
  engine->MarkChanged();
  Frame();
  EXPECT_EQ(backend->FramesPainted(), 2);
  // One list for the new colour and one for the unchanged picture, although just the first was
  // painted.
  EXPECT_EQ(backend->ListsBuilt(), built + 2);
  // A window uncovered again needs its pixels back.
  Push(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
  Frame();
  EXPECT_EQ(backend->FramesPainted(), 3);
}

// While nothing moves the loop waits instead of ticking at 60 Hz: until the
// next scheduled call, or until input comes.
TEST_F(SdlBackendTest, AnIdleLoopWakesForTheNextScheduledCall) {
  ASSERT_TRUE(Open());
  Scene();
  Alarm* alarm = engine->CreateObject("Alarm")->AddComponent<Alarm>();
  Settle();
  // Raised well above the half second to be waited, so that one long frame can carry the game
  // clock to the alarm.
  engine->time.maxDelta = kTicksPerSecond * 5;
  Ticks due = engine->time.GameNow() + SecondsToTicks(0.5);
  alarm->Invoke("Ring", 0.5f);
  uint64_t frames = engine->time.FrameCount();
  // The 5 s limit in the loop below keeps a call that never comes from hanging the test.
  auto start = std::chrono::steady_clock::now();
  while (alarm->rungAt.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) LoopFrame();
  ASSERT_EQ(alarm->rungAt.size(), 1u);
  EXPECT_GE(alarm->rungAt[0], due);
  // A little under the 500 ms asked for, to allow for timer inaccuracy. Together with the frame
  // count this shows that the time was spent waiting.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(450));
  EXPECT_LT(engine->time.FrameCount() - frames, 10u) << "half a second at 60 Hz would be 30 frames";
}

TEST_F(SdlBackendTest, AnIdleLoopWakesForInput) {
  ASSERT_TRUE(Open());
  Scene();
  Settle();
  engine->time.maxDelta = kTicksPerSecond * 30;
  // The press has to come from another thread, because this one is blocked in the wait. SDL allows
  // events to be pushed from any thread.
  std::thread presser([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 10;
    SDL_PushEvent(&down);
  });
  auto start = std::chrono::steady_clock::now();
  // A stray window event may end a wait early; the loop then waits again.
  int waits = 0;
  size_t pressed = 0;
  Ticks covered = 0;
  while (pressed == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    // Summed over all waits, since a stray event can split the waiting into several parts.
    covered += backend->NextFrameDelta();
    ++waits;
    ASSERT_TRUE(backend->PollEvents(*engine));
    // Takes the input straight from the queue instead of running an engine frame, so that the
    // press can be counted here.
    pressed = engine->input.BeginFrame().size();
  }
  auto woke = std::chrono::steady_clock::now() - start;
  presser.join();
  EXPECT_EQ(pressed, 1u);
  EXPECT_GE(woke, std::chrono::milliseconds(100)) << "it waited for the press";
  EXPECT_LT(woke, std::chrono::seconds(5)) << "the press ended the wait, not the 30 s";
  EXPECT_LE(waits, 3) << "150 ms at 60 Hz would be nine frames";
  EXPECT_GE(covered, SecondsToTicks(0.1)) << "the frames after the wait cover it";
}

TEST_F(SdlBackendTest, FocusLossAndMinimisingReachComponentsAsPause) {
  ASSERT_TRUE(Open());
  PauseProbe* probe = engine->CreateObject("Probe")->AddComponent<PauseProbe>();
  Frame();
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Frame();
  Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  Frame();
  // Both events go into one poll: restoring alone would leave the window without focus and so
  // still paused.
  Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  Frame();
  // The second reason to pause adds no second call, and the two events that end it give a single
  // resume.
  EXPECT_EQ(probe->heard, (std::vector<bool>{true, false}));
}

TEST_F(SdlBackendTest, MouseAndTouchReachTheEngineInLogicalPixels) {
  ASSERT_TRUE(Open());
  SDL_SetWindowSize(backend->window(), 640, 360);
  // Lets the backend take in the new size before the pointer events, which are converted with it.
  ASSERT_TRUE(backend->PollEvents(*engine));
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 320;
  down.button.y = 90;
  Push(down);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 3;
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.5f;
  Push(finger);
  ASSERT_TRUE(backend->PollEvents(*engine));
  auto events = engine->input.BeginFrame();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, InputEventType::PointerDown);
  // The window is half the logical size, so mouse positions double: (320, 90) becomes (640, 180).
  // The finger's fractions apply to the whole screen: 0.25 of 1280 is 320 and 0.5 of 720 is 360.
  EXPECT_EQ(events[0].screen, Vec2(640, 180));
  EXPECT_EQ(events[0].pointerId, 0);
  EXPECT_EQ(events[1].screen, Vec2(320, 360));
  EXPECT_EQ(events[1].pointerId, 1);
}

// Saving is the app's (AppCloseTest): the backend only reports the close.
TEST_F(SdlBackendTest, ClosingTheWindowIsReportedAndNothingElse) {
  ASSERT_TRUE(Open());
  engine->prefs.SetInt("TotalCoins", 1234);
  SDL_Event close = WindowEvent(SDL_WINDOWEVENT_CLOSE);
  Push(close);
  // The false return is the whole report. The engine is not told to quit, and the coins set above
  // are not written to disk.
  EXPECT_FALSE(backend->PollEvents(*engine));
  EXPECT_FALSE(engine->QuitRequested());
  EXPECT_FALSE(std::filesystem::exists(engine->config().dataDir / "prefs.txt"));
}

// M, - and + and F11 go to the player's settings, the one place the game's
// panel changes them too: the mixer and the store follow, and the note for
// the screen reaches the settings' watchers.
TEST_F(SdlBackendTest, TheSettingsKeysSetTheMixerAndTheStoreAndTellTheirNotes) {
  engine->prefs.SetInt("SoundVolume", 30);
  engine->prefs.SetInt("MusicVolume", 50);
  engine->settings.Load();
  ASSERT_TRUE(Open());
  EXPECT_FLOAT_EQ(backend->audio().GroupGain(SoundGroup::Effects), 0.3f) << "the stored volumes from the start";
  EXPECT_FLOAT_EQ(backend->audio().GroupGain(SoundGroup::Music), 0.15f);
  std::vector<std::string> lines, notes;
  engine->log.AddSink([&](LogLevel, std::string_view text) {
    if (text.starts_with("sound") || text.starts_with("fullscreen")) lines.emplace_back(text);
  });
  engine->settings.Watch([&](const PlayerSettings&, const std::string& note) {
    if (!note.empty()) notes.push_back(note);
  });
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_m;
  Push(key);
  Frame();
  EXPECT_FLOAT_EQ(backend->audio().GroupGain(SoundGroup::Effects), 0.0f);
  EXPECT_FLOAT_EQ(backend->audio().GroupGain(SoundGroup::Music), 0.0f);
  EXPECT_EQ(engine->prefs.GetInt("SoundMuted"), 1);
  key.key.keysym.sym = SDLK_PLUS;
  Push(key);
  Push(key);
  Frame();
  EXPECT_FLOAT_EQ(backend->audio().GroupGain(SoundGroup::Effects), 0.5f) << "two steps up, and no longer muted";
  EXPECT_FLOAT_EQ(backend->audio().GroupGain(SoundGroup::Music), 0.25f);
  EXPECT_EQ(engine->prefs.GetInt("SoundVolume"), 50);
  EXPECT_EQ(engine->prefs.GetInt("SoundMuted"), 0);
  key.key.keysym.sym = SDLK_F11;
  Push(key);
  Frame();
  EXPECT_TRUE(engine->settings.Fullscreen());
  EXPECT_EQ(engine->prefs.GetInt("Fullscreen"), 1);
  EXPECT_EQ(notes, (std::vector<std::string>{"Sound off", "Volume 40 %", "Volume 50 %", "Fullscreen on"}));
  EXPECT_EQ(lines, (std::vector<std::string>{"sound muted", "sound volume 40 %", "sound unmuted", "sound volume 50 %",
                                             "fullscreen on"}));
}

// The game's note for a settings key, from a real key event through the
// desktop's key path to the screen.
TEST_F(SdlBackendTest, ASettingsKeyPutsTheGamesNoteOnScreen) {
  RegisterGameTypes(engine->registry);
  InstallGameHooks(*engine);
  ASSERT_TRUE(Open());
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_MINUS;
  Push(key);
  Frame();
  std::vector<std::string> texts;
  for (const DrawCommand& c : engine->BuildDrawList().commands)
    if (const auto* t = std::get_if<DrawText>(&c)) texts.push_back(t->text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Volume 90 %"}));
  EXPECT_FLOAT_EQ(backend->audio().GroupGain(SoundGroup::Effects), 0.9f);
}

// The first start proves every picture good without rasterising any; a
// low-priority thread fills the disk cache, and the next start only looks
// there.
TEST_F(SdlBackendTest, StartingChecksEveryPictureFillsTheDiskCacheInTheBackgroundAndTheNextStartOnlyLooks) {
  options.preloadArt = true;
  ASSERT_TRUE(Open());
  size_t pictures = engine->assets.Sprites().size();
  EXPECT_EQ(backend->sprites().Rasterised(), 0);
  EXPECT_EQ(backend->sprites().PictureCount(), 0u) << "nothing is loaded before it is drawn";
  backend->sprites().WaitForBackground();
  // The window's icon may have put its own picture in the cache first.
  EXPECT_EQ(static_cast<size_t>(backend->sprites().BackgroundRasterised() + backend->sprites().CacheChecks()),
            pictures);
  // The engine goes first because it holds a pointer to the backend's audio.
  engine.reset();
  backend.reset();
  // Makes a new engine and registers the types again, while the disk cache filled by the first
  // start remains.
  SetUp();
  options.preloadArt = true;
  ASSERT_TRUE(Open());
  backend->sprites().WaitForBackground();
  EXPECT_EQ(backend->sprites().BackgroundRasterised(), 0);
  EXPECT_EQ(static_cast<size_t>(backend->sprites().CacheChecks()), pictures);
  // A picture drawn comes from the cache, not from librsvg.
  const SpriteAsset* coin = Sprite("ui/coin");
  DrawList list;
  DrawSprite d;
  d.sprite = coin;
  d.dst = {10, 10, coin->width, coin->height};
  list.commands.push_back(d);
  // Paints the list directly, without an engine frame, so the coin is the one picture that is
  // loaded.
  backend->PaintNow(list);
  EXPECT_EQ(backend->sprites().CacheHits(), 1);
  EXPECT_EQ(backend->sprites().Rasterised(), 0);
}

TEST_F(SdlBackendTest, AnEditedPictureMissesTheCacheAndIsRasterisedAgain) {
  std::filesystem::path file = data.path() / "edited.svg";
  // Opening the stream truncates the file. The two colours used are equally long, so the file
  // keeps its size and just its content differs.
  auto write = [&](const char* fill) {
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\"><rect width=\"20\" "
                           "height=\"20\" fill=\""
                        << fill << "\"/></svg>";
  };
  write("#ff0000");
  engine->assets.AddSprite("test/edited", file, 20, 20);
  options.preloadArt = true;
  ASSERT_TRUE(Open());
  backend->sprites().WaitForBackground();
  int first = backend->sprites().BackgroundRasterised();
  engine.reset();
  backend.reset();
  SdlFixture::SetUp();
  write("#00ff00");
  // The new engine knows nothing of the extra sprite, so it is added again under the same name and
  // path.
  engine->assets.AddSprite("test/edited", file, 20, 20);
  options.preloadArt = true;
  ASSERT_TRUE(Open());
  backend->sprites().WaitForBackground();
  // Shows that the first start rasterised other pictures too; otherwise the count of one below
  // would prove little.
  EXPECT_GT(first, 1);
  EXPECT_EQ(backend->sprites().BackgroundRasterised(), 1) << "only the edited picture";
}

// One broken picture: `name` serves for the file, the sprite and the test, and `problem` is a
// piece of text the error must contain.
struct BadArtCase {
  const char* name;
  const char* content;  // nullptr: no file at all
  const char* problem;
};

class SdlBackendBadArt : public test::SdlFixture, public ::testing::WithParamInterface<BadArtCase> {};

// The start proves pictures good when it scans them (AppStartTest); the
// backend trusts the catalogue, so a broken picture added past the scan opens
// the window and is refused, named, when it is first drawn.
TEST_P(SdlBackendBadArt, IsRefusedWhenDrawnNamingTheFile) {
  const BadArtCase& c = GetParam();
  std::filesystem::path file = data.path() / (std::string(c.name) + ".svg");
  if (c.content) std::ofstream(file) << c.content;
  const SpriteAsset* sprite = engine->assets.AddSprite(std::string("test/") + c.name, file, 20, 20);
  options.preloadArt = true;
  std::string error;
  ASSERT_TRUE(Open(&error)) << error;
  DrawList list;
  list.commands.emplace_back(DrawSprite{sprite, RectF{10, 10, 20, 20}, Color::White()});
  backend->PaintNow(list);
  std::string warnings;
  for (const auto& [level, line] : engine->log.Recent(LogLevel::Warning)) warnings += line + "\n";
  EXPECT_NE(warnings.find(file.string()), std::string::npos) << warnings;
  EXPECT_NE(warnings.find(c.problem), std::string::npos) << warnings;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, SdlBackendBadArt,
    ::testing::Values(BadArtCase{"missing", nullptr, "not found"},
                      BadArtCase{"truncated",
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\"><rect",
                                 "cannot read SVG"},
                      BadArtCase{"not_svg", "this is not a picture", "cannot read SVG"}),
    [](const auto& info) { return info.param.name; });

TEST_F(SdlBackendTest, AMissingFontIsRefusedNamingIt) {
  // The font is checked during Open too, so the error appears at the start and not with the first
  // text drawn.
  options.fontFamily = "Snack Shift No Such Family";
  std::string error;
  EXPECT_FALSE(Open(&error));
  EXPECT_NE(error.find("Snack Shift No Such Family"), std::string::npos) << error;
}

TEST_F(SdlBackendTest, AnUnknownRendererIsRefusedWithTheChoices) {
  options.renderer = "vulkan-please";
  std::string error;
  EXPECT_FALSE(Open(&error));
  EXPECT_NE(error.find("vulkan-please"), std::string::npos) << error;
  // The message must offer a valid choice besides repeating the wrong one.
  EXPECT_NE(error.find("software"), std::string::npos) << error;
}

TEST(SdlBackendDisplayTest, AWindowNeedsADisplayOrADriverAskedForByName) {
  struct Case {
    const char* display;
    const char* wayland;
    const char* driver;
    bool refused;
  };
  const Case cases[] = {
      {":0", nullptr, nullptr, false},
      {nullptr, "wayland-0", nullptr, false},
      {nullptr, nullptr, "offscreen", false},
      {nullptr, nullptr, nullptr, true},
      {"", "", "", true},
  };
  for (const Case& c : cases) {
    std::string problem = SdlBackend::NoDisplay(c.display, c.wayland, c.driver);
    EXPECT_EQ(!problem.empty(), c.refused) << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-");
    if (c.refused) {
      EXPECT_NE(problem.find("neither DISPLAY nor WAYLAND_DISPLAY is set"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace snack
