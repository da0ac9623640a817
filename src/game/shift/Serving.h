#pragma once

#include <array>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "game/frame/GameManager.h"
#include "game/kitchen/Counter.h"
#include "game/shift/ShiftParts.h"

namespace snack {

class ChildFinder;
class ShiftController;
class CustomerProperties;
class CustomerWindows;
class Kitchen;
struct ShopRules;

// Serving a kitchen item to a customer: matching it against the recipe,
// ticking places off, paying price and tip, filling the level bar and its
// stars, and the cookie that refills patience. It is the Counter the kitchen
// offers its items at.
// A part of the shift controller: its operations are registered on the
// controller under the names that scheduled calls and scene controls use.
class Serving : public Counter {
 public:
  // The level bar's fills that light the first, second and third star.
  static constexpr double kStarFills[3] = {0.3, 0.6, 0.9};
  // The window-recipe object of a finished place is hidden this long after
  // the serve, and once more when a multi-item recipe is paid.
  static constexpr float kTurnOffSeconds = 0.1f;
  static constexpr float kPaidTurnOffSeconds = 1.7f;

  // Tips and patience points count in whole coins and points: the nearest
  // one, halves to the even one (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
  static int32_t RoundHalfToEven(float tip);

  // What serving works on, and the windows and the kitchen it calls.
  struct View {
    Component& host;  // its registered methods are the TurnOffRecipe calls it schedules
    const ShopRules& rules;
    RecipeParts& recipeParts;
    WindowParts& windowParts;
    ShiftLabels& labels;
    ProgressParts& progress;
    bool& handled;  // the tap was consumed
    CustomerWindows& windows;
    Kitchen& kitchen;  // its machines restart after a serve
  };

  explicit Serving(View view) : v_(view) {}
  static void Register(TypeBuilder<ShiftController>& b);
  // Finds the windows' recipe-bubble ticks; the finder notes what is missing.
  void FindChildren(ChildFinder& find);

  // itemOne: the tapped kitchen item (a MyRecipe carries its food code);
  // itemTwo: a window-recipe object (its CustomerRecipe names the customer).
  // Accepting sets the handled flag; an item that fits no open place changes
  // nothing at all.
  void MatchTheRecipe(Ref<SceneObject> itemOne, Ref<SceneObject> itemTwo) override;
  // A two- or three-item recipe is complete: pays the customer with the tip
  // of its patience bar and sends it away.
  void ResetterMultipleRecipes(Ref<SceneObject> itemTwo, Ref<SceneObject> temp, float tipCalc);
  // Pays price and tip of the customer slot `temp` whose patience fill is
  // `tip` (0..1), fills the level bar and lights the stars it reaches.
  void IncreaseProgressBar_SetStars(Ref<SceneObject> temp, float tip);
  // A cookie on a window refills that customer's patience bar.
  void IncreaseTimeWithCookie(Ref<SceneObject> recipe) override;
  // customerOrder's list of the waiting customers, oldest first.
  std::vector<int32_t> WaitingCustomers() const override;

 private:
  void MatchOneItem(const std::string& code, SceneObject& itemOne, SceneObject& itemTwo, SceneObject& slot,
                    CustomerProperties& props);
  void MatchMultiItem(int recipeSize, const std::string& code, SceneObject& itemOne, SceneObject& itemTwo,
                      SceneObject& slot, CustomerProperties& props);
  // The window (0 Right, 1 Middle, 2 Left) whose slot has this name, or -1.
  static int WindowOfSlot(const SceneObject& slot);
  // Stops the patience countdown of a window and returns its bar's fill.
  float StopPatience(int window);
  // The walk-out: the slot's second position tween from its start.
  static void WalkOut(SceneObject& slot);
  // One of the two reaction pictures (child 3 or 4) of a slot pops up.
  void React(SceneObject* slot);
  void PlayRecipeComplete();
  void ClearWindowTick(SceneObject& itemTwo);
  GameManager& gm() const { return GameManager::Running(v_.host.engine()); }

  View v_;
  // Each window's recipe bubble and the tick it shows while selected.
  std::array<std::pair<Ref<SceneObject>, Ref<SceneObject>>, 3> windowTicks_;
};

}  // namespace snack
