/*
 * Checks what happens when a tray item or shake is given to a waiting customer, from matching it
 * against the recipe to paying, lighting stars and sending the customer away. Tests seat a
 * customer with a recipe and a patience fill, serve an item at that window, and inspect the
 * controller, the customer's properties and the calls left pending. A delivery ticks one open
 * place, and the one that completes the recipe pays and schedules the next arrival. Window numbers
 * 0, 1 and 2 stand for right, middle and left. Most serving tests run for both shops.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shift/Serving.h"
#include "support/ServingScene.h"

namespace snack {
namespace {

using test::ServingScene;
using SC = ShiftController;

// Gives the parameterised tests a readable suffix, Donut or Burger, in place of a number.
std::string ShopName(const ::testing::TestParamInfo<Shop>& info) {
  return info.param == Shop::Donut ? "Donut" : "Burger";
}

// Everything a serve can change, to show that an item that fits nothing
// changes none of it.
struct Snapshot {
  bool handled;
  std::string earned, tips;
  float progress;
  int pending;
  size_t sounds;
  std::vector<bool> shown;
  int32_t counts[3][2];
  int tickCount;

  // Copies values instead of keeping pointers, so a snapshot taken before a serve is unaffected by
  // it. Two snapshots are comparable only if `objects` lists the same objects in the same order,
  // because visibility is stored by position.
  static Snapshot Of(ServingScene& sc, const std::vector<SceneObject*>& objects) {
    Snapshot s{};
    s.handled = sc.s->handled;
    s.earned = sc.s->EarnedCoins->text;
    s.tips = sc.s->rewardCoins->text;
    s.progress = sc.Progress();
    s.pending = sc.s->PendingInvokeCount();
    s.sounds = sc.e.SoundLog().size();
    for (SceneObject* o : objects) s.shown.push_back(o->ActiveSelf());
    for (int w = 0; w < 3; ++w) {
      // A place outside the seated recipe may have no picture; it is recorded as not shown. A
      // cleared picture and a hidden one therefore look alike here.
      for (const auto& picture : sc.Props(w).selectedItems) s.shown.push_back(picture && picture->ActiveSelf());
      for (const auto& tick : sc.Props(w).matchedTicks) s.shown.push_back(tick->ActiveSelf());
      s.counts[w][0] = sc.Props(w).recipeTypeTwoCount;
      s.counts[w][1] = sc.Props(w).recipeTypeThreeCount;
    }
    s.tickCount = sc.gm->tickCount;
    return s;
  }
  bool operator==(const Snapshot& o) const {
    // The fill is compared exactly, with no tolerance, since a refused item must not even
    // recompute it.
    if (handled != o.handled || earned != o.earned || tips != o.tips || progress != o.progress ||
        pending != o.pending || sounds != o.sounds || shown != o.shown || tickCount != o.tickCount)
      return false;
    for (int w = 0; w < 3; ++w)
      if (counts[w][0] != o.counts[w][0] || counts[w][1] != o.counts[w][1]) return false;
    return true;
  }
};

// ---- the tip and the bar -----------------------------------------------------

struct TipCase {
  // The rows at 0.5, 1.5 and 2.5 are the ones that tell this rule from ordinary rounding up: they
  // give 0, 2 and 2. The values just beside 2.5 show that only an exact half goes to the even
  // side.
  float tip;
  int32_t coins;
};

class TipRounding : public ::testing::TestWithParam<TipCase> {};

TEST_P(TipRounding, RoundsToTheNearestCoinWithHalvesToEven) {
  EXPECT_EQ(Serving::RoundHalfToEven(GetParam().tip), GetParam().coins) << GetParam().tip;
}

INSTANTIATE_TEST_SUITE_P(Table, TipRounding,
                         ::testing::Values(TipCase{0.0f, 0}, TipCase{0.49f, 0}, TipCase{0.5f, 0}, TipCase{0.51f, 1},
                                           TipCase{1.0f, 1}, TipCase{1.5f, 2}, TipCase{2.0f, 2}, TipCase{2.5f, 2},
                                           TipCase{2.4999f, 2}, TipCase{2.5001f, 3}));

struct PatienceTipCase {
  // The tip is 2.5 coins times the fill, so 0.8 gives exactly 2.
  float fill;
  int32_t tipCoins;
};

class PatienceTip : public ::testing::TestWithParam<PatienceTipCase> {};

// A patience fill of 0.2 is half a coin of tip, which
// rounds to none; 0.6 is 1.5 coins, rounding to 2; a full bar is 2.5 coins,
// rounding to 2.
TEST_P(PatienceTip, PaysTheRoundedTipOfThePatienceLeft) {
  ServingScene sc(Shop::Donut);
  // Starting from 10 shows that the tip is added to the label and does not replace it.
  SetLabel(sc.s->rewardCoins, 10);
  sc.s->serving.IncreaseProgressBar_SetStars(sc.slots[0], GetParam().fill);
  EXPECT_EQ(LabelInt(sc.s->rewardCoins), 10 + GetParam().tipCoins);
}

INSTANTIATE_TEST_SUITE_P(Table, PatienceTip,
                         ::testing::Values(PatienceTipCase{0.0f, 0}, PatienceTipCase{0.2f, 0}, PatienceTipCase{0.6f, 2},
                                           PatienceTipCase{0.8f, 2}, PatienceTipCase{1.0f, 2}));

// Price and tip go to separate labels: 12 + 5 = 17 earned, and 0.8 * 2.5 = 2 as reward. The bar
// moves by their sum as a share of the star target, and at 0.22 it is still short of the first
// star.
TEST(Payment, AddsPriceToEarnedCoinsAndPriceWithUnroundedTipToTheBar) {
  ServingScene sc(Shop::Donut);
  sc.Seat(0, {"D"});
  ASSERT_EQ(sc.Props(0).recipeValue, 5);
  SetLabel(sc.s->EarnedCoins, 12);
  sc.s->serving.IncreaseProgressBar_SetStars(sc.slots[0], 0.8f);
  EXPECT_EQ(LabelInt(sc.s->EarnedCoins), 17);
  EXPECT_EQ(LabelInt(sc.s->rewardCoins), 2);
  // (tip 2.0 + price 5) / star target 31.75
  EXPECT_NEAR(sc.s->levelProgressBarValue, 7.0 / 31.75, 1e-6);
  EXPECT_NEAR(sc.Progress(), 0.2205, 1e-4);
  EXPECT_FALSE(ServingScene::Shown(sc.s->starOne));
  EXPECT_EQ(sc.s->tipTotalSum, 40) << "the patience points of the payment";
}

// The first payment would bring the bar to 0.95 + (2.5 + 7) / 31.75, about 1.25, so the fill is
// capped at 1. With an empty target label there is nothing to divide by and the bar stays at 0.5.
TEST(Payment, AFullBarStaysFullAndAMissingStarTargetMovesNoBar) {
  ServingScene sc(Shop::Donut);
  sc.Seat(0, {"DC"});
  sc.s->levelProgressBar->GetComponent<Image>()->SetFillAmount(0.95f);
  sc.s->serving.IncreaseProgressBar_SetStars(sc.slots[0], 1.0f);
  EXPECT_FLOAT_EQ(sc.Progress(), 1.0f);

  SetLabel(sc.s->targetCoinsForStars, "");
  sc.s->levelProgressBar->GetComponent<Image>()->SetFillAmount(0.5f);
  // Calling the payment directly leaves the recipe's value in place, so the same 7 coins are paid
  // twice and the label reaches 14.
  sc.s->serving.IncreaseProgressBar_SetStars(sc.slots[0], 1.0f);
  EXPECT_FLOAT_EQ(sc.Progress(), 0.5f);
  EXPECT_EQ(LabelInt(sc.s->EarnedCoins), 14) << "the coins are paid all the same";
}

// One payment that moves the bar from `before` by price / 100, with the number of stars lit
// afterwards.
struct StarCase {
  float before;
  int price;  // coins of a star target of 100, so hundredths of the bar
  int starsAfter;
};

class StarsOfTheBar : public ::testing::TestWithParam<StarCase> {};

TEST_P(StarsOfTheBar, LightEveryStarTheFillReachesInOnePayment) {
  const StarCase& c = GetParam();
  ServingScene sc(Shop::Burger);
  SetLabel(sc.s->targetCoinsForStars, "100");
  sc.Props(0).recipeValue = c.price;
  sc.s->levelProgressBar->GetComponent<Image>()->SetFillAmount(c.before);
  // A patience of 0 adds no tip, so the bar moves by the price alone.
  sc.s->serving.IncreaseProgressBar_SetStars(sc.slots[0], 0.0f);
  SceneObject* stars[3] = {sc.s->starOne.get(), sc.s->starTwo.get(), sc.s->starThree.get()};
  // The scene starts with the stars hidden, so a star whose mark the bar had passed earlier lights
  // and pops up in this payment too. From 0.85, a price of 6 lights three at once.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(stars[i]->ActiveSelf(), i < c.starsAfter) << "star " << i + 1;
    EXPECT_EQ(ServingScene::Playing(stars[i]), i < c.starsAfter) << "star " << i + 1 << " pops up as it lights";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, StarsOfTheBar,
                         ::testing::Values(StarCase{0.0f, 29, 0}, StarCase{0.0f, 31, 1}, StarCase{0.25f, 40, 2},
                                           StarCase{0.0f, 95, 3}, StarCase{0.55f, 4, 1}, StarCase{0.85f, 6, 3}));

// The bar goes from 0.35 to 0.36, past the first mark and short of the second. A lit star is
// skipped, so its animation does not start again, and a star beyond the fill is left as it is.
TEST(Payment, AStarAlreadyLitIsNotPoppedAgainAndStarsNeverGoOut) {
  ServingScene sc(Shop::Donut);
  SetLabel(sc.s->targetCoinsForStars, "100");
  sc.s->levelProgressBar->GetComponent<Image>()->SetFillAmount(0.35f);
  sc.s->starOne->SetActive(true);
  sc.s->starThree->SetActive(true);  // shown by hand: nothing here may hide it
  sc.Props(0).recipeValue = 1;
  sc.s->serving.IncreaseProgressBar_SetStars(sc.slots[0], 0.0f);
  EXPECT_FALSE(ServingScene::Playing(sc.s->starOne.get()));
  EXPECT_FALSE(ServingScene::Shown(sc.s->starTwo));
  EXPECT_TRUE(ServingScene::Shown(sc.s->starThree));
}

// ---- one-item recipes ----------------------------------------------------------

class OneItemServe : public ::testing::TestWithParam<Shop> {};

// Walks through everything a completed one-item serve touches: the tick, the payment, the
// customer's exit, the next arrival and the tray place.
TEST_P(OneItemServe, AcceptsTheFittingItemPaysAndSendsTheCustomerAway) {
  ServingScene sc(GetParam());
  sc.Seat(0, {"D"}, 0.8f);
  // The window's tick is shown and counted by hand, so that the serve has something to hide and to
  // subtract from tickCount.
  sc.windows[0]->Find("Tick")->SetActive(true);
  sc.gm->tickCount = 1;
  SceneObject* item = sc.TrayFood(0, "D");
  // Taken before the serve, which clears selectedItems; afterwards the picture could no longer be
  // reached through the slot.
  SceneObject* picture = sc.Props(0).selectedItems[kTypeOneFirst].get();

  sc.Serve(item, 0);

  EXPECT_TRUE(sc.s->handled);
  // The handled flag is registered under a different name in each shop, so it is read through the
  // type's field table as well as directly.
  const FieldInfo* flag = sc.s->Type().FindField(sc.burger ? "Mybool" : "MyBool");
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(std::get<bool>(flag->get(*sc.s).v), true) << "the shop's own name for the handled flag";
  EXPECT_TRUE(sc.Props(0).matchedTicks[kTypeOneFirst]->ActiveSelf());
  EXPECT_FALSE(picture->ActiveSelf());
  EXPECT_EQ(sc.s->recipeoff.get(), sc.windows[0]);
  EXPECT_FALSE(sc.windows[0]->Find("Tick")->ActiveSelf());
  EXPECT_EQ(sc.gm->tickCount, 0);
  // The completion sound plays twice in the donut shop and once in the burger shop for a one-item
  // recipe. With several items it plays once in both, as the tests further down expect.
  EXPECT_EQ(sc.Sounds("recipe_complete"), sc.burger ? 1 : 2);
  // Paid with the patience that was left.
  EXPECT_FLOAT_EQ(sc.s->tipCalc, 0.8f);
  EXPECT_EQ(LabelInt(sc.s->EarnedCoins), 5);
  EXPECT_EQ(LabelInt(sc.s->rewardCoins), 2);
  EXPECT_FALSE(sc.s->IsInvoking("RightCustomerProgressBar"));
  EXPECT_NE(sc.Reaction(0), -1);
  EXPECT_TRUE(sc.WalkingOut(0));
  // The slot is cleared and the window refilled 4 s later.
  EXPECT_EQ(sc.Props(0).selectedItems[kTypeOneFirst].get(), nullptr);
  EXPECT_EQ(sc.Props(0).recipeValue, 0);
  EXPECT_TRUE(sc.s->IsInvoking("CallRandomCustomerOnRight"));
  // The served item is cleared off its tray place and hidden.
  EXPECT_FALSE(item->ActiveSelf());
  EXPECT_FALSE(item->GetChild(0)->ActiveSelf());
  EXPECT_EQ(sc.gm->currentDonutsOnTray, 0);

  EXPECT_TRUE(sc.windows[0]->ActiveSelf());
  // Steps just past the 0.1 s delay, so the hiding call has run but the refill after 4 s has not.
  sc.Run(0.15);
  EXPECT_FALSE(sc.windows[0]->ActiveSelf()) << "the recipe bubble goes 0.1 s after the serve";
}

// Two customers want the same drink with different patience, so taking the bar of the wrong window
// would show up as 0.3 in tipCalc. Only the served window's patience call is stopped and only its
// refill scheduled.
TEST_P(OneItemServe, ASecondCustomerAtAnotherWindowIsPaidWithItsOwnPatience) {
  ServingScene sc(GetParam());
  sc.Seat(0, {"Drink"}, 0.3f);
  sc.Seat(2, {"Drink"}, 0.9f);
  sc.Serve(sc.shakes[0], 2);
  EXPECT_FLOAT_EQ(sc.s->tipCalc, 0.9f);
  EXPECT_FALSE(sc.s->IsInvoking("LeftCustomerProgressBar"));
  EXPECT_TRUE(sc.s->IsInvoking("RightCustomerProgressBar")) << "the other customer keeps waiting";
  EXPECT_TRUE(sc.s->IsInvoking("CallRandomCustomerOnLeft"));
  EXPECT_NE(sc.Reaction(2), -1);
  EXPECT_EQ(sc.Reaction(0), -1);
  // A served shake starts the machine again.
  EXPECT_TRUE(sc.s->IsInvoking("IceCreamShakeMaking"));
  EXPECT_FALSE(sc.shakes[0]->ActiveSelf());
}

TEST_P(OneItemServe, AnItemThatDoesNotFitChangesNothing) {
  ServingScene sc(GetParam());
  sc.Seat(0, {"DC"});
  SceneObject* item = sc.TrayFood(1, "D");
  // The tray item's first child is watched as well, because a successful serve hides both the item
  // and that child.
  std::vector<SceneObject*> watched = {item, item->GetChild(0), sc.windows[0], sc.s->starOne.get()};
  Snapshot before = Snapshot::Of(sc, watched);
  sc.Serve(item, 0);
  EXPECT_TRUE(Snapshot::Of(sc, watched) == before);
  EXPECT_FALSE(sc.s->handled);
  EXPECT_EQ(sc.gm->currentDonutsOnTray, 1);
}

TEST_P(OneItemServe, ASlotWithoutARecipeTakesNothing) {
  ServingScene sc(GetParam());
  sc.Seat(0, {"D"});
  // The recipe is removed after seating, so an item that would have fitted a moment earlier now
  // has no place to match.
  sc.s->windows.ResetCustomer(sc.slots[0]);
  SceneObject* item = sc.TrayFood(0, "D");
  sc.Serve(item, 0);
  EXPECT_FALSE(sc.s->handled);
  EXPECT_TRUE(item->ActiveSelf());
  EXPECT_EQ(LabelInt(sc.s->EarnedCoins), 0);
}

// Three inputs that must be ignored: an object carrying no food code, a star passed in place of a
// window, and a null window.
TEST_P(OneItemServe, AnItemWithoutAFoodCodeOrAWindowWithoutACustomerIsIgnored) {
  ServingScene sc(GetParam());
  sc.Seat(0, {"D"});
  SceneObject* plain = sc.e.CreateObject("Napkin", sc.screen);
  sc.Serve(plain, 0);
  SceneObject* item = sc.TrayFood(0, "D");
  sc.s->serving.MatchTheRecipe(item, sc.s->starOne);
  sc.s->serving.MatchTheRecipe(item, nullptr);
  EXPECT_FALSE(sc.s->handled);
  EXPECT_TRUE(item->ActiveSelf());
}

TEST_P(OneItemServe, ARecipeSizeOutsideOneToThreeTakesNothing) {
  ServingScene sc(GetParam());
  sc.Seat(0, {"D"});
  SceneObject* item = sc.TrayFood(0, "D");
  for (int size : {0, 4}) {
    // The size is changed after seating, so the customer still has a recipe the item fits; the
    // refusal comes from the size alone. 0 and 4 lie just outside the valid 1 to 3.
    sc.gm->recipeType = size;
    sc.Serve(item, 0);
    EXPECT_FALSE(sc.s->handled) << size;
  }
}

// The cookie sets the bar to full whatever was left and does not count as a delivery: the picture
// stays and the patience call keeps running.
TEST_P(OneItemServe, TheCookieRefillsPatienceAndLeavesTheRecipeAlone) {
  ServingScene sc(GetParam());
  sc.Seat(1, {"D"}, 0.25f);
  sc.s->serving.IncreaseTimeWithCookie(sc.windows[1]);
  EXPECT_FLOAT_EQ(sc.PatienceBar(1)->FillAmount(), 1.0f);
  EXPECT_NE(sc.Props(1).selectedItems[kTypeOneFirst].get(), nullptr);
  EXPECT_TRUE(sc.s->IsInvoking("MiddleCustomerProgressBar"));
  EXPECT_FLOAT_EQ(sc.PatienceBar(0)->FillAmount(), 1.0f);
  // Through its registered name, as a scene control would call it.
  sc.PatienceBar(1)->SetFillAmount(0.1f);
  std::string error;
  ASSERT_TRUE(sc.e.CallMethod(*sc.s, "IncreaseTimeWithCookie", Arg{Ref<SceneObject>(sc.windows[1])}, &error)) << error;
  EXPECT_FLOAT_EQ(sc.PatienceBar(1)->FillAmount(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(BothShops, OneItemServe, ::testing::Values(Shop::Donut, Shop::Burger), ShopName);

// ---- two- and three-item recipes -----------------------------------------------

class MultiItemServe : public ::testing::TestWithParam<Shop> {};

// Equal items fill the first open place, so the two deliveries land on different ticks. The count
// goes to 1 and falls back to 0 on completion, ready for the next customer. Payment is 5 + 5 = 10
// coins, and a tip of 0.6 * 2.5 = 1.5 rounds to 2.
TEST_P(MultiItemServe, TheSameItemTwiceFillsPlaceOneThenPlaceTwoAndPaysOnTheSecond) {
  ServingScene sc(GetParam());
  sc.Seat(0, {"D", "D"}, 0.6f);
  CustomerProperties& props = sc.Props(0);
  SceneObject* first = sc.TrayFood(0, "D");
  SceneObject* second = sc.TrayFood(1, "D");
  sc.windows[0]->Find("Tick")->SetActive(true);

  sc.Serve(first, 0);
  EXPECT_TRUE(sc.s->handled);
  EXPECT_TRUE(props.matchedTicks[kTypeTwoFirst]->ActiveSelf());
  EXPECT_FALSE(props.matchedTicks[kTypeTwoSecond]->ActiveSelf());
  EXPECT_FALSE(props.selectedItems[kTypeTwoFirst]->ActiveSelf());
  EXPECT_TRUE(props.selectedItems[kTypeTwoSecond]->ActiveSelf());
  EXPECT_EQ(props.recipeTypeTwoCount, 1);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_FALSE(sc.windows[0]->Find("Tick")->ActiveSelf());
  EXPECT_EQ(LabelInt(sc.s->EarnedCoins), 0) << "no payment before the recipe is complete";
  EXPECT_EQ(sc.Sounds("recipe_complete"), 0);
  EXPECT_TRUE(sc.s->IsInvoking("RightCustomerProgressBar"));

  // The flag stays true after the first delivery; clearing it lets the next check prove that the
  // second serve set it again.
  sc.s->handled = false;
  sc.Serve(second, 0);
  EXPECT_TRUE(sc.s->handled);
  EXPECT_TRUE(props.matchedTicks[kTypeTwoSecond]->ActiveSelf());
  EXPECT_EQ(props.recipeTypeTwoCount, 0);
  EXPECT_EQ(LabelInt(sc.s->EarnedCoins), 10);
  EXPECT_EQ(LabelInt(sc.s->rewardCoins), 2);
  EXPECT_EQ(sc.Sounds("recipe_complete"), 1);
  EXPECT_NE(sc.Reaction(0), -1);
  EXPECT_TRUE(sc.WalkingOut(0));
  EXPECT_FALSE(sc.s->IsInvoking("RightCustomerProgressBar"));
  EXPECT_TRUE(sc.s->IsInvoking("CallRandomCustomerOnRight"));
  // Two fields point at the same window because two separate delayed calls hide it. The C2 in the
  // first name is the place whose delivery completed the recipe.
  EXPECT_EQ(sc.s->recipeoffTwo_C2.get(), sc.windows[0]);
  EXPECT_EQ(sc.s->recipeoff.get(), sc.windows[0]);
  EXPECT_TRUE(sc.s->IsInvoking("TurnOffRecipeTwo_C2"));
  EXPECT_TRUE(sc.s->IsInvoking("TurnOffRecipe"));
  EXPECT_EQ(sc.gm->currentDonutsOnTray, 0);
  sc.Run(0.15);
  EXPECT_FALSE(sc.windows[0]->ActiveSelf());
}

// Places may be delivered in any order. The shake ticks place two first, and the donut then
// completes the recipe at place one, which is why the C1 field and call are used. The payment
// covers both items, 5 + 3 = 8.
TEST_P(MultiItemServe, DeliveringTheSecondPlaceFirstPaysWithTheDeliveryThatCompletesTheRecipe) {
  ServingScene sc(GetParam());
  sc.Seat(1, {"D", "Drink"}, 1.0f);
  CustomerProperties& props = sc.Props(1);
  sc.Serve(sc.shakes[0], 1);
  EXPECT_TRUE(props.matchedTicks[kTypeTwoSecond]->ActiveSelf());
  EXPECT_FALSE(props.matchedTicks[kTypeTwoFirst]->ActiveSelf());
  EXPECT_EQ(LabelInt(sc.s->EarnedCoins), 0);
  // The delivered place takes no second shake.
  sc.s->handled = false;
  // The second shake is made visible first, so that finding it still visible shows it was refused
  // and not taken.
  sc.shakes[1]->SetActive(true);
  sc.Serve(sc.shakes[1], 1);
  EXPECT_FALSE(sc.s->handled);
  EXPECT_TRUE(sc.shakes[1]->ActiveSelf());

  sc.Serve(sc.TrayFood(0, "D"), 1);
  EXPECT_TRUE(props.matchedTicks[kTypeTwoFirst]->ActiveSelf());
  EXPECT_EQ(LabelInt(sc.s->EarnedCoins), 8);
  EXPECT_EQ(sc.s->recipeoffTwo_C1.get(), sc.windows[1]);
  EXPECT_TRUE(sc.s->IsInvoking("TurnOffRecipeTwo_C1"));
  EXPECT_TRUE(sc.s->IsInvoking("CallRandomCustomerOnMiddle"));
}

// The two shakes take places one and three and skip the donut's place between them. Completion
// therefore happens at place two, giving the C2 names, and pays 3 + 5 + 3 = 11.
TEST_P(MultiItemServe, AThreeItemRecipeTicksPlacesInOrderAndPaysWithThePatienceOfItsOwnBar) {
  ServingScene sc(GetParam());
  // An unusual value, so any write to tipCalc during the payment would be noticed; a one-item
  // serve does write it.
  sc.s->tipCalc = 0.123f;
  sc.Seat(2, {"Drink", "D", "Drink"}, 1.0f);
  CustomerProperties& props = sc.Props(2);
  sc.shakes[1]->SetActive(true);
  sc.Serve(sc.shakes[0], 2);
  sc.Serve(sc.shakes[1], 2);
  EXPECT_TRUE(props.matchedTicks[kTypeThreeFirst]->ActiveSelf());
  EXPECT_FALSE(props.matchedTicks[kTypeThreeSecond]->ActiveSelf());
  EXPECT_TRUE(props.matchedTicks[kTypeThreeThird]->ActiveSelf());
  EXPECT_EQ(props.recipeTypeThreeCount, 2);
  EXPECT_EQ(LabelInt(sc.s->EarnedCoins), 0);

  sc.Serve(sc.TrayFood(3, "D"), 2);
  EXPECT_TRUE(props.matchedTicks[kTypeThreeSecond]->ActiveSelf());
  EXPECT_EQ(props.recipeTypeThreeCount, 0);
  EXPECT_EQ(LabelInt(sc.s->EarnedCoins), 11);
  EXPECT_EQ(LabelInt(sc.s->rewardCoins), 2) << "a full bar's tip of 2.5 rounds to 2";
  EXPECT_FLOAT_EQ(sc.s->tipCalc, 0.123f) << "a multi-item payment leaves the controller's tipCalc alone";
  EXPECT_EQ(sc.s->recipeoffThree_C2.get(), sc.windows[2]);
  EXPECT_TRUE(sc.s->IsInvoking("TurnOffRecipeThree_C2"));
  EXPECT_TRUE(sc.s->IsInvoking("CallRandomCustomerOnLeft"));
  // The bar takes the unrounded tip of 2.5, not the 2 coins that were paid.
  EXPECT_NEAR(sc.Progress(), (2.5 + 11) / 31.75, 1e-5);
}

TEST_P(MultiItemServe, TheRecipeHidingCallsComeAt0Point1AndAgainAt1Point7Seconds) {
  ServingScene sc(GetParam());
  sc.Seat(0, {"D", "DC"});
  sc.Serve(sc.TrayFood(0, "DC"), 0);
  sc.Serve(sc.TrayFood(1, "D"), 0);
  sc.Run(0.15);
  EXPECT_FALSE(sc.windows[0]->ActiveSelf());
  EXPECT_TRUE(sc.s->IsInvoking("TurnOffRecipe"));
  // A new customer's bubble shown in between is hidden by the later call.
  sc.windows[0]->SetActive(true);
  // Brings the time since the serve to 0.15 + 1.6 = 1.75 s, just past the second call.
  sc.Run(1.6);
  EXPECT_FALSE(sc.windows[0]->ActiveSelf());
  EXPECT_FALSE(sc.s->IsInvoking("TurnOffRecipe"));
}

TEST_P(MultiItemServe, AnItemThatFitsNoOpenPlaceChangesNothing) {
  ServingScene sc(GetParam());
  sc.Seat(0, {"D", "DC", "Drink"});
  sc.Serve(sc.TrayFood(0, "D"), 0);
  // Cleared before the snapshot is taken, so that both the comparison and the last check would
  // notice the flag being set.
  sc.s->handled = false;
  SceneObject* wrong = sc.TrayFood(1, "D");  // place 1 is delivered already
  std::vector<SceneObject*> watched = {wrong, wrong->GetChild(0), sc.windows[0]};
  Snapshot before = Snapshot::Of(sc, watched);
  sc.Serve(wrong, 0);
  EXPECT_TRUE(Snapshot::Of(sc, watched) == before);
  EXPECT_FALSE(sc.s->handled);
}

// An object that is none of the three customer slots has no window of its own, so the passed tip
// of 1.0 is used: 2.5 coins, rounded to 2. The price of 4 is paid, yet no new customer is
// scheduled, even though a real window is passed along with it.
TEST_P(MultiItemServe, ResetterPaysWithThePassedTipForASlotOutsideTheWindows) {
  ServingScene sc(GetParam());
  SceneObject* stranger = sc.e.CreateObject("Visitor", sc.screen);
  stranger->AddComponent<CustomerProperties>()->recipeValue = 4;
  sc.s->serving.ResetterMultipleRecipes(sc.windows[0], stranger, 1.0f);
  EXPECT_EQ(LabelInt(sc.s->EarnedCoins), 4);
  EXPECT_EQ(LabelInt(sc.s->rewardCoins), 2);
  EXPECT_FALSE(sc.s->IsInvoking("CallRandomCustomerOnRight"));
}

INSTANTIATE_TEST_SUITE_P(BothShops, MultiItemServe, ::testing::Values(Shop::Donut, Shop::Burger), ShopName);

}  // namespace
}  // namespace snack
