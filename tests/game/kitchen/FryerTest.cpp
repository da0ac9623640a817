#include <gtest/gtest.h>

#include <string>

#include "game/kitchen/KitchenScene.h"
#include "support/ScreenParts.h"
#include "support/TestEngine.h"

namespace snack {
namespace {

using test::KitchenScene;

// ---- timings ---------------------------------------------------------------

struct TimingCase {
  Shop shop;
  // Counted from zero, while the printed test name counts from one: slot 0 in the donut shop
  // becomes DonutSlot1.
  size_t slot;
  double cookedLookAt;  // seconds after the food went on
};

std::string PrintTiming(const ::testing::TestParamInfo<TimingCase>& info) {
  return std::string(info.param.shop == Shop::Donut ? "Donut" : "Burger") + "Slot" +
         std::to_string(info.param.slot + 1);
}

class CookingTimes : public ::testing::TestWithParam<TimingCase> {};

// The bar drains 0.02 every 0.1 s and then burns 0.02 every 0.2 s: raw at
// 0.1 s, cooked at 5.2 s and burned at 15.5 s, to the frame at 60 fps.
TEST_P(CookingTimes, RawCookedTappableAndBurnedOnTheDot) {
  const TimingCase& c = GetParam();
  KitchenScene k(c.shop, 4, 4);
  // Subtracting one frame from the start time moves a deadline one frame earlier. Each change is
  // checked there and again on its own frame, so a step that comes a frame early or late fails.
  const Ticks frame = kTicksPerSecond / 60;
  // Fill the places before the one under test at the same moment.
  for (size_t i = 0; i <= c.slot; ++i) k.PutOnFryer();
  const Ticks t0 = k.Now();
  ASSERT_TRUE(k.burners[c.slot]->ActiveSelf());
  EXPECT_FALSE(k.BurnerTappable(c.slot));
  EXPECT_EQ(k.Bar(k.burners[c.slot]), 1.0f);
  // No picture has been set yet; the first cooking step sets the raw one at 0.1 s.
  EXPECT_FALSE(k.FoodLook(c.slot));

  k.RunUntil(t0, 0.1 - 1.0 / 60);
  EXPECT_FALSE(k.FoodLook(c.slot)) << "raw look before 0.1 s";
  k.RunUntil(t0, 0.1);
  EXPECT_EQ(k.FoodLook(c.slot), k.uncooked);

  k.RunUntil(t0 - frame, c.cookedLookAt);
  EXPECT_EQ(k.FoodLook(c.slot), k.uncooked) << "cooked look one frame early";
  // The cooked look comes before the food is ready. At 3.6 s, for example, it already looks
  // cooked, but it cannot be tapped until 5.2 s.
  k.RunUntil(t0, c.cookedLookAt);
  EXPECT_EQ(k.FoodLook(c.slot), k.cooked);

  k.RunUntil(t0 - frame, 5.2);
  EXPECT_FALSE(k.BurnerTappable(c.slot));
  k.RunUntil(t0, 5.2);
  EXPECT_TRUE(k.BurnerTappable(c.slot));
  EXPECT_EQ(k.Bar(k.burners[c.slot]), 1.0f) << "the burn bar starts full";
  EXPECT_EQ(k.burners[c.slot]->Find("CookingBar")->GetComponent<Image>()->sprite, k.barBurning);

  k.RunUntil(t0 - frame, 15.5);
  EXPECT_FALSE(k.shift->burnedDonut[c.slot]);
  EXPECT_EQ(k.SoundsNamed("burnt"), 0);
  k.RunUntil(t0, 15.5);
  EXPECT_TRUE(k.shift->burnedDonut[c.slot]);
  EXPECT_EQ(k.FoodLook(c.slot), k.burned);
  // Every place filled at the same moment burns at the same moment.
  const int placed = static_cast<int>(c.slot) + 1;
  // Each filled place plays its own sound: slot 3 is tested with four places filled, so four
  // sounds are expected.
  EXPECT_EQ(k.SoundsNamed("burnt"), placed);
  EXPECT_FALSE(k.ChildShown(k.burners[c.slot], "CookingBar"));
  EXPECT_FALSE(k.ChildShown(k.burners[c.slot], "CookingBarBG"));
  EXPECT_TRUE(k.BurnerTappable(c.slot)) << "burned food can be tapped for the dustbin";
  // Neither step may stay scheduled after burning, or it would go on working on a place whose food
  // is finished.
  EXPECT_FALSE(k.shift->IsInvoking(Fryer::CookingStepName(static_cast<int>(c.slot))));
  EXPECT_FALSE(k.shift->IsInvoking(Fryer::BurnStepName(static_cast<int>(c.slot))));

  k.RunFor(5);
  EXPECT_EQ(k.SoundsNamed("burnt"), placed) << "the chain ends once the food has burned";
}

// The cooked look depends on the place as well as the shop: donut place One changes at 4.6 s, the
// other donut places tested at 3.6 s and the burger places at 3.7 s.
INSTANTIATE_TEST_SUITE_P(BothShops, CookingTimes,
                         ::testing::Values(TimingCase{Shop::Donut, 0, 4.6}, TimingCase{Shop::Donut, 1, 3.6},
                                           TimingCase{Shop::Donut, 3, 3.6}, TimingCase{Shop::Burger, 0, 3.7},
                                           TimingCase{Shop::Burger, 2, 3.7}),
                         PrintTiming);

// The bars only picture the steps a burner place has taken: a bar knocked to
// empty or back to full by anything else neither cooks nor burns the food
// early, nor makes it raw again.
TEST(BurnerSteps, ABarSetFromOutsideChangesNothingTheFoodDoes) {
  KitchenScene k(Shop::Donut, 2, 2);
  k.PutOnFryer();
  const Ticks t0 = k.Now();
  Image* bar = k.burners[0]->Find("CookingBar")->GetComponent<Image>();
  k.RunUntil(t0, 1.0);
  bar->SetFillAmount(0);
  k.RunUntil(t0, 2.0);
  EXPECT_FALSE(k.BurnerTappable(0)) << "an empty bar two seconds in is not cooked food";
  bar->SetFillAmount(1);
  k.RunUntil(t0, 5.2);
  EXPECT_TRUE(k.BurnerTappable(0)) << "cooked on the dot all the same";
  EXPECT_NE(k.FoodLook(0), k.uncooked) << "a full bar in the middle did not make the food raw again";
  // The food has been cooked since 5.2 s, so from here the bar shows burning. Emptying it must not
  // bring the 15.5 s forward.
  k.RunUntil(t0, 6.0);
  bar->SetFillAmount(0);
  k.RunUntil(t0, 7.0);
  EXPECT_FALSE(k.shift->burnedDonut[0]) << "an empty burn bar is not burned food";
  k.RunUntil(t0, 15.5);
  EXPECT_TRUE(k.shift->burnedDonut[0]);
}

TEST(Burger, SausageKeepsItsPictureWhileCookingAndBurnsAsASausage) {
  KitchenScene k(Shop::Burger);
  k.PutOnFryer("HotDogMeat");
  EXPECT_TRUE(k.ChildShown(k.burners[0], "HotDog"));
  EXPECT_FALSE(k.ChildShown(k.burners[0], "Pati"));
  EXPECT_TRUE(k.ChildShown(k.burners[0], "SmokeParticle"));
  SceneObject* sausage = k.burners[0]->Find("HotDog");
  k.RunFor(5.3);
  // Still no picture of its own after 5.3 s, so the patty's raw and cooked pictures were not put
  // on the sausage.
  EXPECT_FALSE(sausage->GetComponent<Image>()->sprite);
  // Brings the total to 15.6 s, just past the burn at 15.5 s.
  k.RunFor(10.3);
  EXPECT_TRUE(k.shift->burnedDonut[0]);
  EXPECT_EQ(sausage->GetComponent<Image>()->sprite, k.burnedHotDog);
}

// ---- putting food on the fryer ----------------------------------------------

class FryerCapacity : public ::testing::TestWithParam<std::tuple<Shop, int>> {};

// Tries four times whatever the capacity is. With a capacity of 2, places One and Two fill and the
// other two attempts change neither the count nor the places.
TEST_P(FryerCapacity, RefusesFoodBeyondTheStoredCapacity) {
  auto [shop, capacity] = GetParam();
  KitchenScene k(shop, capacity, 4);
  for (int i = 0; i < 4; ++i) {
    k.PutOnFryer();
    k.Step();
  }
  EXPECT_EQ(k.OnBurner(), capacity);
  EXPECT_EQ(k.Shown(k.burners), capacity);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(k.burners[static_cast<size_t>(i)]->ActiveSelf(), i < capacity);
}

INSTANTIATE_TEST_SUITE_P(BothShops, FryerCapacity,
                         ::testing::Combine(::testing::Values(Shop::Donut, Shop::Burger), ::testing::Values(2, 3, 4)));

// Places are filled by the first free one, not in turn: after place One is emptied the next donut
// goes there, and place Three stays hidden although it was never used.
TEST(DonutFryer, FreedPlaceTakesTheNextDonut) {
  KitchenScene k(Shop::Donut, 2, 4);
  k.PutOnFryer();
  k.Step();
  k.PutOnFryer();
  k.Cook();
  // Slot One moves to the tray; the fryer has room again and fills slot One first.
  ASSERT_TRUE(k.Tap(k.burners[0]));
  EXPECT_FALSE(k.burners[0]->ActiveSelf());
  EXPECT_EQ(k.OnBurner(), 1);
  k.PutOnFryer();
  EXPECT_TRUE(k.burners[0]->ActiveSelf());
  EXPECT_FALSE(k.burners[2]->ActiveSelf());
  EXPECT_EQ(k.OnBurner(), 2);
}

TEST(DonutFryer, PuttingFoodOnHidesTheFryerTick) {
  KitchenScene k(Shop::Donut);
  k.fryBurner->Find("Tick")->SetActive(true);
  k.PutOnFryer();
  EXPECT_FALSE(k.TickShown(k.fryBurner));
  EXPECT_EQ(k.gm->tickCount, 0) << "the action clears the count the selecting tap set";
  EXPECT_TRUE(k.ChildShown(k.burners[0], "CookingBar"));
  EXPECT_TRUE(k.ChildShown(k.burners[0], "CookingBarBG"));
  EXPECT_EQ(k.burners[0]->Find("CookingBar")->GetComponent<Image>()->sprite, k.barCooking);
}

// ---- moving to the tray (donut shop) ------------------------------------------

TEST(DonutTray, CookedDonutGoesToTheFirstHiddenTraySlot) {
  KitchenScene k(Shop::Donut, 2, 4);
  k.trays[0]->SetActive(true);
  k.trays[2]->SetActive(true);
  // Two slots were shown by hand, so the count is set to match. The donut then lands in slot Two,
  // the gap between them, and the count becomes 3.
  k.gm->currentDonutsOnTray = 2;
  ASSERT_TRUE(k.CookAndTap());
  EXPECT_TRUE(k.trays[1]->ActiveSelf());
  EXPECT_EQ(k.Code(k.trays[1]), "D");
  EXPECT_FALSE(k.trays[3]->ActiveSelf());
  EXPECT_FALSE(k.burners[0]->ActiveSelf());
  // The bar is full again and the burn step is cancelled, so the next donut on this place starts
  // afresh.
  EXPECT_EQ(k.Bar(k.burners[0]), 1.0f);
  EXPECT_EQ(k.OnBurner(), 0);
  EXPECT_EQ(k.OnTray(), 3);
  EXPECT_FALSE(k.shift->IsInvoking("CookingBurnedBarDonutOne"));
}

TEST(DonutTray, TakenOffJustBeforeBurningMovesButNotOnceBurned) {
  KitchenScene k(Shop::Donut, 2, 4);
  k.PutOnFryer();
  k.Step();
  k.PutOnFryer();
  const Ticks t0 = k.Now();
  // A tenth of a second before the burn at 15.5 s. Place Two is taken off now, and place One is
  // left to burn.
  k.RunUntil(t0, 15.4);
  ASSERT_TRUE(k.Tap(k.burners[1]));
  EXPECT_EQ(k.OnTray(), 1);
  EXPECT_EQ(k.SoundsNamed("burnt"), 0);

  k.RunUntil(t0, 15.6);
  EXPECT_TRUE(k.shift->burnedDonut[0]);
  // One sound, not two: the donut moved to the tray no longer burns.
  EXPECT_EQ(k.SoundsNamed("burnt"), 1);
  // A tap on burned food leaves it on its place and changes neither count.
  k.Tap(k.burners[0]);
  EXPECT_TRUE(k.burners[0]->ActiveSelf());
  EXPECT_EQ(k.OnTray(), 1);
  EXPECT_EQ(k.OnBurner(), 1);
}

// The burned flags are set by hand to separate two rules: another place's flag does not hold back
// a cooked donut, but flags on all four places stop the move.
TEST(DonutTray, ABurnedPlaceBlocksOnlyItselfUntilAllFourAreBurned) {
  KitchenScene k(Shop::Donut, 4, 4);
  k.PutOnFryer();
  k.Step();
  k.PutOnFryer();
  k.Cook();
  k.shift->burnedDonut[1] = true;
  k.shift->kitchen.fryer.OnDonutGoesToTray(k.burners[0]);
  EXPECT_EQ(k.OnTray(), 1) << "slot One moves past a burned slot Two";

  k.PutOnFryer();
  k.Cook();
  for (bool& b : k.shift->burnedDonut) b = true;
  k.shift->burnedDonut[0] = true;
  k.shift->kitchen.fryer.OnDonutGoesToTray(k.burners[0]);
  EXPECT_EQ(k.OnTray(), 1) << "with every place burned nothing moves";
  EXPECT_TRUE(k.burners[0]->ActiveSelf());
}

// Three donuts are cooked for a tray of two. The third tap is refused and its donut stays on the
// burner, still counted there.
TEST(DonutTray, TrayCapacityRefusesAThirdDonut) {
  KitchenScene k(Shop::Donut, 4, 2);
  for (int i = 0; i < 3; ++i) {
    k.PutOnFryer();
    k.Step();
  }
  k.Cook();
  for (size_t i = 0; i < 3; ++i) k.Tap(k.burners[i]);
  EXPECT_EQ(k.OnTray(), 2);
  EXPECT_EQ(k.Shown(k.trays), 2);
  EXPECT_TRUE(k.burners[2]->ActiveSelf());
  EXPECT_EQ(k.OnBurner(), 1);
}

// Place Three is hidden and the supply is not a burner place at all; both must be ignored without
// lowering the burner count below 0.
TEST(DonutTray, AnEmptyBurnerPlaceMovesNothing) {
  KitchenScene k(Shop::Donut, 2, 2);
  k.shift->kitchen.fryer.OnDonutGoesToTray(k.burners[2]);
  k.shift->kitchen.fryer.OnDonutGoesToTray(k.Supply("Donut"));
  EXPECT_EQ(k.OnBurner(), 0);
  EXPECT_EQ(k.OnTray(), 0);
  EXPECT_EQ(k.Shown(k.trays), 0);
}

// ---- buns and food onto buns (burger shop) -------------------------------------

TEST(BurgerBuns, EachSupplyPutsItsBunOnTheFirstFreeSlot) {
  // Each kind of bun has its own pair of children and its own placed flag on the slot. Buns raise
  // the bun count only; the tray count is for food and stays 0.
  KitchenScene k(Shop::Burger, 2, 4);
  k.tray->Find("Tick")->SetActive(true);
  k.Tap("Burger");
  EXPECT_TRUE(k.trays[0]->ActiveSelf());
  EXPECT_TRUE(k.ChildShown(k.trays[0], "Bottom"));
  EXPECT_TRUE(k.ChildShown(k.trays[0], "Top"));
  EXPECT_TRUE(k.shift->isBurgerPlaced[0]);
  EXPECT_FALSE(k.TickShown(k.tray));
  k.Tap("HotDog");
  EXPECT_TRUE(k.ChildShown(k.trays[1], "HotBottom"));
  EXPECT_TRUE(k.ChildShown(k.trays[1], "HotTop"));
  EXPECT_FALSE(k.ChildShown(k.trays[1], "Bottom"));
  EXPECT_TRUE(k.shift->isHotDogPlaced[1]);
  EXPECT_EQ(k.Buns(), 2);
  EXPECT_EQ(k.OnTray(), 0);
}

// The two refusals differ. At capacity the tap leaves the tray's tick showing; in the next test
// the count is 0 but no slot is hidden, and there the tick is cleared.
TEST(BurgerBuns, CapacityRefusesAThirdBunAndLeavesTheTick) {
  KitchenScene k(Shop::Burger, 2, 2);
  k.Tap("Burger");
  k.Tap("HotDog");
  k.tray->Find("Tick")->SetActive(true);
  k.Select("Burger");
  EXPECT_EQ(k.Buns(), 2);
  EXPECT_FALSE(k.trays[2]->ActiveSelf());
  EXPECT_TRUE(k.TickShown(k.tray));
}

TEST(BurgerBuns, FullTrayOnlyHidesTheTick) {
  KitchenScene k(Shop::Burger, 2, 4);
  for (SceneObject* slot : k.trays) slot->SetActive(true);
  k.tray->Find("Tick")->SetActive(true);
  k.shift->kitchen.fryer.BurgerToPlate(k.Supply("Burger"), k.tray);
  EXPECT_FALSE(k.TickShown(k.tray));
  EXPECT_EQ(k.Buns(), 0);
}

TEST(BurgerBuns, ABareBunCarriesNoFoodCode) {
  KitchenScene k(Shop::Burger, 2, 4);
  // Plants the code of an earlier burger on the slot, so placing the bun has to clear it for the
  // check to pass.
  k.trays[0]->GetComponent<MyRecipe>()->myRecipe = "DC";
  k.Tap("Burger");
  EXPECT_EQ(k.Code(k.trays[0]), "") << "a bare bun must not be served as the burger that lay there before";
}

struct OntoBunCase {
  std::string rawSupply;  // "Donut" (patty) or "HotDogMeat"
  std::string bunSupply;  // "Burger" or "HotDog"
  // True when the food and the bun match. Otherwise the food stays on the burner, the count is
  // unchanged and the bun's code stays empty.
  bool moves;
  std::string code;
};

class FoodOntoBun : public ::testing::TestWithParam<OntoBunCase> {};

// Covers all four pairings of patty or sausage with burger or hot-dog bun. The bun lies in slot
// One, so a successful move also sets the handled flag, unlike the next test, where slot Two takes
// the patty.
TEST_P(FoodOntoBun, OnlyAMatchingBunTakesTheFood) {
  const OntoBunCase& c = GetParam();
  KitchenScene k(Shop::Burger, 2, 4);
  k.Tap(c.bunSupply);
  ASSERT_TRUE(k.CookAndTap(c.rawSupply));
  const std::string food = c.rawSupply == "Donut" ? "Pati" : "HotDog";
  EXPECT_EQ(k.ChildShown(k.trays[0], food), c.moves);
  EXPECT_EQ(k.burners[0]->ActiveSelf(), !c.moves);
  EXPECT_EQ(k.OnTray(), c.moves ? 1 : 0);
  EXPECT_EQ(k.OnBurner(), c.moves ? 0 : 1);
  EXPECT_EQ(k.Code(k.trays[0]), c.code);
  if (c.moves) {
    EXPECT_FALSE(k.ChildShown(k.burners[0], food));
    EXPECT_FALSE(k.ChildShown(k.burners[0], "SmokeParticle"));
    EXPECT_TRUE(k.shift->handled) << "a placement on tray One consumes the tap";
  }
}

INSTANTIATE_TEST_SUITE_P(Burger, FoodOntoBun,
                         ::testing::Values(OntoBunCase{"Donut", "Burger", true, "D"},
                                           OntoBunCase{"HotDogMeat", "HotDog", true, "H"},
                                           OntoBunCase{"HotDogMeat", "Burger", false, ""},
                                           OntoBunCase{"Donut", "HotDog", false, ""}));

TEST(BurgerTray, CookedPattyGoesToTheFirstSlotWithABurgerBun) {
  KitchenScene k(Shop::Burger, 2, 4);
  k.Tap("HotDog");  // tray One: a hot-dog bun
  k.Tap("Burger");  // tray Two: a burger bun
  ASSERT_TRUE(k.CookAndTap("Donut"));
  EXPECT_FALSE(k.ChildShown(k.trays[0], "Pati"));
  EXPECT_TRUE(k.ChildShown(k.trays[1], "Pati"));
  EXPECT_EQ(k.Code(k.trays[1]), "D");
  EXPECT_FALSE(k.shift->handled) << "only tray One consumes the tap";
  EXPECT_EQ(k.OnTray(), 1);
  EXPECT_EQ(k.OnBurner(), 0);
}

// Only one slot has a bun, and its first patty fills it. The second patty finds no empty bun and
// stays on its place with its picture.
TEST(BurgerTray, ABunWithFoodTakesNoSecondPatty) {
  KitchenScene k(Shop::Burger, 2, 4);
  k.Tap("Burger");
  k.PutOnFryer("Donut");
  k.Step();
  k.PutOnFryer("Donut");
  k.Cook();
  k.Tap(k.burners[0]);
  k.Tap(k.burners[1]);
  EXPECT_EQ(k.OnTray(), 1);
  EXPECT_TRUE(k.burners[1]->ActiveSelf());
  EXPECT_TRUE(k.ChildShown(k.burners[1], "Pati"));
}

// The same call is made three times: with no bun, with a bun but a full count, and with both
// conditions met. The final success shows that the cooked patty was fit to move all along.
TEST(BurgerTray, NoBunOrAFullTrayRefuses) {
  KitchenScene k(Shop::Burger, 2, 2);
  k.PutOnFryer("Donut");
  k.Cook();
  k.shift->kitchen.fryer.OnDonutGoesToTrayN(0, k.burners[0]);
  EXPECT_EQ(k.OnTray(), 0) << "tray One holds no bun";
  k.Tap("Burger");
  k.gm->currentDonutsOnTray = 2;
  k.shift->kitchen.fryer.OnDonutGoesToTrayN(0, k.burners[0]);
  EXPECT_FALSE(k.ChildShown(k.trays[0], "Pati")) << "the tray is at capacity";
  k.gm->currentDonutsOnTray = 0;
  k.shift->kitchen.fryer.OnDonutGoesToTrayN(0, k.burners[0]);
  EXPECT_TRUE(k.ChildShown(k.trays[0], "Pati"));
}

// ---- the fryer on its own ----------------------------------------------------

// Everything the fryer is given: its view of the places, the rules and the
// pictures, on a component that carries nothing else. No shift controller,
// no other kitchen part.
class FryerAlone : public Component {
 public:
  // Registers the fryer's parts on this component through a function that reaches its fryer. Its
  // steps are scheduled on the host and looked up there by name, as the IsInvoking check at the
  // end of the test does.
  static void Describe(TypeBuilder<FryerAlone>& b) {
    b.Base<Component>();
    Fryer::Register(b, [](FryerAlone& h) -> Fryer& { return h.fryer; });
  }

  PlaceRules places{.burnerCapacityKey = "Burners", .trayCapacityKey = "Trays", .trayChildrenCleared = 1};
  FryingRules rules{.cookedLookThreshold = {0.3f, 0.3f, 0.3f, 0.3f},
                    .firstStepSeconds = 0.1f,
                    .cookingStepSeconds = 0.1f,
                    .burnStepSeconds = 0.2f};
  KitchenPlaces kitchen;
  FryingLooks looks;
  bool handled = false;
  // Declared last because members are built in declaration order, and the fryer is handed the ones
  // above it.
  Fryer fryer{
      {.host = *this, .places = places, .rules = rules, .kitchen = kitchen, .looks = looks, .handled = handled}};
};

TEST(FryerOnItsOwn, CooksAndMovesFoodWithNothingButItsView) {
  test::TestEngine t;
  Engine& e = *t;
  RegisterGameTypes(e.registry);
  e.registry.Register<FryerAlone>("FryerAlone");
  // A capacity of one for burner and tray makes the second donut below the first to be refused.
  e.prefs.SetInt("Burners", 1);
  e.prefs.SetInt("Trays", 1);
  GameManager* gm = GameManager::Instance(e);
  e.Frame(kTicksPerSecond / 60);

  SceneObject* host = e.CreateObject("Fryer");
  auto* alone = host->AddComponent<FryerAlone>();
  // The place starts hidden, which is how the fryer recognises a free one; putting food on shows
  // it. Only the first burner place and tray slot are set up.
  SceneObject* burner = test::Obj("DonutOne", host, false);
  burner->AddComponent<Image>();
  burner->AddComponent<Button>();
  alone->kitchen.burners[0] = burner;
  alone->kitchen.burnerChildren[0].cookingBar = test::Obj("CookingBar", burner, false);
  alone->kitchen.burnerChildren[0].cookingBar->AddComponent<Image>();
  alone->kitchen.burnerChildren[0].cookingBarBG = test::Obj("CookingBarBG", burner, false);
  SceneObject* tray = test::Obj("DonutTrayOne", host, false);
  tray->AddComponent<MyRecipe>();
  alone->kitchen.trays[0] = tray;

  alone->fryer.OnDonutStageOne(nullptr, nullptr);
  EXPECT_TRUE(burner->ActiveSelf());
  EXPECT_EQ(gm->currentDonutsOnBurner, 1);
  alone->fryer.OnDonutStageOne(nullptr, nullptr);
  EXPECT_EQ(gm->currentDonutsOnBurner, 1) << "the one burner place is taken";

  // Just past the 5.2 s at which food is cooked, so the place has switched to its burn steps and
  // can be tapped.
  t.Run(5.25);
  EXPECT_TRUE(alone->kitchen.burnerSteps[0].burning) << "cooked after 5.2 s, on the host's own scheduled steps";
  EXPECT_TRUE(test::Tappable(burner));
  // One call has to hide the burner place, show the slot, write the food code, raise the tray
  // count and cancel the burn step; the checks below take these in turn.
  alone->fryer.OnDonutGoesToTray(burner);
  EXPECT_FALSE(burner->ActiveSelf());
  EXPECT_TRUE(tray->ActiveSelf());
  EXPECT_EQ(FoodCode(tray), "D");
  EXPECT_EQ(gm->currentDonutsOnTray, 1);
  EXPECT_FALSE(alone->IsInvoking(Fryer::BurnStepName(0))) << "the food left the burner, so it burns no more";
}

}  // namespace
}  // namespace snack
