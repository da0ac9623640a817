#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/AdsFixture.h"
#include "game/analytics/AnalyticsFile.h"

namespace snack {
namespace {

using Pos = AdsManagerWrapper::AdPosition;
using Strings = std::vector<std::string>;

class Ads : public ::testing::Test {
 protected:
  test::AdsEngine e;
  // A second name for the fixture's pointer: ads-> reaches the wrapper, while e-> goes through to
  // the engine.
  AdsManagerWrapper*& ads = e.ads;
};

TEST_F(Ads, TheFirstWrapperStaysAndLaterOnesRemoveThemselves) {
  EXPECT_EQ(AdsManagerWrapper::Instance(*e), ads);
  EXPECT_TRUE(ads->Owner().KeptAcrossLoads());
  // The Ref tests false once its object is gone, which is how the removal is seen after the frame.
  Ref<SceneObject> second = e->CreateObject("Second");
  second->AddComponent<AdsManagerWrapper>();
  e.Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(AdsManagerWrapper::Instance(*e), ads);
}

TEST_F(Ads, RequestsBeforeTheServiceReportsItsStartAreDroppedNotQueued) {
  ads->initialize(true);
  ASSERT_NE(e.fake, nullptr);
  // Starting loads nothing yet; the loads wait for the service's own report.
  EXPECT_EQ(e.fake->Take(), Strings{"Start"});
  EXPECT_EQ(e.fake->account.SdkKey, test::kTestKey) << "the service gets the account of ads.json";
  EXPECT_EQ(e.fake->account.Unit(AdFormat::MRec), "unit-SECRET-mrec");
  EXPECT_EQ(e.fake->account.TestDevices, Strings{"device-SECRET-1"});
  bool rewarded = false;
  ads->ShowBanner(Pos::TopCenter);
  ads->ShowRectBanner(Pos::BottomRight);
  ads->ShowInterstitial();
  ads->ShowRewardedVideo([&] { rewarded = true; });
  ads->ShowAppOpen();
  ads->HideBanner();
  e.Frames(2);
  EXPECT_FALSE(ads->InitSucceded);
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
  EXPECT_TRUE(e.fake->Take().empty()) << "nothing reached the service";
  // A dropped request is still noted in Requests, with the reason behind it, though the service
  // never hears of it.
  EXPECT_EQ(ads->Requests()[1], "ShowBanner TopCenter (service not started)");
  EXPECT_EQ(e.LogCount("InitCalled"), 1);

  // Once started, the service loads the three full-screen formats, and
  // nothing asked before comes back.
  e.fake->events->OnStarted();
  e.Frames(1);
  EXPECT_TRUE(ads->InitSucceded);
  EXPECT_EQ(e.LogCount("InitSuccess"), 1);
  EXPECT_EQ(e.fake->Take(), (Strings{"Load Interstitial", "Load Rewarded", "Load AppOpen"}));
  EXPECT_FALSE(rewarded);
}

TEST_F(Ads, AnInterstitialWithNothingLoadedStartsALoadAndTheNextRequestShowsIt) {
  e.Started();
  ads->ShowInterstitial();
  // No Show is noted, and the fake notes even a Show it refuses, so the wrapper must have asked
  // IsLoaded first.
  EXPECT_EQ(e.fake->Take(), Strings{"Load Interstitial"});
  EXPECT_FALSE(ads->AdShown);
  // The fake answers IsLoaded from this set alone. The OnLoaded report below is only news to the
  // wrapper and would not make the advert showable by itself.
  e.fake->loaded.insert(AdFormat::Interstitial);
  e.fake->events->OnLoaded(AdFormat::Interstitial);
  e.Frames(1);
  ads->ShowInterstitial();
  // Exactly one Show: the first request was not kept and played when the load came in.
  EXPECT_EQ(e.fake->Take(), Strings{"Show Interstitial"});
  EXPECT_TRUE(e.fake->IsShowing(AdFormat::Interstitial));
  e.fake->Close(AdFormat::Interstitial);
  e.Frames(1);
  EXPECT_EQ(e.fake->Take(), Strings{"Load Interstitial"}) << "a closed interstitial is replaced";
}

TEST_F(Ads, BannersAreAskedForAtTheirPlacesAndTheTopBannerIs320Wide) {
  e.Started();
  ads->ShowBanner(Pos::TopCenter);
  ads->ShowRectBanner(Pos::BottomRight);
  ads->HideRectBanner();
  ads->HideBanner();
  // The notes read format, place, width. The rectangle passes 0 as its width; only the top banner
  // asks for one.
  EXPECT_EQ(e.fake->Take(), (Strings{"ShowBanner Banner TopCenter 320", "ShowBanner MRec BottomRight 0",
                                     "HideBanner MRec", "HideBanner Banner"}));
}

TEST_F(Ads, AnAppOpenRequestShowsTheLoadedOneAndAlwaysLoadsTheNext) {
  e.Started();
  ads->ShowAppOpen();
  EXPECT_EQ(e.fake->Take(), Strings{"Load AppOpen"});
  e.fake->loaded.insert(AdFormat::AppOpen);
  ads->ShowAppOpen();
  // Showing uses up the loaded advert, so the load for the next one follows at once, without
  // waiting for the close as an interstitial does.
  EXPECT_EQ(e.fake->Take(), (Strings{"Show AppOpen", "Load AppOpen"}));
  EXPECT_TRUE(e.fake->IsShowing(AdFormat::AppOpen));
}

TEST_F(Ads, ARewardedVideoKeepsItsCallbackOnlyWhenShownAndOneRewardRunsItOnce) {
  e.Started();
  int calls = 0;
  ads->ShowRewardedVideo([&] { ++calls; });
  // A callback kept here would be run by a reward that belongs to some later video.
  EXPECT_FALSE(ads->RewardHandle) << "no video was shown, so no reward is waiting";
  EXPECT_EQ(e.fake->Take(), Strings{"Load Rewarded"});

  e.fake->loaded.insert(AdFormat::Rewarded);
  EXPECT_TRUE(ads->IsRewardedVideoAvailable());
  // The fake takes the video out of its loaded set when it shows it, so the request after this one
  // finds nothing to play.
  ads->ShowRewardedVideo([&] { ++calls; });
  // A second request while it plays shows nothing and subscribes nothing more.
  ads->ShowRewardedVideo([&] { ++calls; });
  e.fake->events->OnReward();
  EXPECT_EQ(calls, 0) << "the reward waits for the wrapper's frame";
  e.Frames(1);
  EXPECT_EQ(calls, 1);
  e.Frames(3);
  EXPECT_EQ(calls, 1);

  // A second video later: its one reward runs its own callback once, and the
  // first video's callback no more.
  e.fake->Close(AdFormat::Rewarded);
  e.Frames(1);
  // Needed again because the first show used up the loaded video.
  e.fake->loaded.insert(AdFormat::Rewarded);
  int second = 0;
  ads->ShowRewardedVideo([&] { ++second; });
  e.fake->events->OnReward();
  // The second frame would reveal a reward that runs its callback twice.
  e.Frames(2);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(calls, 1);
}

TEST_F(Ads, ARewardReportedTwiceBeforeTheNextFrameRunsTheCallbackOnce) {
  int calls = 0;
  ads->RewardHandle = [&] { ++calls; };
  // A flag and not a counter, so two reports before a frame leave it just as one does. The frame
  // runs the callback and clears the flag; no service is needed for that.
  ads->isRewarded = true;
  ads->isRewarded = true;
  EXPECT_EQ(calls, 0);
  e.Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ads->isRewarded);
  e.Frames(3);
  EXPECT_EQ(calls, 1);
}

// How many app-open adverts the screens asked for since the last look.
int AppOpenRequests(AdsManagerWrapper& ads) {
  int n = 0;
  for (const std::string& r : ads.Requests()) n += r == "ShowAppOpen";
  ads.ClearRequests();
  return n;
}

// The player leaves the game and comes back.
void Return(test::AdsEngine& e) {
  e->ApplicationPause(true);
  e->ApplicationPause(false);
}

void Seconds(test::AdsEngine& e, double seconds) { e.Frames(static_cast<int>(seconds * 60 + 0.5)); }

// A full-screen advert marks itself shown, so that the return to the game it
// causes (an advert that takes the foreground) asks for no app-open advert;
// once it is closed in the game's own window, as the house adverts are, the
// next return is the player's and is treated as one.
TEST_F(Ads, AFullScreenAdvertSwallowsOnlyTheReturnItCauses) {
  enum class Order { ClosedThenReturn, ReturnWhileUp, ClosedInTheBackground };
  struct Case {
    const char* name;
    Order order;
    int appOpensAtTheReturn;
  };
  const Case cases[] = {
      {"closed in the game, then the player leaves and comes back", Order::ClosedThenReturn, 1},
      {"the player comes back while it is up", Order::ReturnWhileUp, 0},
      {"it took the foreground and closed there", Order::ClosedInTheBackground, 0},
  };
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(AdFormatName(f)) + ": " + c.name);
      test::AdsEngine g;
      g.Started();
      g.fake->loaded.insert(f);
      if (f == AdFormat::Interstitial) g.ads->ShowInterstitial();
      if (f == AdFormat::Rewarded) g.ads->ShowRewardedVideo([] {});
      if (f == AdFormat::AppOpen) g.ads->ShowAppOpen();  // as the start-up asks: the stamp stays
      EXPECT_TRUE(g.ads->AdShown);
      AppOpenRequests(*g.ads);
      Seconds(g, 2);
      if (c.order == Order::ReturnWhileUp) Return(g);
      if (c.order == Order::ClosedInTheBackground) g->ApplicationPause(true);
      g.fake->Close(f);
      g.Frames(1);
      EXPECT_EQ(g.ads->AdShown, c.order == Order::ClosedInTheBackground);
      if (c.order == Order::ClosedThenReturn) Return(g);
      if (c.order == Order::ClosedInTheBackground) g->ApplicationPause(false);
      EXPECT_EQ(AppOpenRequests(*g.ads), c.appOpensAtTheReturn);
      EXPECT_FALSE(g.ads->AdShown);
      // However late it comes, the next return is the player's own.
      Seconds(g, 200);
      Return(g);
      EXPECT_EQ(AppOpenRequests(*g.ads), 1);
    }
  }
}

// Returns to the game ask for an app-open advert when more than 30 s of the
// game's real time passed since the last one that did; the first return
// after launch always does. The game's real time runs on behind a stopped
// time scale, and a stall of the machine counts as the one short frame the
// game lets it be.
TEST_F(Ads, AppOpenRequestsOfReturnsAreSpacedByThirtySecondsOfTheGamesRealTime) {
  e.Started();
  struct Step {
    const char* name;
    double after;  // seconds of frames since the step before
    int appOpens;
  };
  const Step steps[] = {
      {"the first return after launch", 0, 1},
      {"0 s after that request", 0, 0},
      {"10 s after it", 10, 0},
      {"30 s after it, not more", 20, 0},
      {"41 s after it", 11, 1},
      {"10 s after the second request", 10, 0},
      {"31 s after it, the game paused", 21, 1},
  };
  ads->ShowAppOpen();  // the start-up's own request moves nothing
  AppOpenRequests(*ads);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (std::string(step.name).find("paused") != std::string::npos) e->time.SetTimeScale(0);
    Seconds(e, step.after);
    Return(e);
    EXPECT_EQ(AppOpenRequests(*ads), step.appOpens);
  }
  e->time.SetTimeScale(1);
  // The machine stood still for 40 s: the game saw one frame of at most 0.1 s.
  Seconds(e, 1);
  e->Frame(40 * kTicksPerSecond);
  Return(e);
  EXPECT_EQ(AppOpenRequests(*ads), 0);
}

// Game time stands still behind a full-screen advert; closing it brings back
// the time scale the game had settled on, or last asked for.
TEST_F(Ads, AFullScreenAdvertHoldsTheGameTimeAndGivesBackTheScaleTheGameWants) {
  struct Case {
    const char* name;
    float before;      // the time scale when the advert is asked for
    float sameFrame;   // set right after the request (a pause panel stops the time), < 0: none
    float whileShown;  // set while the advert is up (the back key resumed), < 0: none
    // The last scale the game set, or `before` when it set none: 1 for the first case, the pause
    // panel's 0 for the second, and the 1 set behind the advert for the third.
    float afterClose;
  };
  const Case cases[] = {
      {"over a running game", 1, -1, -1, 1},
      {"asked for by a pause panel", 1, 0, -1, 0},
      {"the game resumed behind it", 0, -1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::AdsEngine g;
    g.Started();
    g->time.SetTimeScale(c.before);
    g.fake->loaded.insert(AdFormat::Interstitial);
    g.ads->ShowInterstitial();
    // Zero is a real scale here, a stopped game, so only a negative value can mean that none is
    // set.
    if (c.sameFrame >= 0) g->time.SetTimeScale(c.sameFrame);
    g.ads->Animate();  // the end of the frame the request was made in
    const double at = g->time.Seconds();
    g.Frames(30);
    if (c.whileShown >= 0) {
      g->time.SetTimeScale(c.whileShown);
      g.ads->Animate();  // the end of the frame the game asked in
    }
    g.Frames(30);
    EXPECT_EQ(g->time.Seconds(), at) << "no game time passed behind the advert";
    // Holds even where the game has just asked for 1: the wrapper remembers that wish and puts the
    // scale back to 0 until the close.
    EXPECT_EQ(g->time.TimeScale(), 0);
    g.fake->Close(AdFormat::Interstitial);
    // The close is only a report until the wrapper's next frame, where the scale comes back.
    g.Frames(1);
    EXPECT_EQ(g->time.TimeScale(), c.afterClose);
    EXPECT_FALSE(g.ads->FullScreenShown());
  }
}

TEST_F(Ads, TheServiceHearsThePlayersAnswer) {
  for (bool answer : {false, true}) {
    test::AdsEngine g;
    g.ads->initialize(answer);
    ASSERT_NE(g.fake, nullptr);
    // The fake's consent starts out empty, and an empty optional is not equal to false, so the
    // "no" round also proves that the service was told.
    EXPECT_EQ(g.fake->consent, answer);
    EXPECT_EQ(g.ads->ConsentGiven(), answer);
  }
}

TEST_F(Ads, LogShowsTheLineInTheOptionalLabel) {
  // Logged while there is no label yet, which must work and still reach the engine's log.
  ads->Log("hello");
  auto* label = e->CreateObject("Label")->AddComponent<Text>();
  ads->_log = label;
  ads->Log("InitSuccess");
  EXPECT_EQ(label->text, "InitSuccess");
  EXPECT_EQ(e.LogCount("hello"), 1);
}

// ---- adverts off ------------------------------------------------------------

TEST(AdsOff, NoAdsAndADisabledAccountNeverStartAServiceAndDropEveryRequest) {
  struct Case {
    const char* name;
    bool noAdsOption;
    std::string adsJson;
  };
  const Case cases[] = {
      {"--no-ads", true, test::TestAdsJson()},
      {"--no-ads without a settings file", true, ""},
      {"\"enabled\": false", false, test::TestAdsJson(false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::AdsEngine g(c.adsJson);
    // Has to come before initialize, which is where the service would be made.
    if (c.noAdsOption) AdsManagerWrapper::TurnOff(*g);
    g.ads->initialize(true);
    g.ads->ShowInterstitial();
    g.ads->ShowBanner(AdPosition::TopCenter);
    g.Frames(2);
    EXPECT_EQ(g.fake, nullptr) << "no service was made";
    EXPECT_EQ(g.ads->service(), nullptr);
    EXPECT_TRUE(g.ads->TurnedOff());
    EXPECT_FALSE(g.ads->InitSucceded);
    // Adverts that are off on purpose are no problem to report. In the case without a settings
    // file this also shows that the missing file raises no warning.
    EXPECT_EQ(g->log.Recent(LogLevel::Warning).size(), 0u);
  }
}

TEST(AdsOff, ABrokenOrMissingAccountKeepsAdvertsOffWithTheFileAndFieldInTheLog) {
  struct Case {
    const char* name;
    // Empty text means that the fixture writes no ads.json at all.
    std::string adsJson;
    const char* problem;
  };
  const Case cases[] = {
      {"missing", "", "ads.json: cannot be read"},
      {"not JSON", "{", "ads.json: line 1"},
      {"a unit missing", R"({"enabled": true, "platform": "P", "sdkKey": "k", "units": {}, "testDevices": []})",
       "\"units.Interstitial\" is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::AdsEngine g(c.adsJson);
    g.ads->initialize(true);
    EXPECT_EQ(g.ads->service(), nullptr);
    // Told exactly once; on a failure the last line of the log is printed to show what was said
    // instead.
    EXPECT_EQ(g.LogCount(c.problem), 1) << g.engine->log.Recent().back().second;
  }
}

// ---- the revenue report -----------------------------------------------------

class Revenue : public ::testing::Test {
 protected:
  // Reads the file afresh on each call, so call it only after the frame that handles the report.
  std::vector<Json> Lines() { return AnalyticsFile::Read(e->config().dataDir / "analytics.jsonl").events; }
  test::AdsEngine e;
};

TEST_F(Revenue, EachFormatIsReportedUnderItsAdvertTypeAndAnythingElseAsABanner) {
  const std::pair<const char*, const char*> cases[] = {
      {"Interstitial", "INTER"}, {"Rewarded", "REWARDED"}, {"Banner", "BANNER"}, {"MRec", "MREC"},
      {"AppOpen", "APPOPEN"},    {"Native", "BANNER"},     {"", "BANNER"},
  };
  // Compared as text, since the result is a C string and its pointer would say nothing. A format
  // that is unknown or empty falls back to BANNER.
  for (const auto& [format, type] : cases) EXPECT_STREQ(AdsManagerWrapper::AdTypeOf(format), type) << format;
}

TEST_F(Revenue, APaidImpressionGoesToBothServicesWithThePlatformOfTheSettings) {
  e.Started(true);
  e.fake->events->OnPaidImpression({"unit-SECRET-mrec", "MRec", "House", 0.25});
  e.Frames(1);
  std::vector<Json> lines = Lines();
  // One impression gives two lines, the one for "events" first and the one for "game" second.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Find("service")->AsString(), "events");
  EXPECT_EQ(lines[0].Find("event")->AsString(), "ad_impression");
  // Comparing the whole dump also fixes the order of the fields and rules out extra ones. The
  // format keeps the service's spelling MRec here, while the game's line below uses MREC.
  EXPECT_EQ(lines[0].Find("params")->Dump(),
            R"({"ad_platform":"Test Platform","ad_source":"House","ad_unit_name":"unit-SECRET-mrec",)"
            R"("ad_format":"MRec","value":0.25,"currency":"USD"})");
  // The time differs from run to run, so only its kind is checked.
  EXPECT_TRUE(lines[0].Find("time")->IsString());
  EXPECT_EQ(lines[1].Find("service")->AsString(), "game");
  EXPECT_EQ(lines[1].Find("params")->Dump(),
            R"({"adType":"MREC","provider":"Test Platform","unitId":"unit-SECRET-mrec","revenue":0.25})");
}

TEST_F(Revenue, APlayerWhoSaidNoLeavesNoTraceInTheAnalytics) {
  // Refusing consent does not keep the service from starting, so an impression can still come in
  // and has to be dropped by the wrapper's side.
  e.Started(false);
  e.fake->events->OnPaidImpression({"unit-SECRET-inter", "Interstitial", "House", 0});
  e.Frames(1);
  EXPECT_TRUE(Lines().empty());
  // Not even an empty file may be left behind, which the empty list above could not tell apart.
  EXPECT_FALSE(std::filesystem::exists(e->config().dataDir / "analytics.jsonl"));
}

}  // namespace
}  // namespace snack
