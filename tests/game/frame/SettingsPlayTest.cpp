// The settings panel of the real game, played through the driver as a tool
// would, on one data folder across restarts: every row changes its setting
// at once and shows it again after a restart; over a shop's pause panel it
// stacks, keeps the shift's time stopped and closes back to the pause; and
// the privacy answer changed there holds at once for the analytics and the
// advert service, and after a restart.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/App.h"
#include "game/ads/AdsManagerWrapper.h"
#include "game/ads/HouseAdService.h"
#include "game/analytics/AnalyticsFile.h"
#include "support/RealGame.h"

namespace snack {
namespace {

constexpr const char* kMenuSettings = "Canvas/Root/MainMenu/Settings/Card/";

class SettingsPlay : public ::testing::Test {
 protected:
  // Starts the game on this test's data folder: at the start-up screen
  // (`scene` empty) or on `scene`; a game already running quits first, as
  // the player would close it.
  void Start(const std::string& scene, bool noAds, std::optional<bool> fullscreen = std::nullopt) {
    if (app_) Run("quit");
    app_.reset();
    CommandLine cl = test::HeadlessLine(SNACK_SOURCE_ASSETS, data_.path(), scene);
    cl.noAds = noAds;
    cl.fullscreen = fullscreen == true;
    cl.window = fullscreen == false;
    app_ = std::make_unique<App>(cl, PathSources{});
    std::string error;
    ASSERT_TRUE(app_->Start(&error)) << error;
  }

  Json Run(const std::string& line) {
    Json answer = app_->driver().Execute(line);
    EXPECT_TRUE(test::IsOk(answer)) << line << " -> " << answer.Dump();
    return answer;
  }
  Json State() { return Run("state"); }
  const Json& Settings(const Json& state) { return *state.Find("settings"); }
  static bool Has(const Json* list, const std::string& name) {
    if (!list || !list->IsArray()) return false;
    for (const Json& j : list->AsArray())
      if (j.IsString() && j.AsString() == name) return true;
    return false;
  }
  bool Reached(const std::string& path) {
    Json tap = Run("tap " + path);
    const Json* reached = tap.Find("reached");
    return reached && reached->AsBool();
  }
  std::string TextOf(const std::string& path) {
    const Json got = Run("get " + path);
    for (const Json& c : got.Find("components")->AsArray())
      if (c.Find("type")->AsString() == "Text") return c.Find("fields")->Find("text")->AsString();
    return "(no text)";
  }
  // The level the sound device plays `group` at now (the music of the menu,
  // a click), or -1 when nothing of it plays.
  double PlayingLevel(const std::string& group) {
    double level = -1;
    const Json answer = Run("sounds");
    for (const Json& s : answer.Find("playing")->AsArray())
      if (s.Find("group")->AsString() == group) level = s.Find("level")->AsNumber();
    return level;
  }
  Engine& engine() { return app_->engine(); }

  test::TempDir data_;
  std::unique_ptr<App> app_;
};

TEST_F(SettingsPlay, EveryRowChangesItsSettingAtOnceAndShowsItAgainAfterARestart) {
  Start("Game", true);
  Run("advance 2.5");
  ASSERT_TRUE(Reached("SettingsButton"));
  Run("advance 0.6");
  Json open = State();
  EXPECT_EQ(open.Find("screen")->AsString(), "MainMenuScene");
  EXPECT_TRUE(Has(open.Find("panels"), "settings")) << open.Dump();
  EXPECT_EQ(PlayingLevel("music"), 1) << "the menu's music, at full volume";

  const std::string card = kMenuSettings;
  for (const char* control :
       {"MusicRow/Down", "MusicRow/Down", "MusicRow/Down", "EffectsRow/Up", "EffectsRow/Down", "SoundRow/Sound"})
    EXPECT_TRUE(Reached(card + control)) << control;
  Json changed = Settings(State());
  EXPECT_EQ(changed.Find("musicVolume")->AsNumber(), 70);
  EXPECT_EQ(changed.Find("effectsVolume")->AsNumber(), 90);
  EXPECT_TRUE(changed.Find("muted")->AsBool());
  EXPECT_EQ(PlayingLevel("music"), 0) << "muted";
  ASSERT_TRUE(Reached(card + "SoundRow/Sound"));
  EXPECT_NEAR(PlayingLevel("music"), 0.7, 1e-6) << "the music scaled at once, while it plays";
  EXPECT_NEAR(PlayingLevel("effects"), 0.9, 1e-6) << "the switch's click, at the effects' volume";
  ASSERT_TRUE(Reached(card + "FullscreenRow/Fullscreen"));
  EXPECT_EQ(TextOf(card + "MusicRow/Value"), "70 %");
  EXPECT_EQ(TextOf(card + "FullscreenRow/Fullscreen/Word"), "On");

  // The back key closes the panel, and only the panel.
  Run("key back");
  Json closed = State();
  EXPECT_FALSE(Has(closed.Find("panels"), "settings"));
  EXPECT_FALSE(Run("get Canvas/Root/MainMenu/ExitDialog").Find("activeSelf")->AsBool());
  Run("key back");
  EXPECT_TRUE(Run("get Canvas/Root/MainMenu/ExitDialog").Find("activeSelf")->AsBool()) << "then the quit dialog";

  Start("Game", true);
  Json again = Settings(State());
  EXPECT_EQ(again.Find("musicVolume")->AsNumber(), 70);
  EXPECT_EQ(again.Find("effectsVolume")->AsNumber(), 90);
  EXPECT_FALSE(again.Find("muted")->AsBool());
  EXPECT_TRUE(again.Find("fullscreen")->AsBool());
  Run("advance 2.5");
  EXPECT_NEAR(PlayingLevel("music"), 0.7, 1e-6);
  Run("press SettingsButton");
  EXPECT_EQ(TextOf(card + "MusicRow/Value"), "70 %");
  EXPECT_EQ(TextOf(card + "EffectsRow/Value"), "90 %");
  EXPECT_EQ(TextOf(card + "SoundRow/Sound/Word"), "On");
  EXPECT_EQ(TextOf(card + "FullscreenRow/Fullscreen/Word"), "On");
  EXPECT_EQ(TextOf(card + "PrivacyRow/Privacy/Word"), "No") << "never asked: no";
}

// The settings keys as the driver presses them (the same input a window's
// keys are, so a recording replays them), with their note on screen, the
// command line's choice of window, and how both are remembered.
TEST_F(SettingsPlay, TheSettingsKeysAndTheCommandLineChangeTheSettingsForGood) {
  Start("Game", true, true);
  EXPECT_TRUE(Settings(State()).Find("fullscreen")->AsBool()) << "--fullscreen";
  auto note = [&] {
    Json label = Run("get SettingsNote/Pill/Label");
    for (const Json& c : label.Find("components")->AsArray())
      if (c.Find("type")->AsString() == "Text") return c.Find("fields")->Find("text")->AsString();
    return std::string();
  };
  Run("key minus");
  EXPECT_EQ(note(), "Volume 90 %");
  EXPECT_EQ(Settings(State()).Find("volume")->AsNumber(), 90);
  Run("key m");
  EXPECT_EQ(note(), "Sound off");
  EXPECT_TRUE(Settings(State()).Find("muted")->AsBool());
  Run("key f11");
  EXPECT_EQ(note(), "Fullscreen off");
  Run("key plus");
  EXPECT_EQ(note(), "Volume 100 %");
  EXPECT_FALSE(Settings(State()).Find("muted")->AsBool()) << "a volume step ends the mute";
  Run("key m");
  Run("key minus");
  Run("prefs set MusicVolume 40");
  EXPECT_EQ(Settings(State()).Find("musicVolume")->AsNumber(), 40) << "a setting written by hand holds at once";
  Start("Game", true);
  Json kept = Settings(State());
  EXPECT_EQ(kept.Find("volume")->AsNumber(), 90);
  EXPECT_FALSE(kept.Find("muted")->AsBool());
  EXPECT_FALSE(kept.Find("fullscreen")->AsBool()) << "F11's choice, the last one made";
  Start("Game", true, true);
  Start("Game", true, false);
  Start("Game", true);
  EXPECT_FALSE(Settings(State()).Find("fullscreen")->AsBool()) << "--window, the last choice";
}

class SettingsOverThePause : public SettingsPlay, public ::testing::WithParamInterface<std::string> {};

TEST_P(SettingsOverThePause, StacksOverThePausePanelKeepsTheTimeStoppedAndClosesBackToIt) {
  const std::string& shop = GetParam();
  const std::string root = std::string("Canvas/Root/") + (shop == "donut" ? "DonutShop" : "BurgerShop");
  Start("Game", true);
  Run(shop == "donut" ? "prefs set IsTutorialDonut 1" : "prefs set IsTutorialBurger 1");
  Run("prefs set UNLOCKED_LEVELS 10");
  Run("prefs set UNLOCKED_LEVELS_BURGER 1");
  Run("advance 2.5");
  Run("start " + shop + " 1");
  Run("advance 0.6");
  Run("press " + root + "/Panels/briefing/PlayButton");
  Run("advance 3");
  ASSERT_TRUE(Reached(root + "/TopBar/PauseButton"));
  Run("advance 0.6");
  const double paused = State().Find("time")->AsNumber();

  ASSERT_TRUE(Reached(root + "/Panels/pauseDialog/SettingsButton"));
  Run("advance 0.6");
  Json over = State();
  EXPECT_TRUE(Has(over.Find("panels"), "pauseDialog"));
  EXPECT_TRUE(Has(over.Find("panels"), "settings"));
  EXPECT_EQ(over.Find("timeScale")->AsNumber(), 0);
  EXPECT_FALSE(Reached(root + "/Panels/pauseDialog/ResumeButton")) << "the pause panel lies under the settings' dim";
  ASSERT_TRUE(Reached(root + "/Panels/Settings/Card/EffectsRow/Down"));
  Run("advance 3");
  Json still = State();
  EXPECT_EQ(still.Find("time")->AsNumber(), paused) << "the shift's time stays stopped";
  EXPECT_EQ(Settings(still).Find("effectsVolume")->AsNumber(), 90);

  Run("key back");
  Json back = State();
  EXPECT_TRUE(Has(back.Find("panels"), "pauseDialog"));
  EXPECT_FALSE(Has(back.Find("panels"), "settings"));
  EXPECT_EQ(back.Find("timeScale")->AsNumber(), 0) << "back on the pause panel, still paused";
  ASSERT_TRUE(Reached(root + "/Panels/pauseDialog/SettingsButton"));
  Run("advance 0.6");
  ASSERT_TRUE(Reached(root + "/Panels/Settings/Card/CloseButton"));
  ASSERT_TRUE(Reached(root + "/Panels/pauseDialog/ResumeButton"));
  Run("advance 1");
  EXPECT_GT(State().Find("time")->AsNumber(), paused) << "resumed from the pause panel as ever";
}

INSTANTIATE_TEST_SUITE_P(Shops, SettingsOverThePause, ::testing::Values("donut", "burger"),
                         [](const auto& info) { return info.param; });

// A full start with adverts, and the house adverts' impressions as the
// events that the analytics record.
class SettingsPrivacy : public SettingsPlay {
 protected:
  // From the start-up screen (the terms answered yes on the first start)
  // through the wait and the adverts to the main menu, closing each
  // full-screen advert once its close control shows.
  void ToTheMenu(bool firstStart) {
    if (firstStart) {
      ASSERT_TRUE(Reached("Canvas/TermsPanel/Panel/Yes"));
    }
    int settled = 0;  // seconds on the game scene without a full-screen advert
    for (int i = 0; i < 80; ++i) {
      Json state = State();
      const Json* showing = state.Find("ads")->Find("showing");
      std::string fullScreen;
      for (const char* f : {"AppOpen", "Interstitial"})
        if (Has(showing, f)) fullScreen = f;
      if (!fullScreen.empty()) {
        Run("advance 5.1");
        Run("tap HouseAdverts/" + fullScreen + "/Close");
        settled = 0;
        continue;
      }
      // The loading cover's interstitial comes a second into the game scene.
      if (state.Find("scene")->AsString() == "Game" && ++settled > 3) return;
      Run("advance 1");
    }
    FAIL() << "the main menu did not come: " << State().Dump();
  }
  size_t Lines() { return AnalyticsFile::Read(data_.path() / "analytics.jsonl").events.size(); }
  bool ServiceConsent() {
    auto* house = dynamic_cast<HouseAdService*>(AdsManagerWrapper::Instance(engine())->service());
    return house && house->ConsentGranted();
  }
  bool Reported() { return State().Find("ads")->Find("consentReported")->AsBool(); }
  // Turns the privacy switch in the main menu's settings and closes them.
  void SwitchPrivacy() {
    ASSERT_TRUE(Reached("SettingsButton"));
    Run("advance 0.6");
    ASSERT_TRUE(Reached("Privacy"));
    Run("key back");
  }
  // The quit dialog's medium rectangle and interstitial, closed again: a
  // few impressions.
  void ShowAdverts() {
    Run("key back");
    Run("advance 2");
    if (Has(State().Find("ads")->Find("showing"), "Interstitial")) {
      Run("advance 5.1");
      Run("tap HouseAdverts/Interstitial/Close");
    }
    Run("press Canvas/Root/MainMenu/ExitDialog/No");
    Run("advance 1");
  }
};

TEST_F(SettingsPrivacy, TheAnswerChangedInTheSettingsHoldsAtOnceAndAfterARestart) {
  Start("", false);
  ToTheMenu(true);
  const size_t recorded = Lines();
  EXPECT_GT(recorded, 0u) << "a player who said yes is recorded";
  EXPECT_TRUE(Reported());
  EXPECT_TRUE(ServiceConsent());
  ShowAdverts();
  const size_t more = Lines();
  ASSERT_GT(more, recorded) << "the quit dialog's adverts were seen and recorded";

  SwitchPrivacy();
  EXPECT_EQ(engine().prefs.GetInt("userConsent"), 0);
  EXPECT_FALSE(Reported());
  EXPECT_FALSE(ServiceConsent()) << "the service is told at once";
  ShowAdverts();
  EXPECT_EQ(Lines(), more) << "nothing is recorded from the moment of the no";

  SwitchPrivacy();
  EXPECT_TRUE(Reported());
  EXPECT_TRUE(ServiceConsent());
  ShowAdverts();
  const size_t afterYes = Lines();
  EXPECT_GT(afterYes, more) << "and recording comes back with the yes";

  // The no holds after a restart: the start-up hands it to the service, and
  // the start's adverts are not recorded.
  SwitchPrivacy();
  Start("", false);
  EXPECT_FALSE(State().Find("startup")->Find("waitingForAnswer")->AsBool()) << "the answer stands: no terms panel";
  ToTheMenu(false);
  EXPECT_FALSE(Reported());
  EXPECT_FALSE(ServiceConsent());
  EXPECT_EQ(Lines(), afterYes);

  // And so does the yes.
  SwitchPrivacy();
  Start("", false);
  ToTheMenu(false);
  EXPECT_TRUE(Reported());
  EXPECT_TRUE(ServiceConsent());
  EXPECT_GT(Lines(), afterYes);
}

}  // namespace
}  // namespace snack
