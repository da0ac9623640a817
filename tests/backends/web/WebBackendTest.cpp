// The web backend with the real game, on the desktop: a page that records
// what it is asked stands in for the browser's scripts.
#include "backends/web/WebBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "app/StateDigest.h"
#include "backends/web/DrawRecords.h"
#include "backends/web/RecordingPage.h"
#include "backends/web/RepaintPlan.h"
#include "engine/Json.h"
#include "support/Catalogs.h"
#include "support/RealGame.h"

namespace snack {
namespace {

using test::RealGame;
using test::RecordingPage;

class WebBackendTest : public ::testing::Test {
 protected:
  void Start(const std::string& scene = "Game", uint64_t seed = 11) {
    auto backend = std::make_unique<WebBackend>(page);
    web = backend.get();
    game = std::make_unique<RealGame>(seed, scene, /*noAds*/ true, std::move(backend));
    ASSERT_TRUE(game->Started()) << game->StartError();
  }
  Engine& engine() { return game->engine(); }

  RecordingPage page;
  WebBackend* web = nullptr;
  std::unique_ptr<RealGame> game;
};

// The driven lines of a few screens and a shift's first seconds.
const char* kLines[] = {"advance 3",  "press Canvas/Root/MainMenu/Play",
                        "advance 1",  "start donut 1",
                        "advance 1",  "press Canvas/Root/DonutShop/Panels/tutorial/PlayButton",
                        "advance 20", "tap Donut",
                        "advance 6"};

TEST_F(WebBackendTest, TheGamePlaysExactlyAsItDoesHeadless) {
  Start();
  RealGame headless(11, "Game", true);
  ASSERT_TRUE(headless.Started()) << headless.StartError();
  for (const char* line : kLines) {
    Json a = headless.Execute(line), b = game->Execute(line);
    EXPECT_EQ(a.Dump(), b.Dump()) << line;
    EXPECT_EQ(StateDigest(headless.engine()), StateDigest(engine())) << "after " << line;
  }
}

TEST_F(WebBackendTest, PicturesAreNamedOnceAndTextsCrossOnce) {
  Start();
  EXPECT_EQ(page.sprites.size(), engine().assets.Sprites().size()) << "every picture, before the first frame";
  for (const char* line : kLines) game->Execute(line);
  ASSERT_FALSE(page.painted.empty());
  std::set<std::string> distinct;
  for (const auto& [id, text] : page.texts) distinct.insert(text);
  EXPECT_EQ(page.textsDefined, static_cast<int>(distinct.size())) << "a text already known was sent again";
  // Every record names a picture or text the page was given.
  for (const RecordingPage::Painted& p : page.painted)
    for (size_t o = 0; o < p.records.size(); o += DrawRecords::kFloats) {
      int id = static_cast<int>(p.records[o + 1]);
      if (p.records[o] == DrawRecords::kSprite) {
        EXPECT_TRUE(page.sprites.contains(id));
      } else if (p.records[o] == DrawRecords::kText) {
        EXPECT_TRUE(page.texts.contains(id));
      }
    }
}

TEST_F(WebBackendTest, RecordsSitOnTheSoftwareRenderersPixelsAtAnyCanvasSize) {
  Start();
  game->Execute("advance 3");
  const size_t before = page.painted.size();
  web->Resize(1000, 640);
  game->Execute("frames 1");
  ASSERT_EQ(page.painted.size(), before + 1);
  const RecordingPage::Painted& last = page.painted.back();
  EXPECT_TRUE(last.whole) << "a new canvas size is painted whole";
  DrawList list = engine().BuildDrawList();
  // The first picture of the list, where the software renderer puts it.
  const double scale = std::min(1000.0 / kLogicalWidth, 640.0 / kLogicalHeight);
  const double ox = (1000 - kLogicalWidth * scale) / 2, oy = (640 - kLogicalHeight * scale) / 2;
  for (const DrawCommand& c : list.commands) {
    const auto* s = std::get_if<DrawSprite>(&c);
    if (!s || !s->sprite) continue;
    ASSERT_EQ(last.records[0], DrawRecords::kSprite);
    EXPECT_EQ(last.records[2], std::llround(ox + s->dst.x * scale));
    EXPECT_EQ(last.records[3], std::llround(oy + s->dst.y * scale));
    EXPECT_EQ(last.records[4], std::llround(ox + (s->dst.x + s->dst.w) * scale));
    EXPECT_EQ(last.records[5], std::llround(oy + (s->dst.y + s->dst.h) * scale));
    break;
  }
}

TEST_F(WebBackendTest, FramesThatChangeNothingSendNothingAndSmallChangesRepaintOnlyTheirParts) {
  Start();
  game->Execute("start donut 1");
  for (const char* panel : {"tutorial", "briefing"}) {
    game->Execute("advance 1");
    game->Execute(std::string("press Canvas/Root/DonutShop/Panels/") + panel + "/PlayButton");
  }
  game->Execute("advance 10");
  const size_t before = page.painted.size();
  const int partial = web->PartialPaints();
  game->Execute("advance 5");
  EXPECT_GT(web->PartialPaints(), partial) << "a shift under way repaints in parts";
  for (size_t i = before; i < page.painted.size(); ++i) {
    const RecordingPage::Painted& p = page.painted[i];
    if (p.whole) continue;
    EXPECT_FALSE(p.rects.empty()) << "a frame sent with nothing to paint";
    EXPECT_LE(p.rects.size(), RepaintPlan::kMaxRects);
  }
  // Without a frame nothing has changed: presenting again sends nothing.
  const size_t sent = page.painted.size();
  web->Present(engine());
  EXPECT_EQ(page.painted.size(), sent);
}

TEST_F(WebBackendTest, PointersArriveInLogicalPixelsOnAHiDpiCanvas) {
  Start();
  web->Resize(2560, 1600);  // bars above and below
  web->Pointer(PointerTranslator::Kind::Move, PointerTranslator::Device::Mouse, 1, 1280, 800);
  ASSERT_TRUE(web->PollEvents(engine()));
  ASSERT_EQ(engine().input.Queued().size(), 1u);
  EXPECT_EQ(engine().input.Queued()[0].screen, (Vec2{640, 360}));
}

TEST_F(WebBackendTest, EveryKeyOfThePagesTableIsQueuedAsTheEnginesOwnEvent) {
  Start();
  // The page's numbers (js/input.js), and the engine's key each one is, as
  // the driver and recordings name them ("back": the device's back key).
  const std::pair<int, const char*> kTable[] = {
      {1, "back"},  {2, "tab"},   {3, "shift+tab"}, {4, "left"}, {5, "right"},  {6, "up"},    {7, "down"},
      {8, "enter"}, {9, "space"}, {10, "escape"},   {11, "m"},   {12, "minus"}, {13, "plus"}, {14, "f11"},
  };
  for (auto [number, name] : kTable) {
    ASSERT_TRUE(web->KeyAction(number)) << name;
    ASSERT_TRUE(web->PollEvents(engine()));
    ASSERT_EQ(engine().input.Queued().size(), 1u) << name;
    const InputEvent& e = engine().input.Queued()[0];
    if (std::string(name) == "back")
      EXPECT_EQ(e.type, InputEventType::Back);
    else
      EXPECT_TRUE(e.type == InputEventType::Key && KeyName(e.key) == name) << name << " came as " << KeyName(e.key);
    engine().input.ReplaceQueued({});
  }
  for (int unknown : {0, 15, -1}) EXPECT_FALSE(web->KeyAction(unknown)) << unknown;
}

TEST_F(WebBackendTest, KeysMuteStepTheVolumeAndGoBack) {
  Start();
  game->Execute("advance 3");
  // The last gain the page was given for each group.
  auto gain = [&](SoundGroup group) {
    for (auto it = page.gains.rbegin(); it != page.gains.rend(); ++it)
      if (it->first == group) return it->second;
    return -1.0f;
  };
  EXPECT_EQ(gain(SoundGroup::Music), 1.0f);
  EXPECT_EQ(gain(SoundGroup::Effects), 1.0f);
  web->KeyAction(static_cast<int>(WebBackend::Key::M));
  game->Execute("frames 1");
  EXPECT_EQ(gain(SoundGroup::Music), 0.0f);
  EXPECT_EQ(gain(SoundGroup::Effects), 0.0f);
  EXPECT_EQ(engine().prefs.GetInt("SoundMuted"), 1);
  web->KeyAction(static_cast<int>(WebBackend::Key::Minus));
  game->Execute("frames 1");
  EXPECT_FLOAT_EQ(gain(SoundGroup::Music), 0.9f) << "a volume key ends the mute";
  EXPECT_FLOAT_EQ(gain(SoundGroup::Effects), 0.9f);
  EXPECT_EQ(engine().prefs.GetInt("SoundVolume"), 90);
  game->Execute("press Canvas/Root/MainMenu/Play");
  game->Execute("advance 1");
  for (WebBackend::Key back : {WebBackend::Key::Escape, WebBackend::Key::Back}) {
    web->KeyAction(static_cast<int>(back));
    game->Execute("advance 1");
    EXPECT_EQ(game->Execute("state").Find("screen")->AsString(), "MainMenuScene") << "back from the level selection";
    game->Execute("press Canvas/Root/MainMenu/Play");
    game->Execute("advance 1");
  }
}

TEST_F(WebBackendTest, ControllersPressAndAreToldPluggedInAndPulledOut) {
  Start();
  game->Execute("advance 3");
  web->PadPlugged(0, "Test pad (STANDARD GAMEPAD)");
  const uint32_t kA = 1u << static_cast<int>(PadButton::A);
  const uint32_t kDown = 1u << static_cast<int>(PadButton::DpadDown);
  web->PadState(0, kDown, 0, 0);
  web->PadState(0, kDown, 0, 0);  // held: one press
  game->Execute("frames 1");
  EXPECT_FALSE(game->Focus().empty()) << "the first button shows the focus";
  const std::string first = game->Focus();
  web->PadState(0, 0, 0, 0);
  web->PadState(0, 0, 0.9f, 0);  // the stick, over to the right
  game->Execute("frames 1");
  EXPECT_NE(game->Focus(), first) << "the stick moves it";
  web->PadState(0, kA, 0.9f, 0);
  game->Execute("frames 1");
  web->PadUnplugged(0);
  bool plugged = false, pulled = false;
  for (const auto& [level, line] : engine().log.Recent()) {
    plugged = plugged || line.find("game controller plugged in: Test pad (STANDARD GAMEPAD)") != std::string::npos;
    pulled = pulled || line.find("game controller pulled out") != std::string::npos;
  }
  EXPECT_TRUE(plugged && pulled);
}

// The page follows the player's setting, and the setting follows the page
// when the browser left fullscreen by itself (or refused it).
TEST_F(WebBackendTest, ThePageFollowsTheFullscreenSettingAndTheSettingTheBrowser) {
  Start();
  game->Execute("frames 1");
  EXPECT_EQ(page.fullscreen, (std::vector<bool>{false})) << "told once, at the first frame";
  web->KeyAction(static_cast<int>(WebBackend::Key::F11));
  game->Execute("frames 1");
  EXPECT_EQ(page.fullscreen, (std::vector<bool>{false, true}));
  EXPECT_EQ(engine().prefs.GetInt("Fullscreen"), 1);
  // The browser's Escape: the setting comes back, and the page is not asked
  // again for what it already is.
  web->PageFullscreen(false);
  EXPECT_TRUE(web->WantsFrame(engine(), 1)) << "the change wakes a frame";
  game->Execute("frames 1");
  EXPECT_FALSE(engine().settings.Fullscreen());
  EXPECT_EQ(engine().prefs.GetInt("Fullscreen"), 0);
  EXPECT_EQ(page.fullscreen, (std::vector<bool>{false, true}));
  // The settings panel's switch asks the page too.
  game->Execute("advance 2");
  game->Execute("press SettingsButton");
  game->Execute("advance 1");
  game->Execute("tap Canvas/Root/MainMenu/Settings/Card/FullscreenRow/Fullscreen");
  game->Execute("frames 1");
  EXPECT_EQ(page.fullscreen, (std::vector<bool>{false, true, true}));
}

// The page's title and language follow the game's, as the desktop's window
// title does: told at the first frame, and again only when the language
// changes. (The game's own catalogues keep its name; this one does not.)
TEST(WebBackendLanguage, ThePageIsToldTheLanguageAndTheTitleInIt) {
  test::TempDir data, locale;
  ASSERT_TRUE(test::CompileCatalog(locale.path(), "de",
                                   test::PoHeader() + "msgid \"Snack Shift\"\nmsgstr \"Imbiss-Schicht\"\n"));
  RecordingPage page;
  CommandLine cl = test::HeadlessLine(SNACK_SOURCE_ASSETS, data.path(), "Game");
  cl.noAds = true;
  cl.language = "de";
  PathSources sources;
  sources.localeEnv = locale.path().string();
  App app(cl, sources, std::make_unique<WebBackend>(page));
  std::string error;
  ASSERT_TRUE(app.Start(&error)) << error;
  app.driver().Execute("frames 3");
  using Told = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(page.languages, (Told{{"de", "Imbiss-Schicht"}}));
  ASSERT_TRUE(app.engine().SetLanguage("en", &error)) << error;
  app.driver().Execute("frames 2");
  EXPECT_EQ(page.languages, (Told{{"de", "Imbiss-Schicht"}, {"en", "Snack Shift"}}));
}

TEST_F(WebBackendTest, TheStoreTellsThePageAfterEachSaveAndNotForANoOp) {
  Start();
  game->Execute("frames 1");  // the game's first save
  const int saves = page.saves;
  EXPECT_GE(saves, 1);
  EXPECT_TRUE(engine().prefs.Flush());
  EXPECT_EQ(page.saves, saves) << "nothing changed, nothing written";
  engine().prefs.SetInt("WebTest", 3);
  EXPECT_TRUE(engine().prefs.Flush());
  EXPECT_EQ(page.saves, saves + 1);
}

TEST_F(WebBackendTest, OnlyHttpsAddressesOpenAndARefusalIsLogged) {
  Start();
  EXPECT_FALSE(engine().OpenUrl("javascript:alert(1)"));
  EXPECT_FALSE(engine().OpenUrl("http://example.org/"));
  EXPECT_TRUE(page.urls.empty());
  EXPECT_TRUE(engine().OpenUrl("https://example.org/privacy"));
  page.opensUrls = false;
  EXPECT_FALSE(engine().OpenUrl("https://example.org/terms"));
  EXPECT_EQ(page.urls.size(), 2u);
  ASSERT_FALSE(page.logged.empty());
  EXPECT_NE(page.logged.back().find("did not open"), std::string::npos);
}

TEST(WebBackendIdle, AnIdleEngineSkipsThePagesFramesUntilSomethingIsDue) {
  RecordingPage page;
  test::TestEngine engine;
  WebBackend web(page);
  ASSERT_TRUE(web.Open(*engine, nullptr));
  // The first frame paints; the next, with nothing changed, paints nothing.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(web.WantsFrame(*engine, 1));
    engine->Frame(web.NextFrameDelta());
    web.Present(*engine);
  }
  std::optional<Ticks> idle = engine->IdleFor();
  ASSERT_TRUE(idle);
  int slots = 1;
  while (!web.WantsFrame(*engine, 1)) ++slots;
  EXPECT_EQ(slots * WebBackend::kSlotTicks, *idle) << "waits exactly until the longest frame is due";
  EXPECT_EQ(web.NextFrameDelta(), slots * WebBackend::kSlotTicks) << "the frame covers every slot it waited";
  engine->Frame(slots * WebBackend::kSlotTicks);
  web.Present(*engine);
  // Input ends the wait at once.
  EXPECT_FALSE(web.WantsFrame(*engine, 1));
  web.Pointer(PointerTranslator::Kind::Move, PointerTranslator::Device::Mouse, 1, 10, 10);
  EXPECT_TRUE(web.WantsFrame(*engine, 1));
}

TEST_F(WebBackendTest, SoundsGoToThePageWithTheirStartAndEndOnTheGamesTime) {
  Start();
  game->Execute("advance 2");
  ASSERT_FALSE(page.sounds.empty());
  const RecordingPage::Sound& music = page.sounds.front();
  EXPECT_EQ(music.clip, "music_menu");
  EXPECT_TRUE(music.loop);
  EXPECT_LT(music.realTime, 0.1);
  const size_t before = page.sounds.size();
  game->Execute("press Canvas/Root/MainMenu/Play");
  ASSERT_GT(page.sounds.size(), before);
  EXPECT_EQ(page.sounds[before].voice, -1) << "a click is a one-shot";
  EXPECT_NEAR(page.sounds[before].realTime, engine().time.RealSeconds(), 0.02);
}

}  // namespace
}  // namespace snack
