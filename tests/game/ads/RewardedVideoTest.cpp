#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/ads/AdsFixture.h"
#include "game/ads/RewardedVideo.h"

namespace snack {
namespace {

using Strings = std::vector<std::string>;

// A reward button as the screens have it: its click plays the video, and the
// reward shows the object "Granted".
struct RewardScreen {
  explicit RewardScreen(bool advertsOff = false) {
    if (advertsOff) AdsManagerWrapper::TurnOff(*e);
    granted = e->CreateObject("Granted");
    granted->SetActive(false);
    SceneObject* o = e->CreateObject("Watch");
    button = o->AddComponent<Button>();
    video = o->AddComponent<RewardedVideo>();
    button->onClick = {{o, "RewardedVideo", "Watch", {}}};
    video->onReward = {{granted, "SceneObject", "SetActive", true}};
  }
  // The player taps the button; false when it cannot be pressed.
  bool Tap() {
    if (!button->CanPress()) return false;
    button->Press();
    return true;
  }
  bool Granted() const { return granted->ActiveSelf(); }

  test::AdsEngine e;
  Ref<SceneObject> granted;
  Button* button = nullptr;
  RewardedVideo* video = nullptr;
};

TEST(RewardedVideoButton, TheRewardComesWithTheVideosRewardAndNeverFromAVideoClosedEarly) {
  enum class Then { Reward, RewardThenClose, RewardAndCloseTogether, CloseEarly };
  struct Case {
    const char* name;
    Then then;
    bool granted;
  };
  const Case cases[] = {
      {"the reward arrives while the video is up", Then::Reward, true},
      {"the reward arrives, then the player closes the video", Then::RewardThenClose, true},
      {"the reward and the close come in one frame", Then::RewardAndCloseTogether, true},
      {"the player closes the video before its end", Then::CloseEarly, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RewardScreen s;
    s.e.Started();
    s.e.Frames(1);
    EXPECT_FALSE(s.button->interactable) << "no video is ready yet";
    s.e.fake->loaded.insert(AdFormat::Rewarded);
    s.e.Frames(1);
    ASSERT_TRUE(s.Tap());
    EXPECT_EQ(s.e.fake->Take(), Strings{"Show Rewarded"});
    EXPECT_FALSE(s.Granted()) << "nothing before the video's reward";
    s.e.Frames(1);
    EXPECT_FALSE(s.button->interactable) << "the video is up";
    if (c.then == Then::Reward || c.then == Then::RewardThenClose) {
      s.e.fake->events->OnReward();
      s.e.Frames(1);
      EXPECT_TRUE(s.Granted());
      s.granted->SetActive(false);
    }
    if (c.then == Then::RewardAndCloseTogether) s.e.fake->events->OnReward();
    if (c.then != Then::Reward) s.e.fake->Close(AdFormat::Rewarded);
    s.e.Frames(2);
    EXPECT_EQ(s.Granted(), c.then == Then::RewardAndCloseTogether);
    // A second reward of the same video, or one after the close, grants nothing more.
    s.e.fake->events->OnReward();
    s.e.Frames(2);
    EXPECT_EQ(s.Granted(), c.then == Then::RewardAndCloseTogether);
    s.granted->SetActive(false);
    if (c.then != Then::Reward) continue;
    s.e.fake->Close(AdFormat::Rewarded);
    s.e.Frames(1);
    EXPECT_FALSE(s.Granted()) << "one reward grants once";
  }
}

TEST(RewardedVideoButton, WithoutAdvertsATapGrantsAtOnce) {
  for (bool noAds : {true, false}) {
    SCOPED_TRACE(noAds ? "--no-ads" : "no advert service was started");
    RewardScreen s(noAds);
    if (noAds) s.e.ads->initialize(true);
    s.e.Frames(1);
    EXPECT_TRUE(s.button->interactable);
    ASSERT_TRUE(s.Tap());
    EXPECT_TRUE(s.Granted());
    EXPECT_EQ(s.e.fake, nullptr) << "no service was made";
    for (const std::string& r : s.e.ads->Requests()) EXPECT_NE(r, "ShowRewardedVideo");
  }
}

}  // namespace
}  // namespace snack
