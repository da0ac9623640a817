#pragma once

#include "game/frame/GameManager.h"

namespace snack {

// Base of every screen controller. A screen is registered with the menu
// stack under its state; the back key is read by each active screen every
// frame.
class BaseMenu : public Component {
 public:
  static void Describe(TypeBuilder<BaseMenu>& b);

  GameManager::GameState state = GameManager::GameState::MainMenuScene;
  bool isPopup = false;  // shown over the current screen without hiding it

  // If the back key went down in this frame, OnBackBtnPress; if a gamepad's
  // Start, OnStartBtnPress.
  void Update() override;
  // Default: pop the stack, or ask to leave when this is the only screen.
  virtual void OnBackBtnPress();
  // Default: nothing (a shift pauses and resumes).
  virtual void OnStartBtnPress() {}

  virtual void MenuWillAppear() {}
  virtual void MenuDidAppear() {}
  virtual void MenuWillDisappear() {}
  virtual void MenuDidDisappear() {}
};

}  // namespace snack
