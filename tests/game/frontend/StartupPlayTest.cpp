#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ads/AdSettings.h"
#include "game/ads/AdsManagerWrapper.h"
#include "game/analytics/AnalyticsFile.h"
#include "game/campaign/ShiftPlayer.h"
#include "support/TestFiles.h"

namespace snack {
namespace {

using test::ShiftPlayer;
using End = ShiftPlayer::End;

constexpr const char* kShop = "Canvas/Root/DonutShop/";

// The real program from a fresh data folder, from its first screen, played
// through the driver: the terms, the wait, the game scene, a donut shift with
// its adverts. The answer to the terms decides whether anything is recorded.
class StartupPlay : public ::testing::TestWithParam<bool> {
 protected:
  StartupPlay() : p(77, "") {}
  // The error text is evaluated only when the start fails, so an empty error list does no harm
  // otherwise.
  void SetUp() override { ASSERT_TRUE(p.Started()) << p.errors.front(); }

  Json State() { return p.Run("state"); }
  const Json& Ads(const Json& state) { return *state.Find("ads"); }
  static bool Has(const Json& list, const std::string& name) {
    for (const Json& j : list.AsArray())
      if (j.AsString() == name) return true;
    return false;
  }
  bool Showing(const std::string& format) { return p.game().ShowsAdvert(format); }
  double Time() { return State().Find("time")->AsNumber(); }
  std::string Scene() { return State().Find("scene")->AsString(); }
  // Waits out a full-screen advert's countdown and taps its close control.
  void CloseAdvert(const std::string& format) {
    ASSERT_TRUE(Showing(format)) << format << " " << State().Dump();
    p.Run("advance 5.1");
    Json tap = p.Run("tap HouseAdverts/" + format + "/Close");
    EXPECT_TRUE(tap.Find("reached")->AsBool()) << tap.Dump();
    p.Run("frames 2");
    EXPECT_FALSE(Showing(format));
  }
  // What the screens asked the wrapper for since the last look.
  std::vector<std::string> Requests() {
    AdsManagerWrapper& ads = *AdsManagerWrapper::Instance(p.engine());
    std::vector<std::string> out = ads.Requests();
    ads.ClearRequests();
    return out;
  }

  ShiftPlayer p;
};

TEST_P(StartupPlay, FromTheTermsThroughTheWaitToADonutShiftWithItsAdverts) {
  const bool yes = GetParam();
  Json first = State();
  EXPECT_EQ(first.Find("scene")->AsString(), "Startup");
  // Null means not answered yet, which is different from a no.
  EXPECT_TRUE(first.Find("consent")->IsNull());
  EXPECT_TRUE(first.Find("startup")->Find("waitingForAnswer")->AsBool());
  p.Run("advance 5");
  EXPECT_EQ(Scene(), "Startup") << "nothing goes on until the terms are answered";
  EXPECT_FALSE(Ads(State()).Find("started")->AsBool());

  Json tap = p.Run(std::string("tap Canvas/TermsPanel/Panel/") + (yes ? "Yes" : "No"));
  ASSERT_TRUE(tap.Find("reached")->AsBool()) << tap.Dump();
  // Zero point for the times below, since the wait is counted from the answer and not from the
  // start of the program.
  const double answered = Time();
  Json waiting = State();
  EXPECT_EQ(waiting.Find("consent")->AsBool(), yes);
  // A no still lets the wait go on; it only keeps consent from being reported.
  EXPECT_EQ(Ads(waiting).Find("consentReported")->AsBool(), yes);
  EXPECT_NEAR(waiting.Find("startup")->Find("secondsLeft")->AsNumber(), 18, 0.05);

  p.Run("advance 5");
  Json loading = State();
  EXPECT_EQ(loading.Find("startup")->Find("status")->AsString(), "Getting the adverts ready…");
  EXPECT_TRUE(Ads(loading).Find("started")->AsBool());
  EXPECT_TRUE(Has(*Ads(loading).Find("loaded"), "AppOpen"));
  const Json fill = p.Run("get Canvas/Progress/Fill");
  // The bar shows the elapsed share of the 18 seconds: 5 / 18 is about 0.28.
  EXPECT_NEAR(fill.Find("components")->AsArray()[0].Find("fields")->Find("fillAmount")->AsNumber(), 5.0 / 18, 0.01);

  // 15 s after the answer the app-open advert comes up and holds the time.
  p.Run("advance 10.1");
  ASSERT_TRUE(Showing("AppOpen"));
  const double held = Time();
  EXPECT_NEAR(held - answered, 15, 0.02);
  // Two seconds pass for the driver while game time stands still, so the advert does not use up
  // the wait.
  p.Run("advance 2");
  EXPECT_EQ(Time(), held);
  EXPECT_EQ(Scene(), "Startup");
  ASSERT_TRUE(p.Run("tap HouseAdverts/AppOpen/Close").Find("reached")->AsBool());
  // Three of the 18 seconds are left. After 2.9 the wait is at about 17.9 and still on the first
  // scene; 0.2 more takes it past 18.
  p.Run("advance 2.9");
  EXPECT_EQ(Scene(), "Startup");
  p.Run("advance 0.2");
  Json menu = State();
  EXPECT_EQ(menu.Find("scene")->AsString(), "Game");
  EXPECT_EQ(menu.Find("screen")->AsString(), "MainMenuScene");
  EXPECT_NEAR(menu.Find("time")->AsNumber() - answered, 18, 0.2) << "the menu 18 s of game time after the answer";
  EXPECT_TRUE(menu.Find("startup") == nullptr);

  // The loading cover's interstitial a second into the game scene.
  p.Run("advance 1");
  CloseAdvert("Interstitial");
  // Takes the game scene past the two seconds of its loading cover, so that later taps are not
  // caught by it.
  p.Run("advance 1.1");
  // Discards what the menu and cover asked for; the next list then covers only the way to the
  // shift.
  Requests();

  ASSERT_TRUE(p.StartShift("donut", 1)) << p.Story();
  std::vector<std::string> toTheShift = Requests();
  // Only the presence of these requests is checked, not their order or what else was asked.
  for (const char* r : {"ShowRectBanner BottomRight", "HideBanner", "HideRectBanner"})
    EXPECT_NE(std::find(toTheShift.begin(), toTheShift.end(), r), toTheShift.end()) << r;
  EXPECT_FALSE(Showing("MRec")) << "the briefing's rectangle went with its play button";
  EXPECT_FALSE(Showing("Banner")) << "the donut shift hides the top banner";

  p.Run("advance 3");
  p.Run(std::string("press ") + kShop + "TopBar/PauseButton");
  EXPECT_TRUE(Showing("MRec"));
  // Pausing brings up a full-screen advert as well as the rectangle, and it must be closed before
  // the pause panel can be used.
  CloseAdvert("Interstitial");
  EXPECT_EQ(State().Find("timeScale")->AsNumber(), 0) << "closing the advert leaves the shift paused";
  // The rectangle beside the pause panel leaves its controls free.
  Json resume = p.Run(std::string("tap ") + kShop + "Panels/pauseDialog/ResumeButton");
  EXPECT_TRUE(resume.Find("reached")->AsBool()) << resume.Dump();
  p.Run("frames 2");
  EXPECT_EQ(State().Find("timeScale")->AsNumber(), 1);
  EXPECT_FALSE(Showing("MRec"));
  // Drops the requests of the pause so that the exact comparison below holds only those of the
  // shift's end.
  Requests();

  ASSERT_EQ(p.PlayShift(), End::Pass) << p.Story();
  // Compared as a whole, so an extra request or a changed order at the end of a shift fails here.
  EXPECT_EQ(Requests(), (std::vector<std::string>{"ShowInterstitial", "ShowRectBanner BottomRight"}));
  p.Run("frames 1");
  EXPECT_TRUE(Showing("MRec"));
  CloseAdvert("Interstitial");
  p.Next();
  std::vector<std::string> next = Requests();
  ASSERT_FALSE(next.empty());
  // The rectangle must be taken down before anything else is asked for, or it would stay up over
  // the selection.
  EXPECT_EQ(next.front(), "HideRectBanner");
  EXPECT_EQ(State().Find("screen")->AsString(), "SelectionScene");
  EXPECT_TRUE(p.errors.empty()) << p.Story();

  // What was recorded: nothing at all for a player who said no.
  const std::filesystem::path file = p.engine().config().dataDir / "analytics.jsonl";
  AnalyticsFile::Contents recorded = AnalyticsFile::Read(file);
  // After a no the file itself must be absent, since even an empty one would mean that recording
  // had begun.
  if (!yes) {
    EXPECT_FALSE(std::filesystem::exists(file));
  } else {
    int impressions = 0;
    for (const Json& line : recorded.events) {
      if (line.Find("event")->AsString() != "ad_impression") continue;
      ++impressions;
      EXPECT_EQ(line.Find("params")->Find("ad_platform")->AsString(), "Snack Shift house adverts");
      EXPECT_EQ(line.Find("params")->Find("currency")->AsString(), "USD");
    }
    // One app-open, interstitials from the loading cover, the pause and the passed shift, and the
    // rectangle: 1 + 3 + 1 = 5. It is a lower bound because banners may add more.
    EXPECT_GE(impressions, 5) << "the app-open, three interstitials and the rectangle at least";
    EXPECT_EQ(recorded.damaged, 0);
  }

  // The account's key and unit ids never show in the log or the driver.
  AdSettings account;
  std::string error;
  ASSERT_TRUE(AdSettings::Load(AdSettings::FileOf(p.engine()), account, error)) << error;
  // Gathers the places where a value could surface: the log command, the wrapper's fields, the
  // state and the log file. The values to search for come from the settings, so none is written in
  // the test.
  const std::string seen = p.Run("log all").Dump() + p.Run("get AdsManagerWrapper").Dump() + State().Dump() +
                           test::ReadFile(p.engine().config().dataDir / "log.txt");
  for (AdFormat f : kAdFormats) EXPECT_EQ(seen.find(account.Unit(f)), std::string::npos) << AdFormatName(f);
  EXPECT_EQ(seen.find(account.SdkKey), std::string::npos);
}

// The suffix names the answer, so a failure shows which of the two runs broke.
INSTANTIATE_TEST_SUITE_P(Answers, StartupPlay, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Yes" : "No"; });

TEST(StartupPlayNoAds, WithoutAdvertsTheStartUpStillHandsOverAndAShiftPlays) {
  ShiftPlayer p(77, "", /*noAds*/ true);
  ASSERT_TRUE(p.Started());
  p.Run("tap Canvas/TermsPanel/Panel/Yes");
  EXPECT_NEAR(p.Run("state").Find("startup")->Find("secondsLeft")->AsNumber(), 1, 0.05)
      << "nothing to wait for but the hand-over itself";
  p.Run("advance 1.1");
  Json state = p.Run("state");
  EXPECT_EQ(state.Find("scene")->AsString(), "Game");
  EXPECT_TRUE(state.Find("ads")->Find("off")->AsBool());
  p.Run("advance 2");
  ASSERT_TRUE(p.StartShift("donut", 1)) << p.Story();
  p.Run(std::string("press ") + kShop + "TopBar/PauseButton");
  state = p.Run("state");
  EXPECT_TRUE(state.Find("ads")->Find("showing")->AsArray().empty());
  EXPECT_FALSE(state.Find("ads")->Find("started")->AsBool());
  p.Run(std::string("press ") + kShop + "Panels/pauseDialog/ResumeButton");
  EXPECT_EQ(p.PlayShift(), End::Pass) << p.Story();
  EXPECT_EQ(p.engine().FindAllNamed("HouseAdverts").size(), 0u) << "no advert was ever put on screen";
  EXPECT_TRUE(p.errors.empty()) << p.Story();
}

}  // namespace
}  // namespace snack
