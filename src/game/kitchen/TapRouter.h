#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "game/frame/Shop.h"

namespace snack {

class Counter;
class Dustbin;
class Fryer;
class Toppings;

// The objects taps are routed to by name.
inline constexpr const char* kFryerName = "FryBurner";
inline constexpr const char* kTrayName = "DonutTray";
inline constexpr const char* kDustbinName = "Dustbin";

// Which scene names one side of a routing row accepts: a few exact names
// and whole name sets.
struct RouteNames {
  std::vector<std::string_view> names = {};
  bool burnerSlot = false;    // "DonutOne" .. "DonutFour"
  bool traySlot = false;      // "DonutTrayOne" .. "DonutTrayFour"
  bool windowRecipe = false;  // "RightWindowRecipe", "MiddleWindowRecipe", "LeftWindowRecipe"

  bool Matches(const std::string& name) const;
};

// The parts a shop's routing table leads to.
struct RouteTargets {
  Shop shop;  // whose table
  Fryer& fryer;
  Toppings& toppings;
  Dustbin& dustbin;
  Counter& counter;
};

// One row of a shop's routing table: the names of the two tapped objects and
// the kitchen action they stand for.
struct RouteRow {
  const char* action;  // the action's name, as the log and the tests know it
  RouteNames one;
  RouteNames two;
  void (*run)(const RouteTargets& kitchen, Ref<SceneObject> itemOne, Ref<SceneObject> itemTwo);
};

// Routes a pair of tapped kitchen objects to a kitchen action through the
// running shop's routing table.
class TapRouter {
 public:
  using View = RouteTargets;
  explicit TapRouter(View view) : v_(view) {}

  // Runs the first row of the shop's table that the two names match; a pair
  // that matches no row, or a missing object, does nothing.
  void TickBasedNaviagtion(Ref<SceneObject> itemOne, Ref<SceneObject> itemTwo);
  // The name when it is in the set, else empty.
  static std::string GetNameOfDonut(const std::string& name);
  static std::string GetNameOfDonutOnTray(const std::string& name);
  static std::string GetNameOfRecipeWindow(const std::string& name);

  static const std::vector<RouteRow>& Table(Shop shop);
  // The row a pair of names routes to in a shop, or none.
  static const RouteRow* Find(Shop shop, const std::string& nameOne, const std::string& nameTwo);

 private:
  View v_;
};

}  // namespace snack
