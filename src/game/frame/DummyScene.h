/*
 * A screen whose yes quits the game, whose no pops the menu, and whose back key does neither.
 */
#pragma once

#include "game/frame/BaseMenu.h"

namespace snack {

// The exit confirmation screen.
class DummyScene : public BaseMenu {
 public:
  static void Describe(TypeBuilder<DummyScene>& b);

  Ref<SceneObject> BG;
  Ref<SceneObject> exitDialog;

  void OnYes();
  void OnNo();
  void OnBackBtnPress() override;
};

}  // namespace snack
