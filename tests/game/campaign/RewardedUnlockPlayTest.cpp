#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/campaign/ShiftPlayer.h"

namespace snack {
namespace {

using test::ShiftPlayer;
using End = ShiftPlayer::End;

// Level 2 of a shop brings its first topping (strawberry, cheese). Whether the
// player unlocks it with a video on the level selection or by passing level 1,
// its first shift orders the topping and the menu holds the same items after.
struct Shop {
  const char* name;
  const char* row;          // the shop's row on the level selection
  const char* rewardPanel;  // the shop's reward dialog
  const char* unlockedKey;
  const char* poolKey;
  const char* toppingKey;
  const char* toppingCode;  // what a customer asks for
};
const Shop kDonut{"donut",
                  "DonutRow/DonutLevel2",
                  "DonutLevelReward",
                  "UNLOCKED_LEVELS",
                  "RecipeRange",
                  "ItemUnlockStrawberryFlavour",
                  "DS"};
const Shop kBurger{"burger",
                   "BurgerRow/BurgerLevel2",
                   "BurgerLevelReward",
                   "UNLOCKED_LEVELS_BURGER",
                   "RecipeRangeBurger",
                   "ItemUnlockCheese",
                   "DC"};

void PrintTo(const Shop& shop, std::ostream* out) { *out << shop.name; }

class RewardedUnlockPlay : public ::testing::TestWithParam<Shop> {
 protected:
  static constexpr uint64_t kSeed = 4242;
  const Shop& shop() const { return GetParam(); }

  void OpenShop(ShiftPlayer& p) {
    ASSERT_TRUE(p.Started()) << p.errors.front();
    if (std::string(shop().name) == "burger") p.Run("prefs set UNLOCKED_LEVELS_BURGER 1");
  }
  // Plays level 2 to its pass panel and back to the level selection.
  void PlayLevelTwo(ShiftPlayer& p) {
    ASSERT_TRUE(p.StartShift(shop().name, 2)) << p.Story();
    End end = p.PlayShift();
    if (end == End::Offer) {
      p.TakeExtraCustomer();
      end = p.PlayShift();
    }
    EXPECT_EQ(end, End::Pass) << p.Story();
  }
};

TEST_P(RewardedUnlockPlay, ARewardedLevelTwoOrdersItsToppingAndLeavesTheMenuAsAPlayedUnlockDoes) {
  // Rewarded: from a fresh store straight to the video button of level 2.
  ShiftPlayer rewarded(kSeed);
  OpenShop(rewarded);
  rewarded.Run("press Canvas/Root/MainMenu/Play");
  rewarded.Run("advance 2.5");  // whatever covers the screen on the way has gone
  const std::string content = "\"Canvas/Root/LevelSelection/_UI/UI_Behind/Scroll View/Viewport/Content/";
  rewarded.Run("tap " + content + shop().row + "/2/2\"");
  rewarded.Run("advance 0.5");
  rewarded.Run(std::string("tap Canvas/Root/LevelSelection/") + shop().rewardPanel + "/Panel/Watch");
  rewarded.Run("frames 2");  // the burger buttons look at the store every fixed step
  ASSERT_EQ(rewarded.Pref(shop().unlockedKey), 2) << rewarded.Story();
  EXPECT_EQ(rewarded.Pref(shop().toppingKey), 2);
  EXPECT_EQ(rewarded.Pref(shop().poolKey), 5) << "the topping joins the menu with its level";
  PlayLevelTwo(rewarded);
  EXPECT_EQ(rewarded.ordered.count(shop().toppingCode), 1u)
      << "customers ask for the new topping; they asked for " << ::testing::PrintToString(rewarded.ordered);

  // Played: level 1 passed, then level 2.
  ShiftPlayer played(kSeed);
  OpenShop(played);
  ASSERT_TRUE(played.StartShift(shop().name, 1)) << played.Story();
  End first = played.PlayShift();
  if (first == End::Offer) {
    played.TakeExtraCustomer();
    first = played.PlayShift();
  }
  ASSERT_EQ(first, End::Pass) << played.Story();
  played.Next();
  ASSERT_EQ(played.Pref(shop().unlockedKey), 2);
  PlayLevelTwo(played);
  EXPECT_EQ(played.ordered.count(shop().toppingCode), 1u) << ::testing::PrintToString(played.ordered);

  // The same menu either way, and the topping celebrated once.
  EXPECT_EQ(rewarded.Pref(shop().poolKey), played.Pref(shop().poolKey));
  EXPECT_EQ(rewarded.Pref(shop().poolKey), 5);
  EXPECT_EQ(rewarded.Pref(shop().toppingKey), 3);
  EXPECT_EQ(played.Pref(shop().toppingKey), 3);
  EXPECT_TRUE(rewarded.errors.empty()) << rewarded.Story();
  EXPECT_TRUE(played.errors.empty()) << played.Story();
}

INSTANTIATE_TEST_SUITE_P(BothShops, RewardedUnlockPlay, ::testing::Values(kDonut, kBurger),
                         [](const ::testing::TestParamInfo<Shop>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace snack
