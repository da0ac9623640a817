#pragma once

#include <array>
#include <string>

#include "engine/Engine.h"
#include "game/frame/GameManager.h"
#include "game/shift/ShiftParts.h"
#include "game/shift/ShopRules.h"

namespace snack {

class ChildFinder;
class ShiftController;
class CustomerProperties;
class LevelEnd;
class RecipeBook;

// What differs between the three counter windows (Right, Middle, Left): the
// slot, its occupied flag, the fields and the names of its scheduled calls.
struct CustomerWindow {
  const char* name = nullptr;            // "Right", as customerWindowName holds it
  const char* slotName = nullptr;        // the customer slot object, "CustomerOne" ...
  int opensAtLevel = 1;                  // first level in which customers come here
  const char* arrival = nullptr;         // "AssignCustomerOnRight" ...
  const char* delayedArrival = nullptr;  // the selector's scheduled arrival, or none (Right comes at once)
  float arrivalDelay = 0;
  const char* patience = nullptr;     // "RightCustomerProgressBar" ...
  const char* refill = nullptr;       // "CallRandomCustomerOnRight" ...
  const char* blinkPrefix = nullptr;  // "C_one_" ...
  bool GameManager::*engaged = nullptr;
  Ref<SceneObject> WindowParts::*timer = nullptr;         // the slot's patience bar ("ProgressBar/Bar")
  Ref<SceneObject> WindowParts::*windowRecipe = nullptr;  // the window's recipe bubble
};

// Customers at the three counter windows: arrivals, characters and their eye blinks,
// patience countdowns, leaving and refilling, and the end of the shift once
// everyone has come and gone.
// A part of the shift controller: its operations are registered on the
// controller under the names that scheduled calls and scene controls use.
class CustomerWindows {
 public:
  static constexpr int kWindows = 3;
  static constexpr int kCharacters = 6;
  // Windows by number: 0 Right, 1 Middle, 2 Left.
  static const CustomerWindow& Window(int window);
  // "C_two_EyesBlinkCharacterThree" for window 1, character 2.
  static std::string BlinkName(int window, int character);

  // What the windows work on, and the recipes and the level end they call.
  struct View {
    Component& host;  // its registered methods are the arrivals, countdowns, refills and blinks
    const CustomerRules& rules;
    WindowParts& windowParts;
    ShiftLabels& labels;
    ShiftCounters& counters;
    RecipeBook& recipes;
    LevelEnd& levelEnd;
  };

  explicit CustomerWindows(View view) : v_(view) {}
  static void Register(TypeBuilder<ShiftController>& b);

  void RandomCustomerSelector();
  void CustomerAppearenceAfterInterval();   // Middle window
  void CustomerAppearenceAfterInterval2();  // Left window
  // window: 0 Right, 1 Middle, 2 Left.
  void AssignCustomer(int window);
  void CustomerProgressBar(int window);
  void ResetCustomer(Ref<SceneObject> customer);
  // Fills the window's patience bar again (a cookie, a new customer): the
  // countdown starts over from a full bar.
  void RefillPatience(int window);
  void CallRandomCustomer(int window);
  // character: 0..5 (One..Six).
  void EyesBlink(int window, int character);

  // The children of a customer slot the windows, serving and the level end use.
  struct SlotParts {
    Ref<SceneObject> face;         // "Face", the blinking picture
    Ref<SceneObject> progressBar;  // "ProgressBar", shown while the customer waits
    Ref<SceneObject> bar;          // "ProgressBar/Bar", the patience fill
  };
  // Finds the children of the three slots; the finder notes what is missing.
  void FindChildren(ChildFinder& find);
  // The children of window 0..2's slot; those of the slot an object is, or none.
  const SlotParts& Parts(int window) const { return slots_[static_cast<size_t>(window)]; }
  const SlotParts* PartsOf(const SceneObject* slot) const;

  // The slot of a window, or none when the scene lacks it.
  SceneObject* Slot(int window) const;
  // The character (0..5) whose body a slot shows, or -1.
  int CharacterOn(int window) const;

 private:
  void FillWindow(int window);
  void DelayedArrival(int window);
  int Level() const;
  GameManager& gm() const { return GameManager::Running(v_.host.engine()); }

  View v_;
  std::array<SlotParts, kWindows> slots_;
};

}  // namespace snack
