#pragma once

#include <string>

#include "game/frame/BaseMenu.h"
#include "game/frame/GameSettings.h"

namespace snack {

// The first screen of the game scene: menu music, the way to the level
// selection, the store and privacy pages, and the quit confirmation that the
// back key opens.
class MainMenuScene : public BaseMenu {
 public:
  static void Describe(TypeBuilder<MainMenuScene>& b);

  Ref<SceneObject> exitDialog;  // the quit confirmation
  Ref<SceneObject> bg;          // the dimming behind it
  Ref<SceneObject> backButton;
  Ref<SceneObject> yesButton;
  Ref<SceneObject> noButton;

  // A fresh menu asks for the top banner and starts the menu track.
  void Awake() override;

  void Play();
  void MoreFun();
  void privacyopen();
  void OnExitPanel();
  // Quits, with the player's progress written first.
  void OnYes();
  void OnNo();
  // Closes the settings panel when it is open; else opens the quit
  // confirmation. The stack is not touched.
  void OnBackBtnPress() override;
  void OnFinishedTest();

 private:
  void OpenSetting(std::string GameSettings::*address, const char* what);
};

}  // namespace snack
