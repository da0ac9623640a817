/*
 * Plays the shipped house adverts through the ads wrapper in a test engine and checks timing,
 * layout, rewards, logging and failure. The fixture loads the catalogue from the shipped assets,
 * so expected waits follow that data instead of fixed numbers. A typical test calls Ready, which
 * starts the service and runs frames until the formats have loaded, then shows an advert, steps
 * the clock and inspects the view that came up. Tests that need altered assets copy them to a
 * temporary folder and run a second engine there, leaving the source assets untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/ads/AdsFixture.h"
#include "game/ads/HouseAdCatalogue.h"
#include "game/ads/HouseAdService.h"
#include "game/ads/HouseAdView.h"
#include "game/analytics/AnalyticsFile.h"

namespace snack {
namespace {

// The wrapper with the house adverts the game ships, on the real assets.
class HouseAds : public ::testing::Test {
 protected:
  HouseAds() : e(SNACK_SOURCE_ASSETS) {
    RegisterAdTypes(e->registry);
    ads = e->CreateObject("AdsManagerWrapper")->AddComponent<AdsManagerWrapper>();
    std::string error;
    EXPECT_TRUE(HouseAdCatalogue::Load(HouseAdCatalogue::FileOf(*e), e->assets, times, error)) << error;
  }
  // The cast is unchecked: it relies on the wrapper running the house service, and on initialize
  // having been called.
  HouseAdService& Service() { return *static_cast<HouseAdService*>(ads->service()); }
  // Starts the service and waits until the full-screen formats have loaded.
  void Ready(bool consent = true) {
    ads->initialize(consent);
    ASSERT_NE(ads->service(), nullptr);
    // Loads run side by side once the service has started, so the wait is the start time plus the
    // longest load, not the sum of them.
    float longest = 0;
    for (AdFormat f : kAdFormats) longest = std::max(longest, times.LoadSeconds(f));
    e.Run(times.startSeconds + longest + 0.1);
    ASSERT_TRUE(ads->InitSucceded);
  }
  SceneObject* View(AdFormat f) { return Service().View(f); }
  // Gives no value when the view is not up or lacks the part, so comparing with an expected
  // rectangle fails the check instead of dereferencing null.
  std::optional<RectF> Rect(AdFormat f, const char* part) {
    SceneObject* v = View(f);
    SceneObject* o = v ? v->Find(part) : nullptr;
    return o ? ui::ScreenRect(*o) : std::nullopt;
  }
  std::vector<Json> Analytics() { return AnalyticsFile::Read(e->config().dataDir / "analytics.jsonl").events; }

  test::TestEngine e;
  AdsManagerWrapper* ads = nullptr;
  HouseAdCatalogue times;
};

TEST_F(HouseAds, TheServiceStartsAndLoadsInTheCataloguesSimulatedTimes) {
  ads->initialize(true);
  // Adding up sixtieths of a second can land a hair short of the target; the 1e-9 stops that from
  // costing one extra frame.
  auto runUntil = [&](double seconds) {
    while (e->time.RealSeconds() < seconds - 1e-9) e->FrameSeconds(1.0 / 60);
  };
  // The loop may overshoot by up to one frame, about 0.017 s, so aiming 0.05 s early still ends
  // before the start.
  runUntil(times.startSeconds - 0.05);
  EXPECT_FALSE(ads->InitSucceded);
  runUntil(times.startSeconds);
  ASSERT_TRUE(ads->InitSucceded);
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
    SCOPED_TRACE(AdFormatName(f));
    // Each format gets a fresh engine whose clock begins at zero, so its load time is measured
    // from its own start.
    test::TestEngine g(SNACK_SOURCE_ASSETS);
    RegisterAdTypes(g->registry);
    auto* w = g->CreateObject("AdsManagerWrapper")->AddComponent<AdsManagerWrapper>();
    w->initialize(true);
    const double loaded = times.startSeconds + times.LoadSeconds(f);
    while (g->time.RealSeconds() < loaded - 0.05) g->FrameSeconds(1.0 / 60);
    EXPECT_FALSE(w->service()->IsLoaded(f));
    // The clock stands between 0.05 and about 0.033 s before the load is due, so 0.06 s more is
    // sure to cross it.
    g.Run(0.06);
    EXPECT_TRUE(w->service()->IsLoaded(f));
  }
  EXPECT_FALSE(Service().IsLoaded(AdFormat::Banner)) << "banners load when they are asked for";
}

TEST_F(HouseAds, TheBannerIs320WideAtTheTopCentreAndTheRectangleAtTheBottomRight) {
  Ready();
  ads->ShowBanner(AdPosition::TopCenter);
  ads->ShowRectBanner(AdPosition::BottomRight);
  EXPECT_FALSE(View(AdFormat::Banner)) << "a banner shows once it has loaded";
  e.Run(std::max(times.LoadSeconds(AdFormat::Banner), times.LoadSeconds(AdFormat::MRec)) + 0.05);
  // On the 1280 by 720 screen the centred banner starts at (1280 - 320) / 2 = 480, and the
  // rectangle at 1280 - 300 = 980 and 720 - 250 = 470.
  EXPECT_EQ(Rect(AdFormat::Banner, "Background"), (RectF{480, 0, 320, 50}));
  EXPECT_EQ(Rect(AdFormat::MRec, "Background"), (RectF{980, 470, 300, 250}));
  const Text& line = *View(AdFormat::Banner)->Find("Line")->GetComponent<Text>();
  EXPECT_FALSE(line.text.empty());
  EXPECT_EQ(line.text.find('{'), std::string::npos) << line.text;

  ads->HideBanner();
  e.Run(0.05);
  EXPECT_FALSE(View(AdFormat::Banner));
  ads->ShowBanner(AdPosition::TopCenter);
  e.Run(0.05);
  EXPECT_TRUE(View(AdFormat::Banner)) << "a hidden banner stays loaded and comes back at once";
  int banners = 0;
  // The rectangle was on screen too, so the format is compared as well. The event name is tested
  // first, so params is looked up only on impressions.
  for (const Json& l : Analytics())
    banners +=
        l.Find("event")->AsString() == "ad_impression" && l.Find("params")->Find("ad_format")->AsString() == "Banner";
  EXPECT_EQ(banners, 2) << "each appearance is one impression";
}

TEST_F(HouseAds, AnInterstitialCoversTheScreenAndItsCloseControlComesAfterItsCountdown) {
  Ready();
  ads->ShowInterstitial();
  ASSERT_TRUE(View(AdFormat::Interstitial));
  EXPECT_EQ(Rect(AdFormat::Interstitial, "Backdrop"), (RectF{0, 0, 1280, 720}));
  SceneObject* close = View(AdFormat::Interstitial)->Find("Close");
  SceneObject* countdown = View(AdFormat::Interstitial)->Find("Countdown");
  // With 0.1 s left the countdown still reads 1, so it rounds up and does not show 0 while the
  // close control is hidden.
  e.Run(times.interstitialCloseSeconds - 0.1);
  EXPECT_FALSE(close->ActiveSelf());
  EXPECT_TRUE(countdown->ActiveSelf());
  EXPECT_EQ(countdown->Find("Seconds")->GetComponent<Text>()->text, "1");
  // Taken while the advert is up: the countdown has to finish although the game's clock does not
  // move, so it cannot depend on game time.
  const double gameTime = e->time.Seconds();
  e.Run(0.2);
  EXPECT_FALSE(countdown->ActiveSelf());
  ASSERT_TRUE(ui::IsPressable(*close)) << "nothing covers the advert's close control";
  EXPECT_EQ(e->time.Seconds(), gameTime) << "the game's time stands still behind it";

  RectF r = *ui::ScreenRect(*close);
  // Press and release go into separate frames, as a real tap would, at the centre of the control.
  e->input.Push({InputEventType::PointerDown, {r.x + r.w / 2, r.y + r.h / 2}, 0});
  e.Run(1.0 / 60);
  e->input.Push({InputEventType::PointerUp, {r.x + r.w / 2, r.y + r.h / 2}, 0});
  e.Run(2.0 / 60);
  EXPECT_FALSE(View(AdFormat::Interstitial));
  EXPECT_EQ(e->time.TimeScale(), 1);
  EXPECT_FALSE(Service().IsLoaded(AdFormat::Interstitial));
  e.Run(times.LoadSeconds(AdFormat::Interstitial) + 0.05);
  EXPECT_TRUE(Service().IsLoaded(AdFormat::Interstitial)) << "the next one loaded after the close";
}

TEST_F(HouseAds, ABannerThatComesUpDuringAFullScreenAdvertStaysBehindIt) {
  Ready();
  ads->ShowInterstitial();
  // Asked for after the interstitial is up, so the rectangle finishes loading and appears while
  // the game's time is stopped. The ray through its centre must still hit the interstitial first.
  ads->ShowRectBanner(AdPosition::BottomRight);
  e.Run(times.LoadSeconds(AdFormat::MRec) + 0.05);
  ASSERT_TRUE(View(AdFormat::MRec));
  RectF r = *Rect(AdFormat::MRec, "Background");
  SceneObject* top = ui::RaycastObject(*e, {r.x + r.w / 2, r.y + r.h / 2});
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->IsDescendantOf(*View(AdFormat::Interstitial))) << top->Path();
}

TEST_F(HouseAds, AnAppOpenAdvertMayBeClosedAtOnce) {
  Ready();
  ads->ShowAppOpen();
  ASSERT_TRUE(View(AdFormat::AppOpen));
  e.Run(1.0 / 60);
  EXPECT_TRUE(ui::IsPressable(*View(AdFormat::AppOpen)->Find("Close")));
  EXPECT_FALSE(View(AdFormat::AppOpen)->Find("Card/Reward")->ActiveSelf());
}

TEST_F(HouseAds, ARewardedVideoCountsDownToItsRewardAndOnlyThenOffersItsClose) {
  Ready();
  int rewards = 0;
  ads->ShowRewardedVideo([&] { ++rewards; });
  ASSERT_TRUE(View(AdFormat::Rewarded));
  SceneObject* view = View(AdFormat::Rewarded);
  EXPECT_TRUE(view->Find("Card/Reward")->ActiveSelf());
  // Halfway through, the bar should be half full; the 0.02 tolerance absorbs the rounding to whole
  // frames.
  e.Run(times.rewardedSeconds / 2);
  EXPECT_EQ(rewards, 0);
  EXPECT_NEAR(view->Find("Card/Reward/Fill")->GetComponent<Image>()->FillAmount(), 0.5f, 0.02f);
  EXPECT_FALSE(view->Find("Close")->ActiveSelf());
  e.Run(times.rewardedSeconds / 2 + 0.05);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(ui::IsPressable(*view->Find("Close")));
  EXPECT_EQ(view->Find("Card/Reward/Label")->GetComponent<Text>()->text, "Reward earned! You can close the video");
  // Closing after the reward has been paid must not pay it again, hence the further half second
  // before the count is checked.
  view->GetComponent<HouseAdView>()->Close();
  e.Run(0.5);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(View(AdFormat::Rewarded));
}

TEST_F(HouseAds, AVideoClosedBeforeItsEndEarnsNothing) {
  Ready();
  int rewards = 0;
  ads->ShowRewardedVideo([&] { ++rewards; });
  e.Run(1);
  EXPECT_FALSE(View(AdFormat::Rewarded)->GetComponent<HouseAdView>()->Closable());
  // Closes through the service, which works even while the view is not yet closable. Running past
  // the video's full length then shows that no reward timer outlives the view.
  Service().Close(AdFormat::Rewarded);
  e.Run(times.rewardedSeconds + 1);
  EXPECT_EQ(rewards, 0);
}

TEST_F(HouseAds, OneFullScreenAdvertAtATimeAndTheCardsTakeTurns) {
  Ready();
  ads->ShowInterstitial();
  std::string first = View(AdFormat::Interstitial)->Find("Card/Ribbon/Headline")->GetComponent<Text>()->text;
  // A refused Show returns false and is not queued: the app-open advert appears only when it is
  // asked for again after the interstitial closes.
  EXPECT_FALSE(Service().Show(AdFormat::AppOpen)) << "an app-open advert waits while the interstitial is up";
  EXPECT_FALSE(View(AdFormat::AppOpen));
  Service().Close(AdFormat::Interstitial);
  e.Run(0.05);
  ads->ShowAppOpen();
  ASSERT_TRUE(View(AdFormat::AppOpen));
  // The two formats draw from one rotation of cards, so a different format still gets a different
  // headline.
  EXPECT_NE(View(AdFormat::AppOpen)->Find("Card/Ribbon/Headline")->GetComponent<Text>()->text, first);
}

TEST_F(HouseAds, TheLevelReminderNamesTheLevelThePlayerIsOn) {
  e->prefs.SetInt("UNLOCKED_LEVELS", 7);
  Ready();
  bool found = false;
  // Each showing brings up the next card, so one pass per card reaches the reminder wherever it
  // stands in the catalogue. The wait after each close lets the next advert load.
  for (size_t i = 0; i < times.cards.size() && !found; ++i) {
    ads->ShowAppOpen();
    SceneObject* v = View(AdFormat::AppOpen);
    ASSERT_TRUE(v);
    found = v->Find("Card/Ribbon/Headline")->GetComponent<Text>()->text == "Level 7 is waiting";
    Service().Close(AdFormat::AppOpen);
    e.Run(times.LoadSeconds(AdFormat::AppOpen) + 0.1);
  }
  EXPECT_TRUE(found);
}

TEST_F(HouseAds, ABrokenAdvertPrefabIsReportedOnceAndNothingIsShown) {
  test::TempDir assets;
  std::filesystem::copy(SNACK_SOURCE_ASSETS, assets.path(), std::filesystem::copy_options::recursive);
  // The replacement is valid JSON that names a sprite that does not exist, so the failure comes
  // from building the advert and the log can be matched on the sprite's name.
  for (const char* prefab : {"HouseBanner", "HouseFullScreen"})
    test::WriteFile(assets.path() / "scenes" / "prefabs" / "ads" / (std::string(prefab) + ".prefab.json"),
                    R"({"root": {"name": "Broken", "components": [{"type": "Image", "sprite": "ui/missing"}]}})");
  test::TestEngine g(assets.path());
  RegisterAdTypes(g->registry);
  auto* wrapper = g->CreateObject("AdsManagerWrapper")->AddComponent<AdsManagerWrapper>();
  wrapper->initialize(true);
  g.Run(5);
  ASSERT_TRUE(wrapper->service()->IsLoaded(AdFormat::Interstitial));
  wrapper->ShowInterstitial();
  wrapper->ShowBanner(AdPosition::TopCenter);
  g.Run(3);
  EXPECT_FALSE(wrapper->AdShown);
  EXPECT_FALSE(wrapper->FullScreenShown());
  // A full-screen advert stops the game's time, so a failed one must leave the scale at 1 or the
  // game would stay frozen.
  EXPECT_EQ(g->time.TimeScale(), 1);
  EXPECT_TRUE(wrapper->service()->IsLoaded(AdFormat::Interstitial)) << "the advert is kept for a later try";
  EXPECT_FALSE(wrapper->service()->IsShowing(AdFormat::Banner));
  const auto errors = g->log.Recent(LogLevel::Error);
  // One error belongs to the full-screen prefab and one to the banner, though three seconds of
  // frames have run since both were asked for.
  ASSERT_EQ(errors.size(), 2u) << "one line for each, not one a frame";
  for (const auto& [level, line] : errors) EXPECT_NE(line.find("ui/missing"), std::string::npos) << line;
}

TEST_F(HouseAds, AnAccountWithoutAKeyNeverStarts) {
  test::TempDir assets;
  std::filesystem::copy(SNACK_SOURCE_ASSETS, assets.path(), std::filesystem::copy_options::recursive);
  test::WriteFile(assets.path() / "ads.json", R"({"enabled": true, "platform": "P", "sdkKey": "",
      "units": {"Interstitial": "a", "Rewarded": "b", "Banner": "c", "MRec": "d", "AppOpen": "e"}, "testDevices": []})");
  test::TestEngine g(assets.path());
  RegisterAdTypes(g->registry);
  auto* wrapper = g->CreateObject("AdsManagerWrapper")->AddComponent<AdsManagerWrapper>();
  wrapper->initialize(true);
  g.Run(10);
  EXPECT_FALSE(wrapper->InitSucceded);
  // The count is asserted before the first entry is indexed, and it also shows that ten seconds of
  // frames do not repeat the warning.
  ASSERT_EQ(g->log.Recent(LogLevel::Warning).size(), 1u);
  EXPECT_NE(g->log.Recent(LogLevel::Warning)[0].second.find("has no key"), std::string::npos);
}

}  // namespace
}  // namespace snack
