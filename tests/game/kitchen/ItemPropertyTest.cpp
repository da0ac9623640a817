#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kitchen/KitchenScene.h"

namespace snack {
namespace {

using test::KitchenScene;

// ---- selection ticks -----------------------------------------------------------

TEST(Selection, SecondTapDeselectsAndRoutesNothingThirdTapRoutesAgain) {
  // A burner capacity of 4 leaves room for a second donut, so the count staying at 1 after the
  // middle tap comes from the deselection and not from a full fryer.
  KitchenScene k(Shop::Donut, 4, 4);
  SceneObject* donut = k.Supply("Donut");

  ASSERT_TRUE(k.Tap(donut));
  EXPECT_TRUE(k.TickShown(donut));
  EXPECT_EQ(k.OnBurner(), 1);
  EXPECT_EQ(k.gm->previousTick.get(), donut->Find("Tick"));
  EXPECT_EQ(k.gm->itemOneClicked.get(), donut);
  EXPECT_EQ(k.gm->itemTwoClicked.get(), donut);

  ASSERT_TRUE(k.Tap(donut));
  EXPECT_FALSE(k.TickShown(donut));
  EXPECT_EQ(k.gm->tickCount, 0);
  EXPECT_EQ(k.OnBurner(), 1) << "a deselecting tap routes nothing";

  ASSERT_TRUE(k.Tap(donut));
  EXPECT_TRUE(k.TickShown(donut));
  EXPECT_EQ(k.OnBurner(), 2);
  EXPECT_EQ(k.SoundsNamed("tap"), 3) << "every tap clicks, the deselecting one too";
}

TEST(Selection, TappingAnotherItemMovesTheTick) {
  KitchenScene k(Shop::Donut);
  SceneObject* donut = k.Supply("Donut");
  SceneObject* chocolate = k.Supply("ChocolateFlavour");
  k.Tap(donut);
  k.Tap(chocolate);
  EXPECT_FALSE(k.TickShown(donut));
  EXPECT_TRUE(k.TickShown(chocolate));
  EXPECT_EQ(k.gm->tickCount, 1);
  EXPECT_EQ(k.gm->previousTick.get(), chocolate->Find("Tick"));
  // The donut lost its tick to the chocolate, so this tap selects it again; on a still ticked
  // donut it would deselect.
  k.Tap(donut);
  EXPECT_TRUE(k.TickShown(donut));
  EXPECT_FALSE(k.TickShown(chocolate));
  int shown = 0;
  // Walks the whole scene and not just the two tapped items, so a tick left showing on the fryer,
  // the tray or a window would raise the sum above 1.
  k.engine.ForEachObject([&](SceneObject& o) { shown += o.name == "Tick" && o.ActiveSelf() ? 1 : 0; });
  EXPECT_EQ(shown, 1) << "at most one item shows its tick";
}

TEST(Selection, TapsWithoutARunningShiftOnlyMoveTheSelection) {
  KitchenScene k(Shop::Donut);
  k.engine.Destroy(k.screen);
  k.Step();
  // Tappable copies this pointer into the new item's m_DustBin and lastObject, so it has to be
  // null before the item below is made.
  k.dustbin = nullptr;  // it went with the screen
  ASSERT_EQ(ShiftController::Current(k.engine), nullptr);
  SceneObject* lone = k.engine.CreateObject("Donut");
  ItemProperty* item = k.Tappable(lone);
  // Pairs the object with itself, as Build does for a supply that has no target.
  item->item2 = lone;
  k.Step();
  ASSERT_TRUE(k.Tap(lone));
  EXPECT_TRUE(k.TickShown(lone));
  EXPECT_EQ(k.gm->itemOneClicked.get(), lone);
  ASSERT_TRUE(k.Tap(lone));
  EXPECT_FALSE(k.TickShown(lone));
}

// ---- tray-slot searches ------------------------------------------------------------

struct SearchCase {
  std::string name;
  Shop shop;
  std::string pot;                              // the topping supply tapped
  std::vector<std::vector<std::string>> slots;  // per tray slot: "hidden", or the children shown
  int expectedSlot;                             // the slot that gets the topping, -1: none
  std::string shows;                            // the child the topping shows
  // Matters only when a slot is expected; with expectedSlot -1 every shown slot must keep its old
  // code, and this stays empty.
  std::string code;
};

class TraySearch : public ::testing::TestWithParam<SearchCase> {};

// Dresses the tray slots, taps the pot once and checks all four slots, so a topping landing in a
// wrong or second slot fails too. In SprinklesOnChocolate, slot 0 is plain and slot 1 has
// strawberry, so both are passed over; slot 2 has chocolate, gains Sprinkles and its code becomes
// DCS.
TEST_P(TraySearch, ToppingGoesToTheFirstShownSlotThatCanTakeIt) {
  const SearchCase& c = GetParam();
  KitchenScene k(c.shop, 4, 4);
  std::vector<bool> hadChild;
  for (size_t i = 0; i < c.slots.size(); ++i) {
    SceneObject* slot = k.trays[i];
    const auto& children = c.slots[i];
    // Build leaves the slots inactive, so a hidden one needs no work. Slots past the end of the
    // list stay hidden for the same reason.
    if (!children.empty() && children[0] == "hidden") continue;
    slot->SetActive(true);
    // A marker that no recipe produces: a slot still holding it after the tap was not rewritten.
    slot->GetComponent<MyRecipe>()->myRecipe = "before";
    for (const std::string& child : children) slot->Find(child)->SetActive(true);
  }
  // Must be taken before the tap. In CheeseSkipsCheesed slot 0 already shows Cheese, and without
  // this record that would look like a wrongly placed topping.
  for (SceneObject* slot : k.trays) hadChild.push_back(k.ChildShown(slot, c.shows));

  ASSERT_TRUE(k.Tap(c.pot));
  for (size_t i = 0; i < 4; ++i) {
    const bool expected = static_cast<int>(i) == c.expectedSlot;
    EXPECT_EQ(k.ChildShown(k.trays[i], c.shows), expected || hadChild[i]) << "slot " << i;
    // Hidden slots were not given the marker, so only their children are compared.
    if (k.trays[i]->ActiveSelf()) {
      EXPECT_EQ(k.Code(k.trays[i]), expected ? c.code : "before") << "slot " << i;
    }
  }
}

// The word is looked for only as a slot's first entry. An empty list means something else: a slot
// that is shown with none of its food children on.
const std::vector<std::string> kHidden = {"hidden"};
const std::vector<std::string> kPlain = {};

INSTANTIATE_TEST_SUITE_P(
    BothShops, TraySearch,
    ::testing::Values(
        SearchCase{"GlazeOnFirstPlain", Shop::Donut, "ChocolateFlavour", {kPlain, kPlain}, 0, "Chocolate", "DC"},
        SearchCase{"GlazeSkipsGlazed", Shop::Donut, "ChocolateFlavour", {{"Strawberry"}, kPlain}, 1, "Chocolate", "DC"},
        SearchCase{"GlazeSkipsHidden",
                   Shop::Donut,
                   "StrawberryFlavour",
                   {kHidden, {"Chocolate"}, kPlain},
                   2,
                   "Strawberry",
                   "DS"},
        SearchCase{"GlazeWithEverySlotGlazed",
                   Shop::Donut,
                   "ChocolateFlavour",
                   {{"Chocolate"}, {"Strawberry"}},
                   -1,
                   "Chocolate",
                   ""},
        SearchCase{"SprinklesOnChocolate",
                   Shop::Donut,
                   "Sprinkles",
                   {kPlain, {"Strawberry"}, {"Chocolate"}},
                   2,
                   "Sprinkles",
                   "DCS"},
        SearchCase{"SprinklesSkipsSprinkled",
                   Shop::Donut,
                   "Sprinkles",
                   {{"Chocolate", "Sprinkles"}, {"Chocolate"}},
                   1,
                   "Sprinkles",
                   "DCS"},
        SearchCase{"SprinklesNowhere", Shop::Donut, "Sprinkles", {kPlain, {"Strawberry"}}, -1, "Sprinkles", ""},
        SearchCase{"MarshmallowsOnStrawberry",
                   Shop::Donut,
                   "Marshmallows",
                   {{"Chocolate"}, {"Strawberry"}},
                   1,
                   "Marshmallows",
                   "DSM"},
        SearchCase{
            "CheeseOnPatty", Shop::Burger, "Cheese", {{"Bottom", "Top"}, {"Bottom", "Top", "Pati"}}, 1, "Cheese", "DC"},
        SearchCase{"CheeseSkipsCheesed",
                   Shop::Burger,
                   "Cheese",
                   {{"Bottom", "Pati", "Cheese"}, kHidden, {"Bottom", "Pati"}},
                   2,
                   "Cheese",
                   "DC"},
        SearchCase{"CheeseNotOnHotDog", Shop::Burger, "Cheese", {{"HotBottom", "HotDog"}}, -1, "Cheese", ""},
        SearchCase{"KetchupOnHotDog",
                   Shop::Burger,
                   "Ketchup",
                   {{"Bottom", "Pati"}, {"HotBottom", "HotDog"}},
                   1,
                   "Ketchup",
                   "DS"},
        SearchCase{"KetchupNotOnBareBun", Shop::Burger, "Ketchup", {{"HotBottom", "HotTop"}}, -1, "Ketchup", ""}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

TEST(TraySearch, SlotsUnderAHiddenParentDoNotCount) {
  KitchenScene k(Shop::Donut, 4, 4);
  // Slots Three and Four sit on the extra tray, shown only after the tray upgrade.
  SceneObject* extraTray = test::Obj("ExtraTray", k.screen, false);
  // The slot's own active flag is set below, but its parent is inactive, so a search reading only
  // that flag would wrongly pick it.
  k.trays[2]->SetParent(extraTray);
  k.trays[0]->SetActive(true);
  // Glazes slot One so that it cannot take the strawberry; Two and Four stay hidden, which leaves
  // Three as the sole candidate.
  k.trays[0]->Find("Chocolate")->SetActive(true);
  k.trays[2]->SetActive(true);
  k.Tap("StrawberryFlavour");
  EXPECT_FALSE(k.ChildShown(k.trays[2], "Strawberry"));
  EXPECT_EQ(k.Supply("StrawberryFlavour")->GetComponent<ItemProperty>()->item2.get(), k.Supply("StrawberryFlavour"))
      << "with no slot free the pot pairs with itself, which routes nowhere";
  extraTray->SetActive(true);
  // The pot still has its tick from the first tap, so a plain Tap would only deselect it. Select
  // taps twice in that case.
  k.Select("StrawberryFlavour");
  EXPECT_TRUE(k.ChildShown(k.trays[2], "Strawberry"));
}

// ---- the burger shop's burner search -------------------------------------------------

TEST(BurgerBurnerTap, ClearsTheHandledFlagAndOffersTheFoodToEachShownSlot) {
  KitchenScene k(Shop::Burger, 2, 4);
  k.Tap("Burger");
  k.Tap("HotDog");
  k.PutOnFryer("HotDogMeat");
  k.Cook();
  // Set by hand so that the check at the end proves the tap cleared it.
  k.shift->handled = true;
  ASSERT_TRUE(k.Tap(k.burners[0]));
  EXPECT_TRUE(k.ChildShown(k.trays[1], "HotDog"));
  EXPECT_EQ(k.Code(k.trays[1]), "H");
  // The flag is down although tray Two took the sausage, so after a search over several slots it
  // does not tell whether food moved.
  EXPECT_FALSE(k.shift->handled);
}

// ---- dustbin arming --------------------------------------------------------------------

struct BurnedDonut : ::testing::Test {
  KitchenScene k{Shop::Donut, 2, 2};
  ItemProperty* bin = nullptr;
  // Cooks a donut on burner One past the cooked stage until its burned flag is set. The fatal
  // assert keeps a test body from running on food that is not burned.
  void SetUp() override {
    bin = k.dustbin->GetComponent<ItemProperty>();
    k.PutOnFryer();
    k.RunFor(15.6);
    ASSERT_TRUE(k.shift->burnedDonut[0]);
  }
};

TEST_F(BurnedDonut, ArmedThenTheDustbinThrowsItAway) {
  k.Tap(k.burners[0]);
  // The dustbin is armed when lastObject holds something other than the dustbin itself, which is
  // its value at rest.
  EXPECT_EQ(bin->lastObject.get(), k.burners[0]);
  ASSERT_TRUE(k.Tap(k.dustbin));
  EXPECT_FALSE(k.burners[0]->ActiveSelf());
  EXPECT_FALSE(k.shift->burnedDonut[0]);
  EXPECT_EQ(k.OnBurner(), 0);
  EXPECT_EQ(bin->lastObject.get(), k.dustbin) << "the dustbin disarms itself after the throw";
}

TEST_F(BurnedDonut, ASupplyWithTheDustbinSetDisarmsIt) {
  k.Tap(k.burners[0]);
  // The pot's m_DustBin is set by Tappable, and a tap on such an item puts lastObject back to the
  // dustbin.
  k.Tap("Sprinkles");
  EXPECT_EQ(bin->lastObject.get(), k.dustbin);
  k.Tap(k.dustbin);
  EXPECT_TRUE(k.burners[0]->ActiveSelf());
  EXPECT_EQ(k.OnBurner(), 1);
}

TEST_F(BurnedDonut, AnItemWithoutTheDustbinLeavesItArmed) {
  k.Tap(k.burners[0]);
  // The cookie is a child of this window and has no m_DustBin. While the window is hidden the
  // button takes no press, and the test would pass without a real tap.
  k.windows[0]->SetActive(true);
  k.Tap(k.cookies[0]);
  EXPECT_EQ(bin->lastObject.get(), k.burners[0]);
  k.Tap(k.dustbin);
  EXPECT_FALSE(k.burners[0]->ActiveSelf());
}

TEST_F(BurnedDonut, AnItemThatThrowsItselfAwayNeedsNoDustbinTap) {
  ItemProperty* burner = k.burners[0]->GetComponent<ItemProperty>();
  burner->checkForDustbin = true;
  // Build sets this to true on burner slots, which makes them wait for a tap on the dustbin.
  burner->isDustBinitem1 = false;
  k.Tap(k.burners[0]);
  EXPECT_FALSE(k.burners[0]->ActiveSelf());
  EXPECT_EQ(k.OnBurner(), 0);
}

TEST(DustbinArming, CookedFoodTheDustbinRefusesStaysOnTheFryer) {
  KitchenScene k(Shop::Donut, 2, 1);
  k.trays[0]->SetActive(true);
  // The tray capacity is 1, so a count of 1 fills it.
  k.gm->currentDonutsOnTray = 1;  // the tray is full, so the tap cannot move the donut
  k.CookAndTap();
  ItemProperty* bin = k.dustbin->GetComponent<ItemProperty>();
  EXPECT_EQ(bin->lastObject.get(), k.burners[0]);
  k.Tap(k.dustbin);
  EXPECT_TRUE(k.burners[0]->ActiveSelf());
  EXPECT_EQ(k.OnBurner(), 1);
  EXPECT_TRUE(k.dustbin->GetComponent<Button>()->interactable) << "the lid did not open";
}

TEST(DustbinArming, AConsumedTapDisarmsAtOnce) {
  KitchenScene k(Shop::Burger, 2, 4);
  ItemProperty* bin = k.dustbin->GetComponent<ItemProperty>();
  k.Tap("Burger");
  k.PutOnFryer("Donut");
  // A frame passes between the two patties, and Cook's 5.25 s still covers the second one, which
  // needs 5.2 s and a frame.
  k.Step();
  k.PutOnFryer("Donut");
  k.Cook();
  // Tray One takes the patty: the tap is consumed and the dustbin stays unarmed.
  k.Tap(k.burners[0]);
  EXPECT_TRUE(k.shift->handled);
  EXPECT_EQ(bin->lastObject.get(), k.dustbin);
  // With no bun free the second patty stays; its tap arms the dustbin.
  k.Tap(k.burners[1]);
  EXPECT_FALSE(k.shift->handled);
  EXPECT_EQ(bin->lastObject.get(), k.burners[1]);
}

}  // namespace
}  // namespace snack
