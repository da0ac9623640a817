#include "game/autoplay/AutoPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/App.h"
#include "engine/ui/Text.h"
#include "support/TestEngine.h"

namespace snack {
namespace {

// The program as `snackshift --headless --autoplay --quiet` starts it, on a
// fresh store of its own.
class AutoplayedGame {
 public:
  explicit AutoplayedGame(uint64_t seed, std::optional<int> frames = std::nullopt, const std::string& scene = "") {
    CommandLine cl;
    cl.headless = true;
    cl.quiet = true;
    cl.autoplay = true;
    cl.assetsDir = SNACK_SOURCE_ASSETS;
    cl.dataDir = data_.path();
    cl.seed = seed;
    cl.frames = frames;
    cl.scene = scene;
    app_ = std::make_unique<App>(cl, PathSources{});
    started_ = app_->Start(&error_);
  }
  bool Started() const { return started_; }
  const std::string& Error() const { return error_; }
  App& app() { return *app_; }
  AutoPlayer& player() { return *app_->autoplayer(); }
  int Pref(const char* key) { return app_->engine().prefs.GetInt(key); }

 private:
  test::TempDir data_;
  std::unique_ptr<App> app_;
  bool started_ = false;
  std::string error_;
};

std::string Table(const AutoPlayer& player) {
  std::string out;
  for (const AutoPlayer::LevelResult& r : player.Results())
    out += std::string(r.burger ? "burger " : "donut ") + std::to_string(r.level) + ": " + std::to_string(r.stars) +
           " stars, " + std::to_string(r.retries) + " retries, " + std::to_string(r.extraCustomers) +
           " extra customers\n";
  return out;
}

// The whole campaign from a fresh store, from the start-up screen's terms on:
// every level of the donut shop, then every level of the burger shop, each
// passed (a failed play may be replayed, and is counted), and the run ends by
// itself with status 0.
class AutoplayCampaign : public testing::TestWithParam<uint64_t> {};

TEST_P(AutoplayCampaign, PassesEveryLevelOfBothShopsInOrderFromAFreshStore) {
  AutoplayedGame game(GetParam());
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_EQ(game.app().RunLoop(), 0);
  const AutoPlayer& player = game.player();
  ASSERT_TRUE(player.CampaignDone()) << player.GaveUpReason() << "\n" << Table(player);
  EXPECT_FALSE(player.Playing());
  ASSERT_EQ(player.Results().size(), 20u) << Table(player);
  for (int i = 0; i < 20; ++i) {
    const AutoPlayer::LevelResult& r = player.Results()[static_cast<size_t>(i)];
    SCOPED_TRACE(Table(player));
    EXPECT_EQ(r.burger, i >= 10);
    EXPECT_EQ(r.level, i % 10 + 1);
    EXPECT_GE(r.stars, 1);
    const std::string starsKey = r.burger ? std::to_string(r.level) + "STARS" : "STARS" + std::to_string(r.level);
    EXPECT_EQ(game.Pref(starsKey.c_str()), r.stars) << starsKey;
  }
  // The terms were answered no, and the burger shop opened and was cleared.
  EXPECT_EQ(game.Pref("TermsShown"), 1);
  EXPECT_EQ(game.Pref("userConsent"), 0);
  EXPECT_EQ(game.Pref("UNLOCKED_LEVELS"), 10);
  EXPECT_EQ(game.Pref("UNLOCKED_LEVELS_BURGER"), 11);
  // Coins were spent in both markets.
  EXPECT_GE(game.Pref("UpgradeCount"), 1);
  EXPECT_GE(game.Pref("UpgradeCountBurger"), 1);
  RecordProperty("levels", Table(player));
  std::printf("seed %llu:\n%s", static_cast<unsigned long long>(GetParam()), Table(player).c_str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayCampaign, testing::Values(3u, 20261223u, 77u));

TEST(AutoPlayerTest, FramesEndAHeadlessRunBeforeTheCampaignIsDone) {
  AutoplayedGame game(5, 1800);
  ASSERT_TRUE(game.Started()) << game.Error();
  EXPECT_EQ(game.app().RunLoop(), 0);
  EXPECT_EQ(game.app().engine().time.FrameCount(), 1800u);
  EXPECT_TRUE(game.player().Playing());
  EXPECT_FALSE(game.player().CampaignDone());
  EXPECT_GT(game.player().Taps(), 0u);
}

// The player's own press, key or gamepad button takes over at once: the
// autoplayer queues nothing more and says so on screen. A key that only
// changes the sound or the window leaves it playing, as the mouse moving
// over the window does.
TEST(AutoPlayerTest, ThePlayersFirstPressOrKeyStopsItWithANote) {
  InputEvent press{InputEventType::PointerDown, Vec2(10, 700), 0};
  InputEvent back{InputEventType::Back, {}, 0};
  for (const InputEvent& taking : {press, back, InputEvent::Pressed(Key::Tab), InputEvent::Pressed(PadButton::A)}) {
    AutoplayedGame game(5, std::nullopt, "Game");
    ASSERT_TRUE(game.Started()) << game.Error();
    for (int i = 0; i < 600; ++i) game.app().StepFrame();
    const uint64_t taps = game.player().Taps();
    ASSERT_GT(taps, 0u);
    // Mouse moves over the window are not a taking-over.
    game.app().engine().input.Push(InputEvent{InputEventType::PointerMove, Vec2(10, 700), 0});
    game.app().StepFrame();
    for (Key setting : {Key::M, Key::Minus, Key::Plus, Key::F11}) {
      game.app().engine().input.Push(InputEvent::Pressed(setting));
      game.app().StepFrame();
    }
    ASSERT_TRUE(game.player().Playing());
    game.app().engine().input.Push(taking);
    game.app().StepFrame();
    EXPECT_FALSE(game.player().Playing());
    for (int i = 0; i < 600; ++i) game.app().StepFrame();
    EXPECT_EQ(game.player().Taps(), taps);
    SceneObject* note = game.app().engine().Find("AutoplayNote/Panel/Label");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetComponent<Text>()->text, "Autoplay stopped: you have the controls");
    EXPECT_FALSE(note->ActiveInHierarchy()) << "the note goes after a few seconds";
  }
}

}  // namespace
}  // namespace snack
