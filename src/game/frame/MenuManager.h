#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/frame/BaseMenu.h"
#include "game/frame/GameManager.h"

namespace snack {

// The navigation stack of screens. Pushing a state hides the screen below
// (unless the new one is a popup) and shows the new one. In Prefabs mode a
// fresh instance of the screen is made on every show and destroyed on every
// hide, so a restaurant's whole shift set-up runs at each show and everything
// it scheduled dies with it.
class MenuManager : public Singleton<MenuManager> {
 public:
  using GameState = GameManager::GameState;
  enum class Mode : int32_t { Prefabs = 0, Objects = 1 };

  static void Describe(TypeBuilder<MenuManager>& b);

  std::vector<Ref<BaseMenu>> menus;  // every screen of this scene
  Mode mode = Mode::Prefabs;
  std::map<GameState, Ref<BaseMenu>> menuTable;
  std::vector<GameState> navigationStack;           // bottom first; back() is the current screen
  std::map<GameState, Ref<BaseMenu>> createdMenus;  // Prefabs mode: the live instance per state

  void Awake() override;
  // Saves the stack for the next menu stack of a scene with this name. It
  // replaces the singleton's own handler, so the menu stack can be found again.
  void OnDestroy() override;

  void PushMenu(GameState g);
  void PopMenu();
  void PopMenuToState(GameState g);
  void ShowMenu(BaseMenu* bm);
  void HideMenu(BaseMenu* bm);
  void ShowMenuAtState(GameState g);
  void HideMenuAtState(GameState g);
  void HideAllMenus();
  BaseMenu* GetMenuForState(GameState g) const;
  GameState NavigationStackPeek() const;
  void PopulateMenuHashTable();
  void InitializeNavigationStack();
  void PurgeNavigationStack();
  void HandleGameStateChanged(GameState) {}
  void InformGameManager(GameState) {}

  // The live screen instance of a state (Prefabs) or its object (Objects).
  BaseMenu* LiveMenu(GameState g) const;

 private:
  void SetPeek(GameState g);

  // The scene this menu stack was made in: its stack is saved under this
  // name, whatever scene is being loaded when it goes.
  std::string sceneName_;
};

}  // namespace snack
