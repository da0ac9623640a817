#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "game/ads/AdsManagerWrapper.h"
#include "game/frame/FrameTestKit.h"

namespace snack {
namespace {

using Pos = AdsManagerWrapper::AdPosition;

class Ads : public ::testing::Test {
 protected:
  Ads() { ads = e->CreateObject("AdsManagerWrapper")->AddComponent<AdsManagerWrapper>(); }
  test::GameEngine e;
  AdsManagerWrapper* ads = nullptr;
};

TEST_F(Ads, TheFirstWrapperStaysAndLaterOnesRemoveThemselves) {
  EXPECT_EQ(AdsManagerWrapper::Instance(*e), ads);
  EXPECT_TRUE(ads->Owner().KeptAcrossLoads());
  Ref<SceneObject> second = e->CreateObject("Second");
  second->AddComponent<AdsManagerWrapper>();
  e.Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(AdsManagerWrapper::Instance(*e), ads);
}

TEST_F(Ads, RequestsBeforeTheServiceStartsDoNothing) {
  ads->initialize(true);
  ads->ShowBanner(Pos::TopCenter);
  ads->ShowRectBanner(Pos::BottomRight);
  ads->ShowInterstitial();
  bool rewarded = false;
  ads->ShowRewardedVideo([&] { rewarded = true; });
  e.Frames(2);
  EXPECT_FALSE(ads->InitSucceded);
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
  EXPECT_FALSE(ads->RewardHandle) << "no video was shown, so no reward is waiting";
  EXPECT_FALSE(rewarded);
  const std::vector<std::string> expected = {"initialize (service not started)",
                                             "ShowBanner TopCenter (service not started)",
                                             "ShowRectBanner BottomRight (service not started)",
                                             "ShowInterstitial (service not started)",
                                             "ShowRewardedVideo (service not started)"};
  EXPECT_EQ(ads->Requests(), expected);
  EXPECT_EQ(e.LogCount(LogLevel::Info, "InitCalled"), 1);
}

TEST_F(Ads, AStartedServiceWithNoVideoLoadedKeepsNoReward) {
  ads->InitSucceded = true;
  int calls = 0;
  ads->ShowRewardedVideo([&] { ++calls; });
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
  EXPECT_FALSE(ads->RewardHandle) << "only a video that is shown carries its reward";
  ads->isRewarded = true;
  e.Frames(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(ads->Requests(), std::vector<std::string>{"ShowRewardedVideo"});
}

TEST_F(Ads, AReportedRewardReachesTheGameOnceOnTheNextFrame) {
  int calls = 0;
  ads->RewardHandle = [&] { ++calls; };
  ads->isRewarded = true;
  ads->isRewarded = true;
  EXPECT_EQ(calls, 0);
  e.Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ads->isRewarded);
  e.Frames(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(Ads, AppOpenRequestsAreSpacedByThirtySeconds) {
  auto& shared = AdsManagerWrapper::Statics(*e);
  EXPECT_TRUE(ads->isDealayCompleteForAds()) << "the first return after launch qualifies";
  EXPECT_FALSE(ads->isDealayCompleteForAds());
  shared.Time1ForAds = AdsManagerWrapper::Clock::now() - std::chrono::seconds(31);
  EXPECT_TRUE(ads->isDealayCompleteForAds());
  shared.Time1ForAds = AdsManagerWrapper::Clock::now() - std::chrono::seconds(10);
  EXPECT_FALSE(ads->isDealayCompleteForAds());
}

TEST_F(Ads, ReturningToTheForegroundAsksForAnAppOpenAdvert) {
  auto count = [&] {
    int n = 0;
    for (const auto& r : ads->Requests()) n += r.rfind("ShowAppOpen", 0) == 0;
    return n;
  };
  e->ApplicationPause(true);
  e->ApplicationPause(false);
  EXPECT_EQ(count(), 1);
  e->ApplicationPause(false);  // moments later
  EXPECT_EQ(count(), 1);
  AdsManagerWrapper::Statics(*e).Time1ForAds = AdsManagerWrapper::Clock::now() - std::chrono::seconds(31);
  ads->AdShown = true;
  e->ApplicationPause(false);
  EXPECT_EQ(count(), 1) << "coming back from a full-screen advert asks for none";
  EXPECT_FALSE(ads->AdShown);
  e->ApplicationPause(false);
  EXPECT_EQ(count(), 2);
}

TEST_F(Ads, LogShowsTheLineInTheOptionalLabel) {
  ads->Log("hello");
  auto* label = e->CreateObject("Label")->AddComponent<Text>();
  ads->_log = label;
  ads->Log("InitSuccess");
  EXPECT_EQ(label->text, "InitSuccess");
  EXPECT_EQ(e.LogCount(LogLevel::Info, "hello"), 1);
}

}  // namespace
}  // namespace snack
