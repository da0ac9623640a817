#include <gtest/gtest.h>

#include <string>

#include "game/campaign/ShiftPlayer.h"

namespace snack {
namespace {

using test::ShiftPlayer;
using End = ShiftPlayer::End;

// Whole shifts of the real game, played through the driver to each of their
// ends, in both shops, on the starting menu (plain and chocolate donuts,
// burgers and hot dogs, drinks and the side product).
class ShiftEndPlay : public ::testing::TestWithParam<std::string> {
 protected:
  ShiftEndPlay() : p(77) {}
  void SetUp() override {
    ASSERT_TRUE(p.Started()) << p.errors.front();
    if (burger()) p.Run("prefs set UNLOCKED_LEVELS_BURGER 1");
  }
  bool burger() const { return GetParam() == "burger"; }
  std::string Stars(int level) const {
    return burger() ? std::to_string(level) + "STARS" : "STARS" + std::to_string(level);
  }
  const char* Unlocked() const { return burger() ? "UNLOCKED_LEVELS_BURGER" : "UNLOCKED_LEVELS"; }
  // Level 4 unlocked by hand, its menu kept as it is: the donut shop's
  // marshmallows count as celebrated, so the level does not add them.
  void UnlockLevelFour() {
    p.Run(std::string("prefs set ") + Unlocked() + " 4");
    if (!burger()) p.Run("prefs set ItemUnlockMarshmallows 3");
  }
  int Figure(const char* key) { return static_cast<int>(p.Run("state").Find(key)->AsNumber()); }
  std::string Screen() { return p.Run("state").Find("screen")->AsString(); }

  ShiftPlayer p;
};

TEST_P(ShiftEndPlay, ServingEveryoneWellPassesCreditsCoinsRecordsStarsAndUnlocksTheNextLevel) {
  p.Run("prefs set TotalCoins 25");
  ASSERT_TRUE(p.StartShift(GetParam(), 1)) << p.Story();
  ASSERT_EQ(p.PlayShift(), End::Pass) << p.Story();
  const int earned = Figure("earned"), tips = Figure("tips"), stars = Figure("stars");
  EXPECT_GE(earned, Figure("target"));
  EXPECT_EQ(p.Pref("TotalCoins"), 25 + earned + tips);
  EXPECT_GE(stars, 1);
  EXPECT_EQ(p.Pref(Stars(1)), stars);
  EXPECT_EQ(p.Pref(Unlocked()), 2);
  p.Next();
  EXPECT_EQ(Screen(), "SelectionScene");
  EXPECT_TRUE(p.errors.empty()) << p.Story();
}

TEST_P(ShiftEndPlay, LettingEveryCustomerWalkOutFailsAndLeavesProgressAlone) {
  p.Run("prefs set TotalCoins 25");
  ASSERT_TRUE(p.StartShift(GetParam(), 1)) << p.Story();
  ASSERT_EQ(p.PlayShift(/*serve*/ false), End::Fail) << p.Story();
  EXPECT_EQ(Figure("earned"), 0);
  EXPECT_EQ(p.Pref("TotalCoins"), 25);
  EXPECT_EQ(p.Pref(Stars(1)), 0);
  EXPECT_EQ(p.Pref(Unlocked()), 1);
  p.Replay();
  EXPECT_EQ(Screen(), "SelectionScene");
  EXPECT_TRUE(p.errors.empty()) << p.Story();
}

// The first play of level 4 asks for 10 coins more than its recipes are
// worth. With the menu unchanged the extra customer orders side products
// worth less than that, so the resumed shift still falls short, and then
// the shift's coins are credited without a second offer.
TEST_P(ShiftEndPlay, TheExtraCustomerResumesTheShiftAndTheSecondEndMakesNoOffer) {
  UnlockLevelFour();
  p.Run("prefs set TotalCoins 25");
  ASSERT_TRUE(p.StartShift(GetParam(), 4)) << p.Story();
  ASSERT_EQ(p.PlayShift(), End::Offer) << p.Story();
  const int customers = Figure("totalCustomers");
  EXPECT_EQ(Figure("earned"), Figure("objective"));
  EXPECT_EQ(Figure("target"), Figure("objective") + 10);
  EXPECT_EQ(p.Pref("TotalCoins"), 25) << "nothing is credited while the offer is open";

  p.TakeExtraCustomer();
  EXPECT_EQ(Figure("totalCustomers"), customers + 1);
  ASSERT_EQ(p.PlayShift(), End::Fail) << p.Story();
  const int earned = Figure("earned");
  EXPECT_GT(earned, Figure("objective")) << "the extra customer was served and paid";
  EXPECT_EQ(p.Pref("TotalCoins"), 25 + earned);
  EXPECT_EQ(p.Pref(Unlocked()), 4);
  EXPECT_EQ(p.Pref("level4Objective") + p.Pref("level4ObjectiveBurger"), 1);
  p.Replay();
  EXPECT_EQ(Screen(), "SelectionScene");
  EXPECT_TRUE(p.errors.empty()) << p.Story();
}

TEST_P(ShiftEndPlay, DecliningTheExtraCustomerShowsTheFailPanelAndKeepsTheShiftsCoins) {
  UnlockLevelFour();
  ASSERT_TRUE(p.StartShift(GetParam(), 4)) << p.Story();
  ASSERT_EQ(p.PlayShift(), End::Offer) << p.Story();
  const int earned = Figure("earned");
  ASSERT_GT(earned, 0);
  p.DeclineExtraCustomer();
  const Json state = p.Run("state");
  EXPECT_EQ(state.Find("panels")->Dump(), "[\"levelFail\"]");
  EXPECT_EQ(p.Pref("TotalCoins"), earned);
  p.Replay();
  EXPECT_EQ(Screen(), "SelectionScene");
  EXPECT_TRUE(p.errors.empty()) << p.Story();
}

// From the start-up screen, with the house adverts running: the offer's
// "Watch" plays the rewarded video, and the extra customer is its reward.
TEST_P(ShiftEndPlay, WithAdvertsTheExtraCustomerIsTheRewardedVideosReward) {
  ShiftPlayer ads(78, "");
  ASSERT_TRUE(ads.Started()) << ads.errors.front();
  const auto screen = [&] {
    const Json state = ads.Run("state");
    const Json* s = state.Find("screen");
    return s && s->IsString() ? s->AsString() : std::string();
  };
  ads.game().ToTheMainMenuPastTheAdverts();
  ASSERT_EQ(screen(), "MainMenuScene");
  if (burger()) ads.Run("prefs set UNLOCKED_LEVELS_BURGER 1");
  ads.Run(std::string("prefs set ") + Unlocked() + " 4");
  if (!burger()) ads.Run("prefs set ItemUnlockMarshmallows 3");
  ASSERT_TRUE(ads.StartShift(GetParam(), 4)) << ads.Story();
  ASSERT_EQ(ads.PlayShift(), End::Offer) << ads.Story();
  const auto customers = [&] { return static_cast<int>(ads.Run("state").Find("totalCustomers")->AsNumber()); };
  const int before = customers();
  bool watched = false;
  ads.TakeExtraCustomer([&] {
    watched = true;
    EXPECT_EQ(customers(), before) << "the customer came before the video's reward";
  });
  EXPECT_TRUE(watched) << "the offer's button granted at once, with no video";
  EXPECT_FALSE(ads.game().ShowsAdvert("Rewarded"));
  EXPECT_EQ(customers(), before + 1);
  ASSERT_EQ(ads.PlayShift(), End::Fail) << ads.Story();
  EXPECT_TRUE(ads.errors.empty()) << ads.Story();
}

INSTANTIATE_TEST_SUITE_P(BothShops, ShiftEndPlay, ::testing::Values("donut", "burger"),
                         [](const auto& info) { return info.param == "donut" ? "Donut" : "Burger"; });

}  // namespace
}  // namespace snack
