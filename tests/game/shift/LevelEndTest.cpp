#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/shift/LevelEnd.h"
#include "support/ServingScene.h"

namespace snack {
namespace {

using test::ServingScene;
using SC = ShiftController;
using GS = GameManager::GameState;

// Supplies the readable test name suffix for the two shops; a value other than Donut is named
// Burger.
std::string ShopName(const ::testing::TestParamInfo<Shop>& info) {
  return info.param == Shop::Donut ? "Donut" : "Burger";
}

class LevelEndBothShops : public ::testing::TestWithParam<Shop> {};

// ---- pass and fail against the target -----------------------------------------

TEST_P(LevelEndBothShops, EarningTheTargetExactlyPassesAndCreditsEarnedCoinsWithTips) {
  // Reaching the target exactly counts as a pass, even with three of five customers lost. The
  // total becomes 100 + 40 + 7 = 147, while the panel shows the 40 earned without the tips.
  ServingScene sc(GetParam());
  sc.e.prefs.SetInt("TotalCoins", 100);
  sc.EndWith(/*earned*/ 40, /*target*/ 40, /*customers*/ 5, /*left*/ 3, /*tips*/ 7);
  EXPECT_TRUE(ServingScene::Shown(sc.s->levelPass));
  EXPECT_TRUE(ServingScene::Shown(sc.s->BlackBG));
  EXPECT_TRUE(ServingScene::Playing(sc.s->levelPass.get()));
  EXPECT_FALSE(ServingScene::Shown(sc.s->levelFail));
  EXPECT_FALSE(ServingScene::Shown(sc.s->levelFailExtraCustomerDialog));
  EXPECT_EQ(sc.s->levelPass_EarnedCoins->text, "40");
  EXPECT_EQ(sc.Coins(), 147);
  EXPECT_EQ(sc.OnDisk("TotalCoins"), 147);
  // The completion sound belongs to the burger shop; the donut shop ends without it.
  EXPECT_EQ(sc.Sounds("level_completed"), sc.burger ? 1 : 0);
}

TEST_P(LevelEndBothShops, CoinsCreditedAtTheEndStopAtTheLargestTotal) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  const struct {
    int32_t total, earned, tips;
    bool pass;
  } cases[] = {
      {kMax - 5, 40, 7, true},  // the total would pass the largest value
      {0, kMax, kMax, true},    // so would the earned coins with the tips
      {kMax, kMax, 0, true},
      {kMax - 1, 30, 0, false},  // a fail credits what was earned
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.total) + " + " + std::to_string(c.earned) + " + " + std::to_string(c.tips));
    ServingScene sc(GetParam());
    sc.e.prefs.SetInt("TotalCoins", c.total);
    // A fail with most customers lost offers nothing and credits at once.
    sc.EndWith(c.earned, c.pass ? c.earned : kMax, 5, c.pass ? 0 : 4, c.tips);
    EXPECT_EQ(ServingScene::Shown(sc.s->levelPass), c.pass);
    EXPECT_EQ(sc.Coins(), kMax);
    EXPECT_EQ(sc.OnDisk("TotalCoins"), kMax) << "never a negative total saved";
  }
}

// Calls left pending would keep running the shift behind the end panel. This is a fail with four
// of five lost, so no offer opens and the end itself schedules nothing either.
TEST_P(LevelEndBothShops, TheEndStopsEveryScheduledCallOfTheShift) {
  ServingScene sc(GetParam());
  sc.s->Invoke("IceCreamShakeMaking", 1);
  sc.s->Invoke("RightCustomerProgressBar", 1);
  sc.s->Invoke("CustomerAppearenceAfterInterval", 6);
  sc.gm->tickCount = 1;
  sc.EndWith(10, 30, 5, 4);
  EXPECT_EQ(sc.s->PendingInvokeCount(), 0);
  EXPECT_EQ(sc.gm->tickCount, 0);
}

struct FailCase {
  int customers;
  int left;        // customers who walked out unserved
  bool extraUsed;  // the extra customer was granted earlier in the shift
  bool offered;
};

class FailEnd : public ::testing::TestWithParam<std::tuple<Shop, FailCase>> {};

// The offer needs two things: at most one customer lost and no extra customer granted yet.
// Otherwise the fail panel opens at once and the total becomes 50 + 20 = 70; the 4 tips are lost.
TEST_P(FailEnd, OffersOneExtraCustomerOnlyWhenAtMostOneWasLost) {
  auto [shop, c] = GetParam();
  ServingScene sc(shop);
  sc.e.prefs.SetInt("TotalCoins", 50);
  // Must be set before EndWith, which decides between the offer and the fail panel.
  sc.s->isExtraCustomer = c.extraUsed;
  sc.EndWith(/*earned*/ 20, /*target*/ 35, c.customers, c.left, /*tips*/ 4);
  EXPECT_TRUE(ServingScene::Shown(sc.s->BlackBG));
  EXPECT_FALSE(ServingScene::Shown(sc.s->levelPass));
  if (c.offered) {
    EXPECT_TRUE(ServingScene::Shown(sc.s->levelFailExtraCustomerDialog));
    EXPECT_TRUE(ServingScene::Playing(sc.s->levelFailExtraCustomerDialog.get()));
    EXPECT_FALSE(ServingScene::Shown(sc.s->levelFail));
    EXPECT_EQ(sc.Coins(), 50) << "nothing is credited while the offer is open";
    // The interstitial belongs to the final fail panel, so it must not cover the open offer.
    EXPECT_EQ(sc.Requests("ShowInterstitial"), 0);
  } else {
    EXPECT_FALSE(ServingScene::Shown(sc.s->levelFailExtraCustomerDialog));
    EXPECT_TRUE(ServingScene::Shown(sc.s->levelFail));
    EXPECT_EQ(sc.Coins(), 70) << "a fail keeps the earned coins, not the tips";
    EXPECT_EQ(sc.OnDisk("TotalCoins"), 70);
    EXPECT_EQ(sc.s->levelFail_EarnedCoins->text, "20");
    EXPECT_EQ(sc.s->levelFail_GoalEarnedCoins->text, "20");
    EXPECT_EQ(sc.s->levelFail_TargetCoins->text, "35");
    EXPECT_EQ(sc.Requests("ShowInterstitial"), 1);
    // The shops differ on a fail: the donut shop asks for the rectangle banner, the burger shop
    // plays the click sound.
    EXPECT_EQ(sc.Requests("ShowRectBanner BottomRight"), sc.burger ? 0 : 1);
    EXPECT_EQ(sc.Sounds("button_click"), sc.burger ? 1 : 0);
  }
  EXPECT_EQ(sc.e.prefs.GetInt(sc.Rules().StarsKey(1)), 0) << "a fail records no stars";
}

// One and two lost customers lie on either side of the offer's limit. The two rows after an extra
// customer would qualify by their losses and are refused by the flag alone.
INSTANTIATE_TEST_SUITE_P(Table, FailEnd,
                         ::testing::Combine(::testing::Values(Shop::Donut, Shop::Burger),
                                            ::testing::Values(FailCase{5, 0, false, true}, FailCase{5, 1, false, true},
                                                              FailCase{5, 2, false, false},
                                                              FailCase{5, 5, false, false}, FailCase{6, 0, true, false},
                                                              FailCase{6, 1, true, false})),
                         [](const auto& info) {
                           // The name holds shop, lost count and the extra flag, such as
                           // Donut_1Lost_AfterExtra. Test names must be unique, so a new row that
                           // differs just in its customer total needs another part in the name.
                           const FailCase& c = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param) == Shop::Donut ? "Donut" : "Burger") + "_" +
                                  std::to_string(c.left) + "Lost" + (c.extraUsed ? "_AfterExtra" : "");
                         });

TEST_P(LevelEndBothShops, DecliningTheOfferShowsTheFailPanelAndCreditsTheEarnedCoinsOnce) {
  ServingScene sc(GetParam());
  sc.e.prefs.SetInt("TotalCoins", 50);
  sc.EndWith(20, 35, 5, 1, 4);
  ASSERT_TRUE(ServingScene::Shown(sc.s->levelFailExtraCustomerDialog));
  // Closing the offer finishes the fail that was held back: it fills the panel and credits 50 + 20
  // = 70.
  sc.s->levelEnd.OnCrossBtnOnFail();
  EXPECT_FALSE(ServingScene::Shown(sc.s->levelFailExtraCustomerDialog));
  EXPECT_TRUE(ServingScene::Shown(sc.s->levelFail));
  EXPECT_TRUE(ServingScene::Playing(sc.s->levelFail.get()));
  EXPECT_EQ(sc.s->levelFail_TargetCoins->text, "35");
  EXPECT_EQ(sc.Coins(), 70);
  EXPECT_EQ(sc.OnDisk("TotalCoins"), 70);
  // The credited mark is what makes a repeated press harmless; without it the second close would
  // bring the total to 90.
  EXPECT_TRUE(sc.s->levelEnd.CoinsCredited());
  sc.s->levelEnd.OnCrossBtnOnFail();
  EXPECT_EQ(sc.Coins(), 70) << "a second press of close credits nothing more";
}

// ---- stars ---------------------------------------------------------------------

struct StarRecordCase {
  // A negative value leaves the key unset, which differs from a stored 0.
  int stored;  // -1: no key yet
  int earned;
  // The expected record, the larger of the stored and earned stars.
  int after;
};

class StarRecord : public ::testing::TestWithParam<std::tuple<Shop, StarRecordCase>> {};

TEST_P(StarRecord, TheStoredStarsOnlyRiseAndTheKeyFollowsTheShop) {
  auto [shop, c] = GetParam();
  ServingScene sc(shop);
  sc.gm->currentLevel = 3;
  // The level number comes last in the donut shop's key and first in the burger shop's. The keys
  // are spelled out here so that a change to the key format, which would orphan saved stars, fails
  // the test.
  const std::string key = shop == Shop::Donut ? "STARS3" : "3STARS";
  if (c.stored >= 0) sc.e.prefs.SetInt(key, c.stored);
  // Lights the stars before the end, because EndWith records what is lit at that moment.
  sc.LightStars(c.earned);
  sc.EndWith(30, 30, 4, 0);
  EXPECT_EQ(sc.e.prefs.GetInt(key), c.after);
  EXPECT_EQ(sc.OnDisk(key), c.after) << "the stars are flushed with the coins";
  const std::string other = shop == Shop::Donut ? "3STARS" : "STARS3";
  // The other shop's record for the same level must not even be created.
  EXPECT_FALSE(sc.e.prefs.HasKey(other));
}

INSTANTIATE_TEST_SUITE_P(Table, StarRecord,
                         ::testing::Combine(::testing::Values(Shop::Donut, Shop::Burger),
                                            ::testing::Values(StarRecordCase{-1, 0, 0}, StarRecordCase{-1, 3, 3},
                                                              StarRecordCase{0, 1, 1}, StarRecordCase{2, 1, 2},
                                                              StarRecordCase{3, 1, 3}, StarRecordCase{1, 2, 2},
                                                              StarRecordCase{2, 3, 3})));

// Each star that appears plays the sound once for itself and once for each earned star above it.
// With three stars that is 3, then 2, then 1, giving running counts of 3, 5 and 6.
TEST_P(LevelEndBothShops, PassPanelStarsAppearOneByOneWithTheirSoundOncePerStarEarnedAtOrAbove) {
  ServingScene sc(GetParam());
  const std::string sound = sc.burger ? "coin_collect" : "sparkle";
  sc.LightStars(3);
  sc.EndWith(30, 30, 4, 0);
  SceneObject* panel[3] = {sc.s->levelPass_Star1.get(), sc.s->levelPass_Star2.get(), sc.s->levelPass_Star3.get()};
  // The steps add up to 0.3, 0.5, 1.4 and 2.3 s, so each check falls between two appearances.
  sc.Run(0.3);
  EXPECT_FALSE(panel[0]->ActiveSelf());
  EXPECT_EQ(sc.Sounds(sound), 0);
  sc.Run(0.2);  // 0.5 s
  EXPECT_TRUE(panel[0]->ActiveSelf());
  EXPECT_FALSE(panel[1]->ActiveSelf());
  EXPECT_EQ(sc.Sounds(sound), 3);
  sc.Run(0.9);  // 1.4 s
  EXPECT_TRUE(panel[1]->ActiveSelf());
  EXPECT_FALSE(panel[2]->ActiveSelf());
  EXPECT_EQ(sc.Sounds(sound), 5);
  sc.Run(0.9);  // 2.3 s
  EXPECT_TRUE(panel[2]->ActiveSelf());
  EXPECT_EQ(sc.Sounds(sound), 6);
  // The other shop's star sound must stay silent.
  EXPECT_EQ(sc.Sounds(sc.burger ? "sparkle" : "coin_collect"), 0);
}

TEST_P(LevelEndBothShops, OneEarnedStarShowsOnlyThePanelsFirstStarEvenWithThreeStored) {
  ServingScene sc(GetParam());
  // A better stored record must affect neither the panel, which shows this shift's stars, nor be
  // lowered by the weaker pass.
  sc.e.prefs.SetInt(sc.Rules().StarsKey(1), 3);
  sc.LightStars(1);
  sc.EndWith(30, 30, 4, 0);
  // Three seconds is past the time when a third star would have appeared.
  sc.Run(3);
  EXPECT_TRUE(sc.s->levelPass_Star1->ActiveSelf());
  EXPECT_FALSE(sc.s->levelPass_Star2->ActiveSelf());
  EXPECT_FALSE(sc.s->levelPass_Star3->ActiveSelf());
  EXPECT_EQ(sc.e.prefs.GetInt(sc.Rules().StarsKey(1)), 3);
}

// ---- unlocks -------------------------------------------------------------------

struct UnlockCase {
  Shop shop;
  int level;
  int unlocked;        // the shop's unlocked-levels key before the pass
  int burgerUnlocked;  // "UNLOCKED_LEVELS_BURGER" before (donut cases)
  // Expected value of the shop's own key after the pass.
  int unlockedAfter;
  // Expected burger key after the pass; read in donut rows only.
  int burgerAfter;
};

class Unlocks : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(Unlocks, OnlyAPassOfTheHighestUnlockedLevelUnlocksTheNext) {
  const UnlockCase& c = GetParam();
  ServingScene sc(c.shop);
  const char* key = sc.Rules().progress.unlockedLevelsKey;
  // The level and both keys must be in place before EndWith, which compares the played level with
  // the highest unlocked one.
  sc.gm->currentLevel = c.level;
  sc.e.prefs.SetInt(key, c.unlocked);
  if (c.shop == Shop::Donut) sc.e.prefs.SetInt("UNLOCKED_LEVELS_BURGER", c.burgerUnlocked);
  sc.EndWith(30, 30, 4, 0);
  EXPECT_EQ(sc.e.prefs.GetInt(key), c.unlockedAfter);
  EXPECT_EQ(sc.OnDisk(key), c.unlockedAfter) << "unlocks are flushed with the coins";
  if (c.shop == Shop::Donut) {
    EXPECT_EQ(sc.e.prefs.GetInt("UNLOCKED_LEVELS_BURGER"), c.burgerAfter);
    EXPECT_EQ(sc.OnDisk("UNLOCKED_LEVELS_BURGER"), c.burgerAfter);
  }
}

// Passing level 3 with 5 unlocked changes nothing, while passing 9 with 9 unlocked gives 10. At
// donut level 10 the first pass sets the burger key to 1 and leaves 10; a further pass, with the
// burger shop open, gives 11. Burger level 10 goes to 11 directly.
INSTANTIATE_TEST_SUITE_P(
    Table, Unlocks,
    ::testing::Values(UnlockCase{Shop::Donut, 1, 1, 0, 2, 0}, UnlockCase{Shop::Donut, 3, 5, 0, 5, 0},
                      UnlockCase{Shop::Donut, 9, 9, 0, 10, 0},
                      // The first pass of level 10 opens the burger shop.
                      UnlockCase{Shop::Donut, 10, 10, 0, 10, 1}, UnlockCase{Shop::Donut, 10, 10, 1, 11, 1},
                      UnlockCase{Shop::Donut, 10, 11, 1, 11, 1}, UnlockCase{Shop::Burger, 1, 1, 0, 2, 0},
                      UnlockCase{Shop::Burger, 2, 4, 0, 4, 0}, UnlockCase{Shop::Burger, 10, 10, 0, 11, 0}));

// ---- the rating prompt -------------------------------------------------------------

TEST_P(LevelEndBothShops, TheRatingPromptComesFiveSecondsAfterEverySecondPassOfTheRun) {
  ServingScene sc(GetParam());
  sc.EndWith(30, 30, 4, 0);
  EXPECT_FALSE(sc.s->IsInvoking("RateUsPanelDelay"));
  // Six seconds exceeds the prompt's delay, so a prompt wrongly scheduled by the first pass would
  // have appeared.
  sc.Run(6);
  EXPECT_FALSE(ServingScene::Shown(sc.s->RateUsDialog));

  // The same scene is reused because the pass count is kept in its game manager and has to reach
  // 2.
  sc.EndWith(30, 30, 4, 0);
  EXPECT_TRUE(sc.s->IsInvoking("RateUsPanelDelay"));
  // 4.9 s and then 5.1 s enclose the five-second delay.
  sc.Run(4.9);
  EXPECT_FALSE(ServingScene::Shown(sc.s->RateUsDialog));
  sc.Run(0.2);
  EXPECT_TRUE(ServingScene::Shown(sc.s->RateUsDialog));
  EXPECT_TRUE(ServingScene::Playing(sc.s->RateUsDialog.get()));
  EXPECT_EQ(sc.gm->rateUsCount, 2);

  sc.s->levelEnd.OnMayBeLaterButton();
  EXPECT_FALSE(ServingScene::Shown(sc.s->RateUsDialog));
  EXPECT_EQ(sc.Requests("HideRectBanner"), sc.burger ? 0 : 1);
}

TEST_P(LevelEndBothShops, AfterRatingThePromptNeverComesAgain) {
  ServingScene sc(GetParam());
  sc.e.prefs.SetInt("RateUs", 1);
  // Opened by hand so that the test sees the end close the dialog, not merely fail to open it.
  sc.s->RateUsDialog->SetActive(true);
  for (int pass = 0; pass < 2; ++pass) sc.EndWith(30, 30, 4, 0);
  EXPECT_FALSE(ServingScene::Shown(sc.s->RateUsDialog));
  EXPECT_FALSE(sc.s->IsInvoking("RateUsPanelDelay"));
  // Once rated, passes are no longer counted.
  EXPECT_EQ(sc.gm->rateUsCount, 0);
}

TEST_P(LevelEndBothShops, TheRateButtonRemembersTheRatingAndOpensTheStorePage) {
  ServingScene sc(GetParam());
  sc.s->levelEnd.OnRateUsButton();
  // The mark is checked on disk because it has to outlast the session; the prompt depends on it
  // later.
  EXPECT_EQ(sc.OnDisk("RateUs"), 1);
  ASSERT_EQ(sc.platform.opened.size(), 1u);
  EXPECT_EQ(sc.platform.opened[0], ServingScene::kStoreUrl);
  EXPECT_EQ(sc.Requests("HideRectBanner"), sc.burger ? 0 : 1);
}

TEST(LevelEndRating, AStorePageMissingFromTheSettingsIsLoggedWithTheFileAndOpensNothing) {
  ServingScene sc(Shop::Donut);
  // The other two addresses are present, so the single logged error can concern only the store
  // page.
  sc.WriteSettings(
      R"({"moreGamesUrl": "https://snackshift.example/more", "privacyUrl": "https://snackshift.example/p"})");
  sc.s->levelEnd.OnRateUsButton();
  EXPECT_TRUE(sc.platform.opened.empty());
  EXPECT_EQ(sc.LogCount(LogLevel::Error, "settings.json: \"storePageUrl\" is missing"), 1);
  // Saving the rating does not depend on the page opening.
  EXPECT_EQ(sc.OnDisk("RateUs"), 1) << "the player did follow the prompt";
}

// ---- ads and the panel buttons -----------------------------------------------------

TEST_P(LevelEndBothShops, APassAsksForAnInterstitialAndTheDonutShopAlsoForTheRectangleBanner) {
  ServingScene sc(GetParam());
  // Drops requests made while the scene was set up, leaving those caused by the end.
  sc.ads->ClearRequests();
  sc.EndWith(30, 30, 4, 0);
  EXPECT_EQ(sc.Requests("ShowInterstitial"), 1);
  EXPECT_EQ(sc.Requests("ShowRectBanner BottomRight"), sc.burger ? 0 : 1);
}

TEST_P(LevelEndBothShops, NextAndReplayGoBackToTheLevelSelection) {
  for (bool next : {true, false}) {
    ServingScene sc(GetParam());
    sc.EndWith(next ? 30 : 10, 30, 4, next ? 0 : 3);
    sc.ads->ClearRequests();
    if (next)
      sc.s->levelEnd.OnLevelPassNextButton();
    else
      sc.s->levelEnd.OnReplayButton();
    EXPECT_EQ(sc.Screen(), GS::SelectionScene) << (next ? "next" : "replay");
    EXPECT_EQ(sc.Requests("HideRectBanner"), sc.burger ? 0 : 1);
    EXPECT_FALSE(sc.celebration->ActiveSelf());
  }
}

TEST(LevelEndNext, TheFirstPassOfDonutLevelTenCelebratesTheBurgerShopOnceOnNext) {
  ServingScene sc(Shop::Donut);
  // Level 10 with 10 unlocked is the one pass that opens the burger shop, and the first Next after
  // it celebrates and sets BurgerSceneOpened.
  sc.gm->currentLevel = 10;
  sc.e.prefs.SetInt("UNLOCKED_LEVELS", 10);
  sc.EndWith(30, 30, 4, 0);
  ASSERT_EQ(sc.e.prefs.GetInt("UNLOCKED_LEVELS_BURGER"), 1);
  sc.s->levelEnd.OnLevelPassNextButton();
  EXPECT_TRUE(sc.celebration->ActiveSelf());
  EXPECT_EQ(sc.e.prefs.GetInt("BurgerSceneOpened"), 1);
  EXPECT_EQ(sc.Screen(), GS::SelectionScene);

  // Hidden by hand so that a second celebration would be noticed; the stored flag prevents it.
  sc.celebration->SetActive(false);
  sc.s->levelEnd.OnLevelPassNextButton();
  EXPECT_FALSE(sc.celebration->ActiveSelf()) << "the opening is celebrated once";
}

// Level, burger key and unset flag match the donut case that celebrates, so the shop alone makes
// the difference.
TEST(LevelEndNext, TheBurgerShopsNextButtonNeverCelebrates) {
  ServingScene sc(Shop::Burger);
  sc.gm->currentLevel = 10;
  sc.e.prefs.SetInt("UNLOCKED_LEVELS_BURGER", 1);
  sc.s->levelEnd.OnLevelPassNextButton();
  EXPECT_FALSE(sc.celebration->ActiveSelf());
  EXPECT_EQ(sc.e.prefs.GetInt("BurgerSceneOpened"), 0);
}

// ---- the reward buttons ---------------------------------------------------------------

TEST_P(LevelEndBothShops, TheExtraCustomerResumesTheShiftWithOneMoreCustomerAtTheRightWindow) {
  ServingScene sc(GetParam());
  sc.e.prefs.SetInt("TotalCoins", 50);
  sc.EndWith(20, 35, 5, 1);
  ASSERT_TRUE(ServingScene::Shown(sc.s->levelFailExtraCustomerDialog));
  // The reward comes in two steps: the click stores the button's name, and the later grant reads
  // that name to choose what to give.
  sc.s->levelEnd.OnRewardedClick(sc.s->levelFailExtraCustomerDialog->Find("VideoBtn"));
  EXPECT_EQ(sc.s->rewardedBtnName, "VideoBtn");
  sc.s->levelEnd.OnRewardExtraCustomer();

  EXPECT_TRUE(sc.s->isExtraCustomer);
  EXPECT_FALSE(ServingScene::Shown(sc.s->BlackBG));
  EXPECT_FALSE(ServingScene::Shown(sc.s->levelFailExtraCustomerDialog));
  // The total grows from 5 to 6, leaving room for one more arrival.
  EXPECT_EQ(LabelInt(sc.s->totalCustomers), 6);
  EXPECT_TRUE(sc.slots[0]->Find("ProgressBar")->ActiveSelf());
  EXPECT_FLOAT_EQ(sc.PatienceBar(0)->FillAmount(), 1.0f);
  // The end cancelled every scheduled call, so the grant has to start the refill and both machines
  // again.
  EXPECT_TRUE(sc.s->IsInvoking("CallRandomCustomerOnRight"));
  EXPECT_TRUE(sc.s->IsInvoking("IceCreamShakeMaking"));
  EXPECT_TRUE(sc.s->IsInvoking("ChocoMaking"));
  EXPECT_EQ(sc.Coins(), 50) << "the coins wait for the end of the resumed shift";

  // A second grant in the same shift gives nothing more.
  sc.s->levelEnd.OnRewardExtraCustomer();
  // The isExtraCustomer mark set by the first grant blocks the second, so the total stays at 6.
  EXPECT_EQ(LabelInt(sc.s->totalCustomers), 6);
}

TEST_P(LevelEndBothShops, TheExtraCustomerRestartsOnlyBurnerPlacesThatHoldFood) {
  ServingScene sc(GetParam());
  // Place 0 holds raw food, place 1 cooked, place 3 burned, and place 2 is left empty. Index 0
  // belongs to the calls ending in DonutOne, and so on.
  sc.BurnerFood(0, /*cooked*/ false);
  sc.BurnerFood(1, /*cooked*/ true);
  sc.BurnerFood(3, /*cooked*/ false, /*burned*/ true);
  sc.EndWith(20, 35, 5, 0);
  // Sets the name a click on the video button would have stored.
  sc.s->rewardedBtnName = "VideoBtn";
  sc.s->levelEnd.OnRewardExtraCustomer();
  EXPECT_TRUE(sc.s->IsInvoking("CookingBarDonutOne"));
  EXPECT_TRUE(sc.s->IsInvoking("CookingBurnedBarDonutTwo")) << "cooked food goes on towards burning";
  EXPECT_FALSE(sc.s->IsInvoking("CookingBarDonutTwo"));
  // Restarting an empty place would cook and burn nothing, and leave it marked as burned for the
  // next food put there.
  EXPECT_FALSE(sc.s->IsInvoking("CookingBarDonutThree"));
  EXPECT_FALSE(sc.s->IsInvoking("CookingBurnedBarDonutThree"));
  EXPECT_FALSE(sc.s->IsInvoking("CookingBarDonutFour")) << "burned food has nothing left to cook";

  // Long enough for any cooking and burning to finish: the empty place stays
  // empty and unburned, so the trays will take what is cooked there next.
  sc.Run(25);
  EXPECT_FALSE(sc.burners[2]->ActiveSelf());
  EXPECT_FALSE(sc.s->burnedDonut[2]);
  EXPECT_TRUE(sc.s->burnedDonut[1]) << "the waiting food did burn in the end";
}

TEST_P(LevelEndBothShops, TheMarketVideoAddsTwentyCoinsAndShowsTheNewTotal) {
  ServingScene sc(GetParam());
  sc.e.prefs.SetInt("TotalCoins", 13);
  // The market's button has its own name, which selects coins instead of a customer: 13 + 20 = 33,
  // with no shift end involved.
  sc.s->levelEnd.OnRewardedClick(sc.s->Market->Find("RewardedVideo"));
  sc.s->levelEnd.OnRewardExtraCustomer();
  EXPECT_EQ(sc.Coins(), 33);
  EXPECT_EQ(sc.OnDisk("TotalCoins"), 33);
  EXPECT_EQ(sc.marketCoins->Find("TotalCoins")->GetComponent<Text>()->text, "33");
  // The market reward must not use up the one extra customer of the shift.
  EXPECT_FALSE(sc.s->isExtraCustomer);
}

TEST_P(LevelEndBothShops, AnyOtherRewardButtonGrantsNothing) {
  ServingScene sc(GetParam());
  sc.e.prefs.SetInt("TotalCoins", 13);
  // Names are matched exactly, including case, so "videobtn" does not count as "VideoBtn".
  for (const char* name : {"", "videobtn", "Play"}) {
    sc.s->rewardedBtnName = name;
    sc.s->levelEnd.OnRewardExtraCustomer();
  }
  // The stored name is still "Play" from the loop, so this shows that a click without an object
  // clears the earlier name.
  sc.s->levelEnd.OnRewardedClick(nullptr);
  EXPECT_EQ(sc.s->rewardedBtnName, "");
  sc.s->levelEnd.OnRewardExtraCustomer();
  EXPECT_EQ(sc.Coins(), 13);
  EXPECT_FALSE(sc.s->isExtraCustomer);
  // Five is the total the scene starts with.
  EXPECT_EQ(LabelInt(sc.s->totalCustomers), 5);
}

TEST_P(LevelEndBothShops, TheHandlersAreReachableByTheirNamesFromSceneControls) {
  ServingScene sc(GetParam());
  for (const char* name :
       {"OnGameEnd", "RateUsPanelDelay", "OnCrossBtnOnFail", "OnRewardedClick", "OnRewardExtraCustomer",
        "OnLevelPassNextButton", "OnReplayButton", "OnRateUsButton", "OnMayBeLaterButton"})
    EXPECT_NE(sc.s->Type().FindMethod(name), nullptr) << name;
  std::string error;
  ASSERT_TRUE(sc.e.CallMethod(*sc.s, "RateUsPanelDelay", Arg{}, &error)) << error;
  EXPECT_TRUE(ServingScene::Shown(sc.s->RateUsDialog));
}

INSTANTIATE_TEST_SUITE_P(BothShops, LevelEndBothShops, ::testing::Values(Shop::Donut, Shop::Burger), ShopName);

}  // namespace
}  // namespace snack
