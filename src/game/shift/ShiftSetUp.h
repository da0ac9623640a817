#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/frame/GameManager.h"
#include "game/kitchen/KitchenParts.h"
#include "game/market/MarketParts.h"
#include "game/shift/ShiftParts.h"

namespace snack {

class ChildFinder;
class ShiftController;
class AdsManagerWrapper;
class CustomerWindows;
class Kitchen;
class LevelButton;
class Market;
class RecipeBook;
struct ShopRules;

// Setting a shift up when its screen starts, the tutorial and briefing
// panels, the start of play, pause and resume, going home from pause and the
// back key.
// A part of the shift controller: its operations are registered on the
// controller under the names that scheduled calls and scene controls use.
class ShiftSetUp {
 public:
  // What the set-up works on: it puts every part of the shift in its
  // starting state, so it sees most of them.
  struct View {
    Component& host;  // the shift controller
    const ShopRules& rules;
    ShiftPanels& panels;
    ShiftLabels& labels;
    ShiftCounters& counters;
    ProgressParts& progress;
    RecipeParts& recipeParts;
    WindowParts& windowParts;
    UpgradeablePieces& pieces;
    KitchenPlaces& places;
    MachineParts& machineParts;
    MarketPanels& marketPanels;
    CustomerWindows& windows;
    RecipeBook& recipes;
    Kitchen& kitchen;
    Market& market;
  };

  explicit ShiftSetUp(View view) : v_(view) {}
  static void Register(TypeBuilder<ShiftController>& b);

  void SetUp();
  // Finds the panel labels, the fryer's flames and the unlock celebrations;
  // the finder notes what is missing.
  void FindChildren(ChildFinder& find);
  void LevelWiseResetValues();
  void Tutorial();
  void TutorialPlay();
  void Briefing();
  void OnPlay();
  void OnPause();
  void OnResume();
  void OnHomefromPause();
  void OnBackBtnPress();
  // A gamepad's Start: pauses a shift in play, resumes a paused one.
  void OnStartBtnPress();
  // The shift screen is going away (pass, fail, home, quit).
  void OnScreenGone();

 private:
  // The level button's component of this shop on GameManager.selectedLevel, or none.
  LevelButton* SelectedLevelButton() const;
  void ShowBackTrays();
  void PricePictures();
  void ReadLevel();
  void RaiseTargetOnFirstPlay();
  void FillPausePanel();
  void AnnounceUnlocks();
  void StartFryLoop();
  AdsManagerWrapper* ads() const;
  void SetTimeScale(float s);
  GameManager& gm() const { return GameManager::Running(v_.host.engine()); }

  View v_;
  Ref<Text> pauseLevel_;          // pauseDialog's "LevelNumber"
  Ref<Text> pauseTarget_;         // pauseDialog's "TargetCoins"
  Ref<Text> pauseGoalTotal_;      // pauseDialog's "GoalCoins/TotalCoins"
  Ref<Text> pauseGoalEarned_;     // pauseDialog's "GoalCoins/EarnedCoins"
  Ref<Text> briefingLevel_;       // briefing's "LevelNumber"
  Ref<SceneObject> smallFlames_;  // the fryer's "SmallBurnerParticles"
  // Each unlockable topping's "Celeberation", by the rows of rules.menu.unlocks.
  std::vector<Ref<SceneObject>> unlockCelebrations_;
};

}  // namespace snack
