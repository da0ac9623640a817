#include "game/frame/BaseMenu.h"

#include "game/frame/MenuManager.h"

namespace snack {

void BaseMenu::Describe(TypeBuilder<BaseMenu>& b) {
  b.Base<Component>();
  b.Enum("state", &BaseMenu::state, GameManager::GameStateNames());
  b.Field("isPopup", &BaseMenu::isPopup);
  b.Method("OnBackBtnPress", [](BaseMenu& m) { m.OnBackBtnPress(); });
}

void BaseMenu::Update() {
  if (engine().input.BackPressed()) OnBackBtnPress();
  if (engine().input.Pressed(PadButton::Start)) OnStartBtnPress();
}

void BaseMenu::OnBackBtnPress() {
  MenuManager* menus = MenuManager::Instance(engine());
  if (!menus) return;
  // An empty stack takes the pop branch as well.
  if (menus->navigationStack.size() != 1)
    menus->PopMenu();
  else
    menus->PushMenu(GameManager::GameState::ExitPanel);
}

}  // namespace snack
