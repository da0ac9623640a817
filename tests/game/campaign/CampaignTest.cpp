#include <gtest/gtest.h>

#include <string>

#include "game/campaign/ShiftPlayer.h"

namespace snack {
namespace {

using test::ShiftPlayer;
using End = ShiftPlayer::End;

const char* EndName(End e) {
  switch (e) {
    case End::Pass:
      return "pass";
    case End::Fail:
      return "fail";
    case End::Offer:
      return "extra-customer offer";
    case End::Stuck:
      return "no end";
  }
  return "?";
}

struct Result {
  End end = End::Stuck;
  int earned = 0;
  int tips = 0;
  int stars = 0;
  bool extraCustomer = false;
};

// One level as a player plays it: the shift, the extra customer when it is
// offered, and the figures the pass panel shows.
Result PlayLevel(ShiftPlayer& p, const std::string& shop, int level) {
  Result r;
  if (!p.StartShift(shop, level)) return r;
  r.end = p.PlayShift();
  if (r.end == End::Offer) {
    r.extraCustomer = true;
    p.TakeExtraCustomer();
    r.end = p.PlayShift();
  }
  const Json s = p.Run("state");
  r.earned = static_cast<int>(s.Find("earned")->AsNumber());
  r.tips = static_cast<int>(s.Find("tips")->AsNumber());
  r.stars = static_cast<int>(s.Find("stars")->AsNumber());
  return r;
}

// The campaign: donut levels 1 to 10 from the main menu through the level
// selection, the burger shop's opening, then burger levels 1 and 2, each
// played by a steady player who serves what the customers ask for.
TEST(Campaign, ASteadyPlayerPassesEveryDonutLevelOpensTheBurgerShopAndPassesItsFirstTwoLevels) {
  ShiftPlayer p(20261223);
  ASSERT_TRUE(p.Started()) << p.errors.front();
  ASSERT_EQ(p.Run("state").Find("screen")->AsString(), "MainMenuScene");
  EXPECT_EQ(p.Pref("UNLOCKED_LEVELS"), 1);
  EXPECT_EQ(p.Pref("UNLOCKED_LEVELS_BURGER"), 0);

  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE("donut level " + std::to_string(level));
    const int coinsBefore = p.Pref("TotalCoins");
    Result r = PlayLevel(p, "donut", level);
    ASSERT_EQ(r.end, End::Pass) << EndName(r.end) << p.Story();
    // The first play of levels 4 and 8 asks for 10 coins more than all the
    // recipes are worth: only the extra customer makes up the difference.
    EXPECT_EQ(r.extraCustomer, level == 4 || level == 8);
    EXPECT_EQ(p.Pref("TotalCoins"), coinsBefore + r.earned + r.tips);
    EXPECT_GE(r.stars, 1);
    EXPECT_EQ(p.Pref("STARS" + std::to_string(level)), r.stars);
    if (level < 10) {
      EXPECT_EQ(p.Pref("UNLOCKED_LEVELS"), level + 1);
      EXPECT_EQ(p.Pref("UNLOCKED_LEVELS_BURGER"), 0);
    } else {
      EXPECT_EQ(p.Pref("UNLOCKED_LEVELS"), 10) << "the first pass of level 10 opens the burger shop instead";
      EXPECT_EQ(p.Pref("UNLOCKED_LEVELS_BURGER"), 1);
    }
    p.Next();
    ASSERT_EQ(p.Run("state").Find("screen")->AsString(), "SelectionScene") << p.Story();
  }
  EXPECT_EQ(p.Pref("BurgerSceneOpened"), 1);

  for (int level = 1; level <= 2; ++level) {
    SCOPED_TRACE("burger level " + std::to_string(level));
    const int coinsBefore = p.Pref("TotalCoins");
    Result r = PlayLevel(p, "burger", level);
    ASSERT_EQ(r.end, End::Pass) << EndName(r.end) << p.Story();
    EXPECT_FALSE(r.extraCustomer);
    EXPECT_EQ(p.Pref("TotalCoins"), coinsBefore + r.earned + r.tips);
    EXPECT_GE(r.stars, 1);
    EXPECT_EQ(p.Pref(std::to_string(level) + "STARS"), r.stars);
    EXPECT_EQ(p.Pref("UNLOCKED_LEVELS_BURGER"), level + 1);
    EXPECT_EQ(p.Pref("UNLOCKED_LEVELS"), 10);
    p.Next();
  }
  EXPECT_TRUE(p.errors.empty()) << p.Story();
}

}  // namespace
}  // namespace snack
