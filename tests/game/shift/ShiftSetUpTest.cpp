#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shift/ShiftScene.h"

namespace snack::test {
namespace {

using SC = ShiftController;

// Reads and empties the list in one go, so each call returns what was asked for since the one
// before; calling it without using the result is a reset.
std::vector<std::string> Requests(ShiftScene& scene) {
  std::vector<std::string> r = scene.ads->Requests();
  scene.ads->ClearRequests();
  return r;
}

// Counts from the last ClearSoundLog(), or from the start of the scene. The kind matters, since a
// looping "play" and a "oneshot" are logged apart.
int Plays(ShiftScene& scene, const std::string& clip, const std::string& kind) {
  int n = 0;
  for (const SoundEvent& ev : scene.e.SoundLog())
    if (ev.clip == clip && ev.kind == kind) ++n;
  return n;
}

// The key is only queued by the push; the frame handles it, so its effect can be checked on
// return.
void BackKey(ShiftScene& scene) {
  scene.e.input.Push(InputEvent{InputEventType::Back, {}, 0});
  scene.Frame();
}

class ShiftStart : public ::testing::TestWithParam<Shop> {};

TEST_P(ShiftStart, StartOfAShiftPreparesLabelsCountersPanelsAndTheKitchen) {
  ShiftScene scene{GetParam()};
  const ShopRules& rules = scene.Rules();
  GameManager& gm = *scene.gm;
  // Leftovers as an earlier shift might leave them. They differ from what set-up should write, so
  // the checks below cannot pass by chance; the burger flag is even set to the opposite of this
  // shop.
  gm.currentDonutsOnBurner = 2;
  gm.currentDonutsOnTray = 3;
  gm.currentBorHOnTray = 1;
  gm.recipeTypeTwoCount = 4;
  gm.levelObjective = 99;
  gm.isBurgerSceneOn = !(rules.shop == Shop::Burger);
  scene.SelectLevel(3, 6);
  ShiftController& s = *scene.templ;
  // The same for the controller's own fields and one star that is already showing.
  s.customerTurn = 4;
  s.tipTotalSum = 12;
  s.rewardedBtnName = "VideoBtn";
  s.starTwo->SetActive(true);
  scene.Start();

  EXPECT_EQ(gm.currentLevel, 3);
  EXPECT_EQ(s.totalCustomers->text, "6");
  // Starts at the level's full number of customers, 6 here, and not at zero.
  EXPECT_EQ(s.inLevelServedCustomers, 6);
  EXPECT_EQ(s.typeThree_ThirdItemSelected.size(), 6u);
  EXPECT_EQ(s.itemPrice->text, "Default");
  EXPECT_EQ(s.rewardCoins->text, "0");
  EXPECT_EQ(s.customerTurn, 0);
  EXPECT_EQ(s.tipTotalSum, 0);
  EXPECT_TRUE(s.rewardedBtnName.empty());
  EXPECT_EQ(s.pauseCount, 0);
  EXPECT_FALSE(s.isExtraCustomer);
  EXPECT_FALSE(s.starTwo->ActiveSelf());
  EXPECT_EQ(gm.currentDonutsOnBurner, 0);
  EXPECT_EQ(gm.currentDonutsOnTray, 0);
  // This counter is cleared just in the shop whose trays take buns; in the other one the leftover
  // 1 has to survive.
  EXPECT_EQ(gm.currentBorHOnTray, rules.kitchen.places.traysTakeBuns ? 0 : 1);
  EXPECT_EQ(gm.recipeTypeTwoCount, 0);
  EXPECT_EQ(gm.isBurgerSceneOn, (rules.shop == Shop::Burger));
  EXPECT_EQ(s.targetCoins->text, std::to_string(gm.levelObjective));
  EXPECT_TRUE(s.ChipsMachine->ActiveSelf());
  EXPECT_EQ(s.fryBurner->Find("SmallBurnerParticles")->ActiveSelf(), rules.kitchen.frying.showsSmallBurnerParticles);

  EXPECT_EQ(s.pauseDialog->Find("LevelNumber")->GetComponent<Text>()->text, "3");
  EXPECT_EQ(s.pauseDialog->Find("TargetCoins")->GetComponent<Text>()->text, s.targetCoins->text);
  EXPECT_EQ(s.pauseDialog->Find("GoalCoins/TotalCoins")->GetComponent<Text>()->text, s.targetCoins->text);

  // The briefing is up with the game stopped.
  EXPECT_TRUE(s.BlackBG->ActiveSelf());
  EXPECT_TRUE(s.briefing->ActiveSelf());
  EXPECT_FALSE(s.tutorial->ActiveSelf());
  // The panel's slide has begun although the time scale is 0, which works because panel tweens run
  // on real time.
  EXPECT_TRUE(PositionTween(*s.briefing, 0)->IsEnabled());
  EXPECT_EQ(s.briefing_TargetCoins->text, s.targetCoins->text);
  EXPECT_EQ(s.briefing->Find("LevelNumber")->GetComponent<Text>()->text, "3");
  EXPECT_EQ(scene.e.time.TimeScale(), 0.0f);

  EXPECT_TRUE(s.IsInvoking("IceCreamShakeMaking"));
  // The shake machine is scheduled in both shops, but its counterpart that stops it just where the
  // machine blinks.
  EXPECT_EQ(s.IsInvoking("StopIceCreamShake"), rules.kitchen.machines.shakeMachineBlinks);
  EXPECT_TRUE(s.IsInvoking("ChocoMaking"));
  EXPECT_EQ(Plays(scene, "music_restaurant", "play"), 1);
  std::vector<std::string> ads;
  // The list is compared in order: the hides of set-up must come before the briefing's banner, or
  // the banner would be hidden again.
  if (rules.adverts.hidesBannersAtSetUp) ads = {"HideBanner", "HideRectBanner"};
  if (rules.adverts.briefingShowsRectBanner) ads.push_back("ShowRectBanner BottomRight");
  EXPECT_EQ(Requests(scene), ads);
}

TEST_P(ShiftStart, PicturesArePricedFromTheStoreUnderTheShopsKeys) {
  ShiftScene scene{GetParam()};
  const ShopRules& rules = scene.Rules();
  // Seven different prices, 20 to 26, so that two swapped pictures show up. They are stored before
  // Start() because set-up copies them onto the pictures.
  for (int i = 0; i < 7; ++i) scene.e.prefs.SetInt(rules.PriceKey(scene.Items()[i]), 20 + i);
  ShiftController& s = scene.Start();
  for (int w = 0; w < 3; ++w)
    for (const auto& root : ShiftScene::Props(s, w).itemRoots)
      for (int i = 0; i < 7; ++i) {
        // Items from pricedItems onwards stay at 0 even though the store has a price for them. The
        // children of a root are in the order of Items().
        int expected = i < rules.prices.pricedItems ? 20 + i : 0;
        EXPECT_EQ(root->GetChild(i)->GetComponent<ItemName>()->value, expected)
            << "window " << w << ", " << scene.Items()[i];
      }
}

INSTANTIATE_TEST_SUITE_P(Shops, ShiftStart, ::testing::Values(Shop::Donut, Shop::Burger),
                         [](const auto& info) { return info.param == Shop::Donut ? "Donut" : "Burger"; });

// The two keys differ only in word order. Both are set, to 11 and 13, so reading the wrong one
// gives the other shop's number and not a zero.
TEST(SetUpPrices, ADonutPictureIsPricedByPriceDonutAndABurgerOneByDonutPrice) {
  for (Shop shop : {Shop::Donut, Shop::Burger}) {
    ShiftScene scene{shop};
    scene.e.prefs.SetInt("PriceDonut", 11);
    scene.e.prefs.SetInt("DonutPrice", 13);
    ShiftController& s = scene.Start();
    EXPECT_EQ(ShiftScene::Props(s, 1).itemRoots[kTypeTwoSecond]->GetChild(0)->GetComponent<ItemName>()->value,
              shop == Shop::Donut ? 11 : 13);
  }
}

// Two burner places show no back tray, three show the first and four show both.
TEST(SetUpBackTrays, TheDonutShopShowsOneBackTrayPerExtraBurnerPair) {
  struct Case {
    int burnerPlaces;
    bool first;
    bool second;
  };
  for (Case c : {Case{2, false, false}, Case{3, true, false}, Case{4, true, true}}) {
    ShiftScene scene{Shop::Donut};
    scene.e.prefs.SetInt("DonutsOnBurner", c.burnerPlaces);
    ShiftController& s = scene.Start();
    EXPECT_EQ(s.BackTrays[0]->ActiveSelf(), c.first) << c.burnerPlaces;
    EXPECT_EQ(s.BackTrays[1]->ActiveSelf(), c.second) << c.burnerPlaces;
  }
  // The donut shop's key is at its highest value here, and the burger shop must still leave its
  // back tray hidden.
  ShiftScene burger{Shop::Burger};
  burger.e.prefs.SetInt("DonutsOnBurner", 4);
  ShiftController& s = burger.Start();
  EXPECT_FALSE(s.BackTrays[0]->ActiveSelf());
}

// keyBefore is the stored mark before the shift, where 1 means the raise has been used up; raised
// is the expected outcome.
struct RaiseCase {
  const char* name;
  Shop shop;
  int level;
  int upgrades;
  int keyBefore;
  bool raised;
};

class TargetRaise : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(TargetRaise, FirstPlayOfLevelFourOrEightAsksForTenCoinsMoreWithFewUpgrades) {
  const RaiseCase c = GetParam();
  ShiftScene scene{c.shop};
  const ShopRules& rules = scene.Rules();
  const char* key = c.level == 8 ? rules.progress.level8Raise.key : rules.progress.level4Raise.key;
  scene.e.prefs.SetInt(rules.market.upgradeCountKey, c.upgrades);
  scene.e.prefs.SetInt(key, c.keyBefore);
  scene.SelectLevel(c.level, 4);
  ShiftController& s = scene.Start();
  int32_t objective = scene.gm->levelObjective;
  EXPECT_EQ(LabelInt(s.targetCoins), objective + (c.raised ? 10 : 0));
  EXPECT_EQ(scene.e.prefs.GetInt(key), c.raised ? 1 : c.keyBefore);
  EXPECT_EQ(s.briefing_TargetCoins->text, s.targetCoins->text);
  EXPECT_EQ(std::stof(s.targetCoinsForStars->text), 1.75f * 4 + static_cast<float>(objective))
      << "the star target keeps the plain objective";
  if (c.raised) {
    PrefStore reread(scene.e.prefs.File(), scene.e.log);
    reread.Load();
    EXPECT_EQ(reread.GetInt(key), 1) << "the raise is on disk at once";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TargetRaise,
                         ::testing::Values(RaiseCase{"DonutFourTwoUpgrades", Shop::Donut, 4, 2, 0, true},
                                           RaiseCase{"DonutFourThreeUpgrades", Shop::Donut, 4, 3, 0, false},
                                           RaiseCase{"DonutFourReplayed", Shop::Donut, 4, 0, 1, false},
                                           RaiseCase{"DonutEightFiveUpgrades", Shop::Donut, 8, 5, 0, true},
                                           RaiseCase{"DonutEightSixUpgrades", Shop::Donut, 8, 6, 0, false},
                                           RaiseCase{"DonutFive", Shop::Donut, 5, 0, 0, false},
                                           RaiseCase{"BurgerFourNoUpgrades", Shop::Burger, 4, 0, 0, true},
                                           RaiseCase{"BurgerFourThreeUpgrades", Shop::Burger, 4, 3, 0, false},
                                           RaiseCase{"BurgerEightFiveUpgrades", Shop::Burger, 8, 5, 0, true},
                                           RaiseCase{"BurgerEightReplayed", Shop::Burger, 8, 1, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TargetRaiseKeys, TheShopsKeepTheirOwnRaiseKeysAndUpgradeCounts) {
  ShiftScene scene{Shop::Burger};
  // Either of these two donut-shop values would prevent the raise if the burger shop read it: nine
  // upgrades are too many, and a mark of 1 means already raised.
  scene.e.prefs.SetInt("UpgradeCount", 9);  // donut-shop purchases do not count here
  scene.e.prefs.SetInt("level4Objective", 1);
  scene.SelectLevel(4, 3);
  ShiftController& s = scene.Start();
  EXPECT_EQ(LabelInt(s.targetCoins), scene.gm->levelObjective + 10);
  EXPECT_EQ(scene.e.prefs.GetInt("level4ObjectiveBurger"), 1);
}

TEST(ShiftTutorial, FirstShiftOfAShopShowsTheTutorialThenTheBriefingThenPlays) {
  ShiftScene scene{Shop::Donut};
  // Undoes the 1 that the scene's constructor stores, so that this counts as the first shift.
  scene.e.prefs.SetInt("IsTutorialDonut", 0);
  scene.SelectLevel(1, 2);
  ShiftController& s = scene.Start();
  EXPECT_TRUE(s.tutorial->ActiveSelf());
  EXPECT_TRUE(s.BlackBG->ActiveSelf());
  EXPECT_FALSE(s.briefing->ActiveSelf());
  EXPECT_TRUE(PositionTween(*s.tutorial, 0)->IsEnabled());
  EXPECT_EQ(scene.e.time.TimeScale(), 0.0f);
  // Read back from disk while the tutorial is still open, so the mark does not depend on the
  // player finishing it.
  PrefStore reread(scene.e.prefs.File(), scene.e.log);
  reread.Load();
  EXPECT_EQ(reread.GetInt("IsTutorialDonut"), 1) << "marked and flushed at once";
  EXPECT_EQ(reread.GetInt("IsTutorialBurger"), 0);

  // Half a second outlasts the 0.3 second slide. Game time is stopped, so a tween tied to it would
  // still be enabled.
  scene.t.Run(0.5);
  EXPECT_FALSE(PositionTween(*s.tutorial, 0)->IsEnabled()) << "the panel slid in on real time";
  std::string error;
  // Called by name through the engine, the way controls name their operations, so this also fails
  // if the operation is not registered.
  ASSERT_TRUE(scene.e.CallMethod(s, "TutorialPlay", Arg{}, &error)) << error;
  EXPECT_FALSE(s.tutorial->ActiveSelf());
  EXPECT_TRUE(s.briefing->ActiveSelf());
  EXPECT_TRUE(s.BlackBG->ActiveSelf());
  EXPECT_EQ(scene.e.time.TimeScale(), 0.0f) << "no customer comes before the briefing's play";
  EXPECT_EQ(LabelInt(s.customersServed), 0);

  ASSERT_TRUE(scene.e.CallMethod(s, "OnPlay", Arg{}, &error)) << error;
  EXPECT_EQ(scene.e.time.TimeScale(), 1.0f);
  EXPECT_FALSE(s.briefing->ActiveSelf());
  EXPECT_FALSE(s.BlackBG->ActiveSelf());
  // The first customer takes the right window within the call to OnPlay, with no frame in between.
  EXPECT_TRUE(scene.gm->rightWindowEngaged);
  EXPECT_EQ(LabelInt(s.customersServed), 1);
}

TEST(ShiftTutorial, ALaterShiftGoesStraightToTheBriefing) {
  ShiftScene scene{Shop::Burger};
  scene.e.prefs.SetInt("IsTutorialBurger", 1);
  // The other shop's mark is left at 0 to show that each shop looks at its own.
  scene.e.prefs.SetInt("IsTutorialDonut", 0);
  ShiftController& s = scene.Start();
  EXPECT_FALSE(s.tutorial->ActiveSelf());
  EXPECT_TRUE(s.briefing->ActiveSelf());
}

class PlayAndPause : public ::testing::TestWithParam<Shop> {};

TEST_P(PlayAndPause, PlayStartsGameTimeAndPauseFreezesItUntilResume) {
  ShiftScene scene{GetParam()};
  const ShopRules& rules = scene.Rules();
  ShiftController& s = scene.Start();
  Requests(scene);
  scene.e.ClearSoundLog();
  s.setUp.OnPlay();
  EXPECT_EQ(Requests(scene), rules.adverts.playHidesRectBanner ? std::vector<std::string>{"HideRectBanner"}
                                                               : std::vector<std::string>{});
  EXPECT_EQ(Plays(scene, "button_click", "oneshot"), rules.sounds.playClicks ? 1 : 0);

  SetLabel(s.EarnedCoins, 17);
  s.setUp.OnPause();
  EXPECT_EQ(s.pauseCount, 1);
  EXPECT_TRUE(s.BlackBG->ActiveSelf());
  EXPECT_TRUE(s.pauseDialog->ActiveSelf());
  EXPECT_TRUE(PositionTween(*s.pauseDialog, 0)->IsEnabled());
  EXPECT_EQ(s.pauseDialog->Find("GoalCoins/EarnedCoins")->GetComponent<Text>()->text, "17");
  EXPECT_EQ(scene.e.time.TimeScale(), 0.0f);
  std::vector<std::string> pauseAds = {"ShowInterstitial"};
  if (rules.adverts.pauseShowsRectBanner) pauseAds.push_back("ShowRectBanner BottomRight");
  EXPECT_EQ(Requests(scene), pauseAds);
  Ticks game = scene.GameNow();
  scene.t.Run(2);
  EXPECT_EQ(scene.GameNow(), game);

  s.setUp.OnResume();
  EXPECT_FALSE(s.BlackBG->ActiveSelf());
  EXPECT_FALSE(s.pauseDialog->ActiveSelf());
  EXPECT_EQ(PositionTween(*s.pauseDialog, 0)->Factor(), 0.0f) << "the panel tween is back at its start";
  EXPECT_EQ(scene.e.time.TimeScale(), 1.0f);
  std::vector<std::string> resumeAds;
  if (rules.adverts.resumeHidesBanners) resumeAds = {"HideRectBanner", "HideBanner"};
  EXPECT_EQ(Requests(scene), resumeAds);
  s.setUp.OnPause();
  EXPECT_EQ(s.pauseCount, 2);
}

TEST_P(PlayAndPause, HomeFromPauseLeavesTheShiftWithTheGameRunning) {
  ShiftScene scene{GetParam()};
  const ShopRules& rules = scene.Rules();
  ShiftController& s = scene.StartThroughMenus();
  s.setUp.OnPlay();
  scene.t.Run(7);
  ASSERT_TRUE(scene.gm->rightWindowEngaged);
  s.setUp.OnPause();
  Requests(scene);
  Ref<ShiftController> live = &s;
  s.setUp.OnHomefromPause();
  EXPECT_EQ(scene.e.time.TimeScale(), 1.0f);
  EXPECT_FALSE(scene.gm->rightWindowEngaged || scene.gm->middleWindowEngaged || scene.gm->leftWindowEngaged);
  EXPECT_EQ(scene.menus->NavigationStackPeek(), rules.panels.homeFromPause);
  EXPECT_EQ(Requests(scene), rules.adverts.homeHidesRectBanner ? std::vector<std::string>{"HideRectBanner"}
                                                               : std::vector<std::string>{});
  scene.Frame();
  EXPECT_FALSE(live) << "the shift's screen and everything it scheduled are gone";
  EXPECT_FALSE(scene.FryLoopPlaying());
}

INSTANTIATE_TEST_SUITE_P(Shops, PlayAndPause, ::testing::Values(Shop::Donut, Shop::Burger),
                         [](const auto& info) { return info.param == Shop::Donut ? "Donut" : "Burger"; });

struct BackCase {
  const char* name;
  Shop shop;
  // A pointer to a controller field, so a row can name its panel before any controller exists.
  Ref<SceneObject> ShiftController::*open;  // the panel shown when the key goes down, or none
  bool pauses;
};

class ShiftBackKeyRules : public ::testing::TestWithParam<BackCase> {};

TEST_P(ShiftBackKeyRules, TheBackKeyPausesUnlessAPanelOfTheShopHoldsIt) {
  const BackCase c = GetParam();
  ShiftScene scene{c.shop};
  ShiftController& s = scene.Start();
  s.setUp.OnPlay();
  // The panel is switched on directly and does not stop time as opening it in play might. That is
  // why the time scale is expected to stay at 1 when the key is held back.
  if (c.open) (s.*c.open)->SetActive(true);
  scene.e.ClearSoundLog();
  BackKey(scene);
  EXPECT_EQ(s.pauseDialog->ActiveSelf(), c.pauses);
  EXPECT_EQ(s.pauseCount, c.pauses ? 1 : 0);
  EXPECT_EQ(scene.e.time.TimeScale(), c.pauses ? 0.0f : 1.0f);
  // The click needs both: a pause that really happens and a shop whose rules give the back key a
  // sound.
  EXPECT_EQ(Plays(scene, "button_click", "oneshot"), c.pauses && scene.Rules().sounds.backClicks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShiftBackKeyRules,
                         ::testing::Values(BackCase{"DonutPlaying", Shop::Donut, nullptr, true},
                                           BackCase{"BurgerPlaying", Shop::Burger, nullptr, true},
                                           BackCase{"DonutTutorial", Shop::Donut, &SC::tutorial, false},
                                           BackCase{"BurgerTutorial", Shop::Burger, &SC::tutorial, true},
                                           BackCase{"DonutBriefing", Shop::Donut, &SC::briefing, false},
                                           BackCase{"BurgerBriefing", Shop::Burger, &SC::briefing, false},
                                           BackCase{"DonutPass", Shop::Donut, &SC::levelPass, false},
                                           BackCase{"BurgerFail", Shop::Burger, &SC::levelFail, false},
                                           BackCase{"DonutExtraCustomerOffer", Shop::Donut,
                                                    &SC::levelFailExtraCustomerDialog, false},
                                           BackCase{"BurgerUpgradeDialog", Shop::Burger, &SC::upgradeDialog, false},
                                           BackCase{"DonutRateUs", Shop::Donut, &SC::RateUsDialog, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each key press does one thing. The first is used up by the market, so it must not open the pause
// dialog as well.
TEST(ShiftBackKey, FirstBackClosesTheMarketAndTheSecondPauses) {
  for (Shop shop : {Shop::Donut, Shop::Burger}) {
    ShiftScene scene{shop};
    ShiftController& s = scene.Start();
    s.setUp.OnPlay();
    s.Market->SetActive(true);
    BackKey(scene);
    EXPECT_FALSE(s.Market->ActiveSelf());
    EXPECT_FALSE(s.pauseDialog->ActiveSelf());
    BackKey(scene);
    EXPECT_TRUE(s.pauseDialog->ActiveSelf());
  }
}

TEST(ShiftBackKey, IgnoredWhileTheUpgradeDialogIsOpenEvenOverTheMarket) {
  ShiftScene scene{Shop::Donut};
  ShiftController& s = scene.Start();
  s.setUp.OnPlay();
  // Both panels are open, so the order of the checks shows: the upgrade dialog is asked first, and
  // the market must not close beneath it.
  s.Market->SetActive(true);
  s.upgradeDialog->SetActive(true);
  BackKey(scene);
  EXPECT_TRUE(s.Market->ActiveSelf());
  EXPECT_FALSE(s.pauseDialog->ActiveSelf());
}

void StartButton(ShiftScene& scene) {
  scene.e.input.Push(InputEvent::Pressed(PadButton::Start));
  scene.Frame();
}

struct StartCase {
  const char* name;
  Shop shop;
  Ref<SceneObject> ShiftController::*open;  // the panel shown when Start goes down, or none
};

class ShiftStartButton : public ::testing::TestWithParam<StartCase> {};

// A gamepad's Start pauses a shift in play and resumes it; over any other
// panel of the shift (the market, a start or end panel) it does nothing.
TEST_P(ShiftStartButton, StartPausesAShiftInPlayAndResumesIt) {
  const StartCase c = GetParam();
  ShiftScene scene{c.shop};
  ShiftController& s = scene.Start();
  s.setUp.OnPlay();
  if (c.open) {
    (s.*c.open)->SetActive(true);
    StartButton(scene);
    EXPECT_FALSE(s.pauseDialog->ActiveSelf());
    EXPECT_EQ(scene.e.time.TimeScale(), 1.0f);
    return;
  }
  StartButton(scene);
  EXPECT_TRUE(s.pauseDialog->ActiveSelf());
  EXPECT_EQ(s.pauseCount, 1);
  EXPECT_EQ(scene.e.time.TimeScale(), 0.0f);
  StartButton(scene);
  EXPECT_FALSE(s.pauseDialog->ActiveSelf());
  EXPECT_FALSE(s.BlackBG->ActiveSelf());
  EXPECT_EQ(scene.e.time.TimeScale(), 1.0f);
  EXPECT_EQ(s.pauseCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShiftStartButton,
                         ::testing::Values(StartCase{"DonutPlaying", Shop::Donut, nullptr},
                                           StartCase{"BurgerPlaying", Shop::Burger, nullptr},
                                           StartCase{"DonutMarket", Shop::Donut, &SC::Market},
                                           StartCase{"BurgerTutorial", Shop::Burger, &SC::tutorial},
                                           StartCase{"DonutBriefing", Shop::Donut, &SC::briefing},
                                           StartCase{"BurgerPass", Shop::Burger, &SC::levelPass},
                                           StartCase{"DonutFail", Shop::Donut, &SC::levelFail},
                                           StartCase{"BurgerRateUs", Shop::Burger, &SC::RateUsDialog}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnlockAnnouncements, PlayAnnouncesAToppingCountedForThisLevel) {
  struct Case {
    Shop shop;
    int level;
    const char* key;
    Ref<SceneObject> ShiftController::*object;
  };
  for (Case c : {Case{Shop::Donut, 2, "ItemUnlockStrawberryFlavour", &SC::strawberryFlavour},
                 Case{Shop::Donut, 4, "ItemUnlockMarshmallows", &SC::marshallows},
                 Case{Shop::Donut, 6, "ItemUnlockSprinkles", &SC::sprinkles},
                 Case{Shop::Burger, 2, "ItemUnlockCheese", &SC::cheese},
                 Case{Shop::Burger, 5, "ItemUnlockKetchup", &SC::ketchup}}) {
    ShiftScene scene{c.shop};
    // The highest unlocked level equals the level played, and under that condition set-up raises
    // the item's key to 2.
    scene.e.prefs.SetInt(scene.Rules().progress.unlockedLevelsKey, c.level);
    scene.SelectLevel(c.level, 3);
    ShiftController& s = scene.Start();
    ASSERT_EQ(scene.e.prefs.GetInt(c.key), 2) << c.key << ": counted at set-up";
    scene.e.ClearSoundLog();
    s.setUp.OnPlay();
    // Play takes the key from 2 to 3, and 3 marks the item as announced.
    EXPECT_EQ(scene.e.prefs.GetInt(c.key), 3) << c.key;
    EXPECT_TRUE((s.*c.object)->Find("Celeberation")->ActiveSelf()) << c.key;
    EXPECT_EQ(Plays(scene, "sparkle", "oneshot"), scene.Rules().sounds.unlockCelebrationSparkles ? 1 : 0) << c.key;
    // Play merely requests the flush, so the file is read after the request has been carried out;
    // the target raise, by contrast, is on disk at once.
    EXPECT_TRUE(scene.e.prefs.FlushRequested()) << c.key;
    scene.e.prefs.FlushIfRequested();  // the end of the frame the press came in
    PrefStore reread(scene.e.prefs.File(), scene.e.log);
    reread.Load();
    EXPECT_EQ(reread.GetInt(c.key), 3) << "play flushes the store";
  }
}

TEST(UnlockAnnouncements, NothingIsAnnouncedAtAnotherLevelOrTwice) {
  ShiftScene scene{Shop::Donut};
  // Two reasons to stay silent at level 4: strawberry is waiting at 2 but belongs to level 2, and
  // marshmallows belong to level 4 but are already at 3.
  scene.e.prefs.SetInt("ItemUnlockStrawberryFlavour", 2);
  scene.e.prefs.SetInt("ItemUnlockMarshmallows", 3);
  scene.SelectLevel(4, 3);
  ShiftController& s = scene.Start();
  s.setUp.OnPlay();
  EXPECT_EQ(scene.e.prefs.GetInt("ItemUnlockStrawberryFlavour"), 2);
  EXPECT_EQ(scene.e.prefs.GetInt("ItemUnlockMarshmallows"), 3);
  EXPECT_FALSE(s.strawberryFlavour->Find("Celeberation")->ActiveSelf());
  EXPECT_FALSE(s.marshallows->Find("Celeberation")->ActiveSelf());
}

// What a shift's kitchen looks like after set-up, as far as upgrades go.
struct KitchenLook {
  bool extraTrays = false, largeParticles = false, smallParticles = false, burner2 = false;
  std::string fryer, blender, shakes, burger, sprinkles;
  // Compares all the fields, so an upgrade that also changes some other part of the kitchen fails
  // the test too.
  bool operator==(const KitchenLook&) const = default;
  static std::string Name(SceneObject* o) { return ShiftScene::ImageOf(o)->sprite.Name(); }
  static KitchenLook Of(ShiftController& s) {
    // Reads the holders, since the trays in them are active all along, and asks for both, so a
    // half-applied upgrade does not count.
    return {s.trays[2]->Parent()->ActiveSelf() && s.trays[3]->Parent()->ActiveSelf(),
            s.fryBurner->Find("LargeBurnerParticles")->ActiveSelf(),
            s.fryBurner->Find("SmallBurnerParticles")->ActiveSelf(),
            s.fryBurner->Find("Burner2")->ActiveSelf(),
            Name(s.fryBurner.get()),
            Name(s.blender.get()),
            Name(s.iceCreamShake[0].get()) + "," + Name(s.iceCreamShake[1].get()),
            Name(s.burger.get()),
            Name(s.sprinkles.get())};
  }
};

// GoogleTest finds this by its name and argument type and uses it to print a readable kitchen when
// two looks differ.
void PrintTo(const KitchenLook& k, std::ostream* os) {
  *os << "{trays " << k.extraTrays << ", large " << k.largeParticles << ", small " << k.smallParticles << ", burner2 "
      << k.burner2 << ", fryer '" << k.fryer << "', blender '" << k.blender << "', shakes '" << k.shakes
      << "', burger '" << k.burger << "', sprinkles '" << k.sprinkles << "'}";
}

struct UpgradeCase {
  const char* name;
  Shop shop;
  const char* key;
  int value;
  // Applied to the look of a kitchen without upgrades, so a row states just the difference and not
  // the whole kitchen.
  void (*change)(KitchenLook&);  // how the kitchen differs from one without the upgrade
};

void NoChange(KitchenLook&) {}
void ExtraTrays(KitchenLook& k) { k.extraTrays = true; }
// The bigger fryer swaps the particles: the large ones come on and the small ones, on by default
// in the donut shop, go off.
void BigFryer(KitchenLook& k) {
  k.fryer = "kitchen/fryer_big";
  k.largeParticles = true;
  k.smallParticles = false;
}
void SecondBurner(KitchenLook& k) { k.burner2 = true; }
void GoldBlender(KitchenLook& k) { k.blender = "kitchen/blender_gold"; }
void GoldShakes(KitchenLook& k) { k.shakes = "kitchen/shake_gold,kitchen/shake_gold"; }
void GoldBun(KitchenLook& k) { k.burger = "kitchen/bun_gold"; }
void GoldSprinkles(KitchenLook& k) { k.sprinkles = "kitchen/sprinkles_gold"; }

class SetUpUpgrades : public ::testing::TestWithParam<UpgradeCase> {};

TEST_P(SetUpUpgrades, SetUpPutsEachBoughtUpgradeBackOnTheKitchen) {
  const UpgradeCase c = GetParam();
  ShiftScene plain{c.shop};
  // The baseline comes from a second scene of the same shop with nothing bought, so it follows the
  // shop's normal set-up and has no fixed values to maintain.
  KitchenLook expected = KitchenLook::Of(plain.Start());
  EXPECT_EQ(expected.smallParticles, c.shop == Shop::Donut);
  c.change(expected);
  ShiftScene scene{c.shop};
  scene.e.prefs.SetInt(c.key, c.value);
  EXPECT_EQ(KitchenLook::Of(scene.Start()), expected);
}

// A burner count of 3 changes nothing in this look, while 4 brings the big fryer. The two ignored
// rows store a key of the other shop and expect no change.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetUpUpgrades,
    ::testing::Values(UpgradeCase{"DonutTray", Shop::Donut, "DonutsOnTray", 4, ExtraTrays},
                      UpgradeCase{"DonutBurner", Shop::Donut, "DonutsOnBurner", 4, BigFryer},
                      UpgradeCase{"DonutBurnerThree", Shop::Donut, "DonutsOnBurner", 3, NoChange},
                      UpgradeCase{"DonutBlender", Shop::Donut, "BlenderUpgrade", 1, GoldBlender},
                      UpgradeCase{"DonutShake", Shop::Donut, "ShakeUpgrade", 1, GoldShakes},
                      UpgradeCase{"DonutBurgerKeyIgnored", Shop::Donut, "B_or_HOnTray", 4, NoChange},
                      UpgradeCase{"BurgerTray", Shop::Burger, "B_or_HOnTray", 4, ExtraTrays},
                      UpgradeCase{"BurgerBurner", Shop::Burger, "B_or_HOnBurner", 4, SecondBurner},
                      UpgradeCase{"BurgerMachine", Shop::Burger, "MachineUpgrade", 1, GoldBlender},
                      UpgradeCase{"BurgerPati", Shop::Burger, "PatiUpgrade", 1, GoldBun},
                      UpgradeCase{"BurgerHotDog", Shop::Burger, "HotDogUpgrade", 1, GoldSprinkles},
                      UpgradeCase{"BurgerDonutKeyIgnored", Shop::Burger, "BlenderUpgrade", 1, NoChange}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FryLoop, PlaysWhileADonutShiftIsOnScreenAndStopsWhenItGoesAway) {
  ShiftScene scene{Shop::Donut};
  // Started through the menus because leaving has to destroy the shift, and that is when the loop
  // must end.
  ShiftController& first = scene.StartThroughMenus();
  EXPECT_TRUE(scene.FryLoopPlaying());
  first.setUp.OnPlay();
  first.setUp.OnPause();
  EXPECT_TRUE(scene.FryLoopPlaying()) << "the kitchen keeps frying under the pause panel";
  first.setUp.OnResume();
  // The end panels' buttons lead to the level selection.
  scene.menus->PushMenu(GameManager::GameState::SelectionScene);
  scene.Frame();
  // This shift is left without a pause or the home button, so the loop has to stop by the screen
  // going away and not by one button's handler.
  EXPECT_FALSE(scene.FryLoopPlaying()) << "left by the pass or fail panel";

  ShiftController& second = scene.StartThroughMenus();
  EXPECT_TRUE(scene.FryLoopPlaying()) << "the next shift fries again instead of flipping the loop off";
  second.setUp.OnPlay();
  second.setUp.OnPause();
  second.setUp.OnHomefromPause();
  scene.Frame();
  EXPECT_FALSE(scene.FryLoopPlaying()) << "left by home";
  // One start for each of the two shifts, which rules out a loop that merely kept running from the
  // first.
  EXPECT_GE(Plays(scene, "fry_loop", "play"), 2);
}

TEST(FryLoop, ALoopStillPlayingWhenAShiftStartsKeepsPlaying) {
  ShiftScene scene{Shop::Donut};
  // The loop is switched by a toggle, so a set-up that called it without checking would turn the
  // running loop off.
  scene.sound->PlayToggleForOneShotSloop(scene.fryLoop);
  ASSERT_TRUE(scene.FryLoopPlaying());
  scene.StartThroughMenus();
  EXPECT_TRUE(scene.FryLoopPlaying());
}

TEST(FryLoop, TheBurgerShopNeverStartsIt) {
  ShiftScene scene{Shop::Burger};
  ShiftController& s = scene.StartThroughMenus();
  s.setUp.OnPlay();
  // A second of play gives a late or scheduled start the chance to show up before the log is
  // checked.
  scene.t.Run(1);
  EXPECT_FALSE(scene.FryLoopPlaying());
  EXPECT_EQ(Plays(scene, "fry_loop", "play"), 0);
}

TEST(ScreenGone, AShiftLeftWithItsPanelsUpRestartsGameTime) {
  ShiftScene scene{Shop::Burger};
  ShiftController& s = scene.StartThroughMenus();
  // The briefing has stopped time and play is never pressed, so nothing but the shift's departure
  // can set the scale back to 1. Otherwise the menus would be left with game time frozen.
  ASSERT_EQ(scene.e.time.TimeScale(), 0.0f);
  Ref<ShiftController> live = &s;
  scene.menus->PushMenu(GameManager::GameState::SelectionScene);
  scene.Frame();
  EXPECT_FALSE(live);
  EXPECT_EQ(scene.e.time.TimeScale(), 1.0f);
}

}  // namespace
}  // namespace snack::test
