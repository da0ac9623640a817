#pragma once

#include <string>

#include "engine/Engine.h"

namespace snack {

class ShiftController;
class AdsManagerWrapper;
class LevelButton;

// Setting a shift up when its screen starts, the tutorial and briefing
// panels, the start of play, pause and resume, going home from pause and the
// back key.
// A part of the shift controller: its operations are registered on the
// controller under the names that scheduled calls and scene controls use.
class ShiftSetUp {
 public:
  explicit ShiftSetUp(ShiftController& shift) : shift_(shift) {}
  static void Register(TypeBuilder<ShiftController>& b);

  void SetUp();
  void LevelWiseResetValues();
  void Tutorial();
  void TutorialPlay();
  void Briefing();
  void OnPlay();
  void OnPause();
  void OnResume();
  void OnHomefromPause();
  void OnBackBtnPress();
  // The shift screen is going away (pass, fail, home, quit).
  void OnScreenGone();

  // The level button's component of this shop on GameManager.selectedLevel, or none.
  LevelButton* SelectedLevelButton() const;

 private:
  void ShowBackTrays();
  void PricePictures();
  void ReadLevel();
  void RaiseTargetOnFirstPlay();
  void FillPausePanel();
  void AnnounceUnlocks();
  void StartFryLoop();
  AdsManagerWrapper* ads() const;
  void SetTimeScale(float s);

  ShiftController& shift_;
};

}  // namespace snack
