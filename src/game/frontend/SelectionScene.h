#pragma once

#include "game/frame/BaseMenu.h"

namespace snack {

// The level selection: both shops' level buttons, the burger shop's entry
// revealed once it has opened, and the way into a shift.
class SelectionScene : public BaseMenu {
 public:
  static void Describe(TypeBuilder<SelectionScene>& b);

  Ref<SceneObject> Burger;  // the burger shop's entry: an image with a scale tween

  // A fresh screen reveals the burger entry once the shop is open, slides
  // the level list to its burger place and writes the store out.
  void Awake() override;

  // A donut level button was pressed: remember it and open the donut shop.
  void GoAhead(Ref<SceneObject> caller);
  // The same for a burger level button and the burger shop.
  void GoAheadPartTwo(Ref<SceneObject> caller);
  // Back to the main menu, unwinding everything above it.
  void OnBackBtnPress() override;
  void Delay() {}

 private:
  void RevealBurger();
};

}  // namespace snack
