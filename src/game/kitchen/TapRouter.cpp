/*
 * Turns an ordered pair of tapped object names into one kitchen action. Each shop has a table
 * whose rows pair two name sets with a function; the rows are tried from the top and the first one
 * accepting both names runs on the fryer, toppings, dustbin or counter in the shared targets. The
 * pair has a direction: "Donut" then "FryBurner" finds a row, while the reverse order finds none.
 */
#include "game/kitchen/TapRouter.h"

#include <algorithm>

#include "game/kitchen/Counter.h"
#include "game/kitchen/Dustbin.h"
#include "game/kitchen/Fryer.h"
#include "game/kitchen/KitchenParts.h"
#include "game/kitchen/Toppings.h"

namespace snack {

namespace {

using Obj = Ref<SceneObject>;

const char* const kWindowRecipeNames[] = {"RightWindowRecipe", "MiddleWindowRecipe", "LeftWindowRecipe"};

// The set keeps views, not copies, so the names must outlive the tables; string literals and the
// header's constants do.
RouteNames Named(std::vector<std::string_view> names) { return RouteNames{.names = std::move(names)}; }
RouteNames Burners() { return RouteNames{.burnerSlot = true}; }
RouteNames Trays() { return RouteNames{.traySlot = true}; }
RouteNames BurnersOrTrays() { return RouteNames{.burnerSlot = true, .traySlot = true}; }
RouteNames Windows() { return RouteNames{.windowRecipe = true}; }

void Serve(const RouteTargets& s, Obj one, Obj two) { s.counter.MatchTheRecipe(one, two); }
// The cookie only selects the row; the counter needs just the window it was dropped on.
void Cookie(const RouteTargets& s, Obj, Obj two) { s.counter.IncreaseTimeWithCookie(two); }
void Dump(const RouteTargets& s, Obj one, Obj two) { s.dustbin.IntoTheDustbin(one, two); }

// RouteRow takes a plain function pointer, which cannot carry a tray number, so the number is
// baked in as a template argument. It counts from 0: "DonutThree" then "DonutTrayTwo" in the
// burger table runs ToTray<1>.
template <int Tray>
void ToTray(const RouteTargets& s, Obj one, Obj) {
  s.fryer.OnDonutGoesToTrayN(Tray, one);
}

// The donut shop's table, tried from the top.
const std::vector<RouteRow> kDonutTable = {
    {"OnDonutStageOne", Named({"Donut"}), Named({kFryerName}),
     [](const RouteTargets& s, Obj one, Obj two) { s.fryer.OnDonutStageOne(one, two); }},
    {"OnDonutGoesToTray", Burners(), Named({kTrayName}),
     [](const RouteTargets& s, Obj one, Obj) { s.fryer.OnDonutGoesToTray(one); }},
    {"ToppingChocolate", Named({"ChocolateFlavour"}), Trays(),
     [](const RouteTargets& s, Obj, Obj two) { s.toppings.ToppingChocolate(two); }},
    {"ToppingStrawberry", Named({"StrawberryFlavour"}), Trays(),
     [](const RouteTargets& s, Obj, Obj two) { s.toppings.ToppingStrawberry(two); }},
    {"ToppingSprinkles", Named({"Sprinkles"}), Trays(),
     [](const RouteTargets& s, Obj, Obj two) { s.toppings.ToppingSprinkles(two); }},
    {"ToppingMarshmallow", Named({"Marshmallows"}), Trays(),
     [](const RouteTargets& s, Obj, Obj two) { s.toppings.ToppingMarshmallow(two); }},
    {"MatchTheRecipe", Named({"IceCreamShakeOne", "IceCreamShakeTwo"}), Windows(), Serve},
    {"MatchTheRecipe", Named({"ChocoOne"}), Windows(), Serve},
    {"MatchTheRecipe", Trays(), Windows(), Serve},
    {"IncreaseTimeWithCookie", Named({"Cookie"}), Windows(), Cookie},
    {"IntoTheDustbin", BurnersOrTrays(), Named({kDustbinName}), Dump},
};

// The burger shop's table. "Donut" is the raw patty supply, "HotDogMeat" the
// raw sausage supply, "Burger" and "HotDog" the two bun supplies.
const std::vector<RouteRow> kBurgerTable = {
    {"OnDonutStageOne", Named({"Donut", "HotDogMeat"}), Named({kFryerName}),
     [](const RouteTargets& s, Obj one, Obj two) { s.fryer.OnDonutStageOne(one, two); }},
    {"BurgerToPlate", Named({"Burger", "HotDog"}), Named({kTrayName}),
     [](const RouteTargets& s, Obj one, Obj two) { s.fryer.BurgerToPlate(one, two); }},
    {"OnDonutGoesToTrayOne", Burners(), Named({"DonutTrayOne"}), ToTray<0>},
    {"OnDonutGoesToTrayTwo", Burners(), Named({"DonutTrayTwo"}), ToTray<1>},
    {"OnDonutGoesToTrayThree", Burners(), Named({"DonutTrayThree"}), ToTray<2>},
    {"OnDonutGoesToTrayFour", Burners(), Named({"DonutTrayFour"}), ToTray<3>},
    {"ToppingCheese", Named({"Cheese"}), Trays(),
     [](const RouteTargets& s, Obj, Obj two) { s.toppings.ToppingCheese(two); }},
    {"ToppingKetchup", Named({"Ketchup"}), Trays(),
     [](const RouteTargets& s, Obj, Obj two) { s.toppings.ToppingKetchup(two); }},
    {"MatchTheRecipe", Named({"IceCreamShakeOne", "IceCreamShakeTwo"}), Windows(), Serve},
    {"MatchTheRecipe", Named({"ChocoOne"}), Windows(), Serve},
    {"MatchTheRecipe", Trays(), Windows(), Serve},
    {"IncreaseTimeWithCookie", Named({"Cookie"}), Windows(), Cookie},
    {"IntoTheDustbin", BurnersOrTrays(), Named({kDustbinName}), Dump},
};

}  // namespace

// The exact names and the enabled sets are alternatives: one hit is enough, and a set whose flag
// is off is not consulted.
bool RouteNames::Matches(const std::string& name) const {
  // The name tests answer an empty text for "not in the set", so an unnamed
  // object must never count as a member.
  if (name.empty()) return false;
  // Whole names are compared, not prefixes, so a row for "DonutTray" does not catch
  // "DonutTrayTwo".
  if (std::find(names.begin(), names.end(), name) != names.end()) return true;
  if (burnerSlot && TapRouter::GetNameOfDonut(name) == name) return true;
  if (traySlot && TapRouter::GetNameOfDonutOnTray(name) == name) return true;
  if (windowRecipe && TapRouter::GetNameOfRecipeWindow(name) == name) return true;
  return false;
}

// The pair is looked up by name, but the row receives the objects themselves, as several scene
// objects can share one row and the action must know which was tapped.
void TapRouter::TickBasedNaviagtion(Ref<SceneObject> itemOne, Ref<SceneObject> itemTwo) {
  if (!itemOne || !itemTwo) return;
  if (const RouteRow* row = Find(v_.shop, itemOne->name, itemTwo->name)) row->run(v_, itemOne, itemTwo);
}

// A negative index from KitchenPlaces means the name is no burner place, and the answer is then
// empty.
std::string TapRouter::GetNameOfDonut(const std::string& name) {
  return KitchenPlaces::BurnerIndex(name) >= 0 ? name : std::string();
}

std::string TapRouter::GetNameOfDonutOnTray(const std::string& name) {
  return KitchenPlaces::TrayIndex(name) >= 0 ? name : std::string();
}

// Windows have no index lookup like the burner and tray places, so the name is compared with the
// three known ones.
std::string TapRouter::GetNameOfRecipeWindow(const std::string& name) {
  for (const char* n : kWindowRecipeNames)
    if (name == n) return name;
  return {};
}

// Every shop other than Donut gets the burger table, so a further shop would need its own case
// here.
const std::vector<RouteRow>& TapRouter::Table(Shop shop) { return shop == Shop::Donut ? kDonutTable : kBurgerTable; }

// Returns a pointer into a table that lasts as long as the program, so callers may keep it but
// must not free it. Where two rows accept the same pair, the upper one wins, which makes row order
// part of the routing.
const RouteRow* TapRouter::Find(Shop shop, const std::string& nameOne, const std::string& nameTwo) {
  for (const RouteRow& row : Table(shop))
    if (row.one.Matches(nameOne) && row.two.Matches(nameTwo)) return &row;
  return nullptr;
}

}  // namespace snack
