#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kitchen/KitchenScene.h"
#include "support/ScreenParts.h"
#include "support/TestEngine.h"

namespace snack {
namespace {

using test::KitchenScene;

// Lets a table row name the topping to apply; Apply turns the value into the method call, so a new
// value needs a case there too.
enum class Topping { Chocolate, Strawberry, Sprinkles, Marshmallow, Cheese, Ketchup };

// The pictures in before and the code in codeBefore describe the same food and have to be kept in
// step by hand, as the test sets them independently.
struct ToppingCase {
  std::string name;
  Shop shop;
  std::vector<std::string> before;  // children shown on the tray slot
  std::string codeBefore;
  Topping topping;
  std::string shows;  // the child shown afterwards, empty: nothing changes
  std::string codeAfter;
};

class ToppingOnTraySlot : public ::testing::TestWithParam<ToppingCase> {};

void Apply(ShiftController& s, Topping t, Ref<SceneObject> slot) {
  switch (t) {
    case Topping::Chocolate:
      return s.kitchen.toppings.ToppingChocolate(slot);
    case Topping::Strawberry:
      return s.kitchen.toppings.ToppingStrawberry(slot);
    case Topping::Sprinkles:
      return s.kitchen.toppings.ToppingSprinkles(slot);
    case Topping::Marshmallow:
      return s.kitchen.toppings.ToppingMarshmallow(slot);
    case Topping::Cheese:
      return s.kitchen.toppings.ToppingCheese(slot);
    case Topping::Ketchup:
      return s.kitchen.toppings.ToppingKetchup(slot);
  }
}

TEST_P(ToppingOnTraySlot, ActsOnlyOnTheRightFoodAndWritesItsCode) {
  const ToppingCase& c = GetParam();
  KitchenScene k(c.shop);
  // The second slot rather than the first, so a method that ignored its argument and worked on
  // slot one would fail.
  SceneObject* slot = k.trays[1];
  slot->SetActive(true);
  for (const std::string& child : c.before) slot->Find(child)->SetActive(true);
  slot->GetComponent<MyRecipe>()->myRecipe = c.codeBefore;
  // Records the visibility of the whole slot, so that the check afterwards also catches a picture
  // that was wrongly hidden or shown. For MarshmallowsOnStrawberry, Strawberry must stay as
  // recorded, Marshmallows must be on, and the rest must still be off.
  std::vector<bool> shownBefore;
  for (const auto& child : slot->Children()) shownBefore.push_back(child->ActiveSelf());

  Apply(*k.shift, c.topping, slot);

  EXPECT_EQ(k.Code(slot), c.codeAfter);
  for (size_t i = 0; i < slot->Children().size(); ++i) {
    const SceneObject& child = *slot->Children()[i];
    EXPECT_EQ(child.ActiveSelf(), shownBefore[i] || child.name == c.shows) << child.name;
  }
  // Only the burger shop's toppings consume the tap, and only when they act.
  EXPECT_EQ(k.shift->handled, c.shop == Shop::Burger && !c.shows.empty());
}

INSTANTIATE_TEST_SUITE_P(
    BothShops, ToppingOnTraySlot,
    ::testing::Values(
        ToppingCase{"ChocolateOnPlain", Shop::Donut, {}, "D", Topping::Chocolate, "Chocolate", "DC"},
        ToppingCase{"StrawberryOnPlain", Shop::Donut, {}, "D", Topping::Strawberry, "Strawberry", "DS"},
        ToppingCase{"ChocolateOnStrawberry", Shop::Donut, {"Strawberry"}, "DS", Topping::Chocolate, "", "DS"},
        ToppingCase{"StrawberryOnChocolate", Shop::Donut, {"Chocolate"}, "DC", Topping::Strawberry, "", "DC"},
        ToppingCase{"SecondChocolate", Shop::Donut, {"Chocolate"}, "DC", Topping::Chocolate, "", "DC"},
        ToppingCase{"SprinklesOnChocolate", Shop::Donut, {"Chocolate"}, "DC", Topping::Sprinkles, "Sprinkles", "DCS"},
        ToppingCase{"SprinklesOnStrawberry", Shop::Donut, {"Strawberry"}, "DS", Topping::Sprinkles, "", "DS"},
        ToppingCase{"SprinklesOnPlain", Shop::Donut, {}, "D", Topping::Sprinkles, "", "D"},
        ToppingCase{
            "MarshmallowsOnStrawberry", Shop::Donut, {"Strawberry"}, "DS", Topping::Marshmallow, "Marshmallows", "DSM"},
        ToppingCase{"MarshmallowsAgain",
                    Shop::Donut,
                    {"Strawberry", "Marshmallows"},
                    "DSM",
                    Topping::Marshmallow,
                    "Marshmallows",
                    "DSM"},
        ToppingCase{"MarshmallowsOnChocolate", Shop::Donut, {"Chocolate"}, "DC", Topping::Marshmallow, "", "DC"},
        ToppingCase{"CheeseOnBurger", Shop::Burger, {"Bottom", "Top", "Pati"}, "D", Topping::Cheese, "Cheese", "DC"},
        ToppingCase{"CheeseOnBareBun", Shop::Burger, {"Bottom", "Top"}, "", Topping::Cheese, "", ""},
        ToppingCase{"SecondCheese", Shop::Burger, {"Bottom", "Pati", "Cheese"}, "DC", Topping::Cheese, "", "DC"},
        ToppingCase{"CheeseOnHotDog", Shop::Burger, {"HotBottom", "HotDog"}, "H", Topping::Cheese, "", "H"},
        ToppingCase{
            "KetchupOnHotDog", Shop::Burger, {"HotBottom", "HotTop", "HotDog"}, "H", Topping::Ketchup, "Ketchup", "DS"},
        ToppingCase{"KetchupOnBurger", Shop::Burger, {"Bottom", "Pati"}, "D", Topping::Ketchup, "", "D"}),
    [](const ::testing::TestParamInfo<ToppingCase>& info) { return info.param.name; });

// A topping wrongly kept by an empty slot might stay unnoticed until food lands there, so the test
// then cooks a donut onto the same slot and looks at it.
TEST(Toppings, AnEmptyTraySlotTakesNoTopping) {
  KitchenScene k(Shop::Donut);
  SceneObject* slot = k.trays[0];
  k.shift->kitchen.toppings.ToppingChocolate(slot);
  EXPECT_FALSE(k.ChildShown(slot, "Chocolate"));
  // The next donut on that slot is plain, both in its code and its looks.
  k.CookAndTap();
  EXPECT_EQ(k.Code(slot), "D");
  EXPECT_FALSE(k.ChildShown(slot, "Chocolate"));
}

// Through the taps: a donut from the fryer topped twice, and a burger
// assembled from bun, patty and cheese.
TEST(Toppings, TappedInPlayBuildTheCodesTheRecipesAskFor) {
  KitchenScene donut(Shop::Donut);
  donut.CookAndTap();
  donut.Tap("StrawberryFlavour");
  donut.Tap("Marshmallows");
  EXPECT_EQ(donut.Code(donut.trays[0]), "DSM");

  KitchenScene burger(Shop::Burger);
  // The bun goes down before the patty. With both on the slot the code is D, and the cheese then
  // makes it DC.
  burger.Tap("Burger");
  burger.CookAndTap("Donut");
  EXPECT_EQ(burger.Code(burger.trays[0]), "D");
  burger.Tap("Cheese");
  EXPECT_EQ(burger.Code(burger.trays[0]), "DC");
  EXPECT_TRUE(burger.ChildShown(burger.trays[0], "Cheese"));
}

// Toppings need only the tray places' pictures, their rules and the tap's
// handled flag.
TEST(ToppingsOnTheirOwn, TopTheTrayPlaceTheyAreHandedAndNothingElse) {
  test::TestEngine t;
  Engine& e = *t;
  RegisterGameTypes(e.registry);
  SceneObject* tray = e.CreateObject("DonutTrayOne");
  tray->AddComponent<MyRecipe>()->myRecipe = "D";
  // Carries the name of a real tray place but is not entered in places, so it shows that Toppings
  // recognises a slot by the object and not by its name.
  SceneObject* stranger = e.CreateObject("DonutTrayTwo");
  KitchenPlaces places;
  places.trays[0] = tray;
  // Only the pictures this test uses are filled in.
  TrayChildren& c = places.trayChildren[0];
  c.chocolate = test::Obj("Chocolate", tray, false);
  c.strawberry = test::Obj("Strawberry", tray, false);
  c.sprinkles = test::Obj("Sprinkles", tray, false);
  // The flag comes from the rules and not from the shop, so donut toppings set handled here
  // although they do not in the donut shop's own kitchen.
  const TapRules rules{.toppingsSetHandled = true};
  bool handled = false;
  // Toppings works on the caller's handled variable, as the checks below read it directly, so
  // rules, places and handled have to outlive it.
  Toppings toppings({.rules = rules, .places = places, .handled = handled});

  // The calls build on each other: sprinkles are refused on D, chocolate makes DC, strawberry is
  // refused, and sprinkles now make DCS. Nothing resets handled in between, so it says something
  // only up to the first accepted topping.
  toppings.ToppingSprinkles(tray);
  EXPECT_EQ(FoodCode(tray), "D") << "sprinkles only go on chocolate";
  EXPECT_FALSE(handled);
  toppings.ToppingChocolate(tray);
  EXPECT_TRUE(c.chocolate->ActiveSelf());
  EXPECT_EQ(FoodCode(tray), "DC");
  EXPECT_TRUE(handled);
  toppings.ToppingStrawberry(tray);
  EXPECT_FALSE(c.strawberry->ActiveSelf()) << "one glaze at most";
  toppings.ToppingSprinkles(tray);
  EXPECT_EQ(FoodCode(tray), "DCS");
  toppings.ToppingChocolate(stranger);
  EXPECT_EQ(stranger->ChildCount(), 0) << "an object that is none of its tray places is left alone";
}

}  // namespace
}  // namespace snack
