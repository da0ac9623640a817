/*
 * Keeps three structures in step: a table from state to registered screen, the stack of open
 * states, and the map of instances made from the screens. Each push or pop changes the stack,
 * copies the new top to the GameManager, and then shows or hides through ShowMenu and HideMenu,
 * where the two modes part ways. The stack holds states and not pointers, so it can be handed to
 * the GameManager when this object goes and picked up by the next one in a scene of the same name.
 * Awake must run before the rest, since each look-up goes through the table it fills.
 */
#include "game/frame/MenuManager.h"

namespace snack {

void MenuManager::Describe(TypeBuilder<MenuManager>& b) {
  b.Base<Component>();
  b.Field("menus", &MenuManager::menus);
  b.Enum("mode", &MenuManager::mode, {{"Prefabs", Mode::Prefabs}, {"Objects", Mode::Objects}});
  // The bound methods that take a state go through a lambda, because callers by name pass a plain
  // int and the enum needs a cast.
  b.Method("PushMenu", [](MenuManager& m, int s) { m.PushMenu(static_cast<GameState>(s)); });
  b.Method("PopMenu", &MenuManager::PopMenu);
  b.Method("PopMenuToState", [](MenuManager& m, int s) { m.PopMenuToState(static_cast<GameState>(s)); });
  b.Method("HideAllMenus", &MenuManager::HideAllMenus);
}

// The order matters: the scene name is the key of the saved stack, and the table must be filled
// before anything is hidden or shown. A restored stack wins over the initial state, and just its
// top screen is shown.
void MenuManager::Awake() {
  sceneName_ = engine().ActiveSceneName();
  PopulateMenuHashTable();
  InitializeNavigationStack();
  HideAllMenus();
  if (!navigationStack.empty()) {
    ShowMenu(GetMenuForState(navigationStack.back()));
  } else if (GameManager* gm = GameManager::Instance(engine())) {
    PushMenu(gm->initialState);
  }
}

void MenuManager::OnDestroy() {
  // Existing is used because Instance could create a new GameManager during teardown.
  GameManager* gm = GameManager::Existing(engine());
  if (!gm) return;
  NavigationManager::Stack saved;
  for (GameState s : navigationStack) saved.push_back(static_cast<int32_t>(s));
  gm->navigationManager->navigationStacks[sceneName_] = saved;
}

void MenuManager::SetPeek(GameState g) {
  if (GameManager* gm = GameManager::Instance(engine())) gm->Stack_Peek = g;
}

void MenuManager::PopulateMenuHashTable() {
  menuTable.clear();
  createdMenus.clear();
  for (const auto& m : menus) {
    BaseMenu* bm = m.get();
    if (!bm) continue;
    // The first screen registered for a state wins; a later one is logged and left as it was,
    // neither in the table nor hidden.
    if (menuTable.count(bm->state)) {
      engine().log.Error("MenuManager: two screens are registered for state " + GameManager::GameStateName(bm->state) +
                         " (" + bm->Owner().Path() + ")");
      continue;
    }
    menuTable[bm->state] = bm;
    bm->Owner().SetActive(false);
  }
}

void MenuManager::InitializeNavigationStack() {
  navigationStack.clear();
  GameManager* gm = GameManager::Instance(engine());
  if (!gm) return;
  auto& saved = gm->navigationManager->navigationStacks;
  auto it = saved.find(sceneName_);
  if (it == saved.end()) return;
  for (int32_t s : it->second) navigationStack.push_back(static_cast<GameState>(s));
  // A saved stack is used once. Erasing it also lets PurgeNavigationStack clear the running stack,
  // which it refuses to do while a saved one exists.
  saved.erase(it);
}

void MenuManager::PurgeNavigationStack() {
  GameManager* gm = GameManager::Instance(engine());
  if (gm && gm->navigationManager->navigationStacks.count(sceneName_)) return;
  navigationStack.clear();
}

void MenuManager::PushMenu(GameState g) {
  BaseMenu* next = GetMenuForState(g);
  if (!next) {
    engine().log.Error("MenuManager: no screen for state " + GameManager::GameStateName(g));
    return;
  }
  // The old top is hidden before the new screen is shown. If g is already on top, the reverse
  // order would hide the screen just shown.
  if (!next->isPopup && !navigationStack.empty()) HideMenu(GetMenuForState(navigationStack.back()));
  navigationStack.push_back(g);
  // The peek is set before ShowMenu, so code that runs as the screen appears already reads the new
  // state.
  SetPeek(g);
  ShowMenu(next);
}

void MenuManager::PopMenu() {
  if (!navigationStack.empty()) {
    HideMenu(GetMenuForState(navigationStack.back()));
    navigationStack.pop_back();
  }
  if (navigationStack.empty()) {
    engine().log.Error("MenuManager: popped the last screen; nothing left to show");
    return;
  }
  GameState top = navigationStack.back();
  SetPeek(top);
  // After a popup closes, the screen below was never hidden, so in Prefabs mode its live instance
  // is found and kept. After an ordinary screen closes, a new copy is made.
  ShowMenu(GetMenuForState(top));
}

void MenuManager::PopMenuToState(GameState g) {
  if (!navigationStack.empty()) HideMenu(GetMenuForState(navigationStack.back()));
  // Each state is hidden as it reaches the top, the target included. With 1, 2, 3 on the stack and
  // g = 1, this hides 3, 2 and 1, stops at 1 and shows it again, as a new copy in Prefabs mode. If
  // g is not found, the stack ends up empty and nothing is shown.
  while (!navigationStack.empty() && navigationStack.back() != g) {
    navigationStack.pop_back();
    if (!navigationStack.empty()) HideMenu(GetMenuForState(navigationStack.back()));
  }
  if (navigationStack.empty()) {
    engine().log.Error("MenuManager: state " + GameManager::GameStateName(g) + " is not on the stack");
    return;
  }
  SetPeek(g);
  ShowMenu(GetMenuForState(g));
}

void MenuManager::ShowMenu(BaseMenu* bm) {
  if (!bm) return;
  if (mode == Mode::Objects) {
    bm->Owner().SetActive(true);
    return;
  }
  if (mode != Mode::Prefabs) return;
  auto it = createdMenus.find(bm->state);
  if (it != createdMenus.end() && it->second) {
    it->second->Owner().SetActive(true);
    return;
  }
  SceneObject* root = engine().FindWithTag("Root");
  if (!root)
    engine().log.Error("MenuManager: no active object is tagged \"Root\"; the screen " + bm->Owner().name +
                       " is shown as a scene root");
  SceneObject* copy = engine().Instantiate(bm->Owner(), root);
  copy->localScale = {1, 1, 1};
  // The copy's screen controller is the component in the same place as the
  // template's.
  BaseMenu* instance = nullptr;
  const auto& src = bm->Owner().Components();
  const auto& dst = copy->Components();
  for (size_t i = 0; i < src.size() && i < dst.size(); ++i)
    if (src[i].get() == bm) instance = static_cast<BaseMenu*>(dst[i].get());
  // Recorded before the copy is activated, so LiveMenu can already find it during activation.
  createdMenus[bm->state] = instance;
  copy->SetActive(true);
}

void MenuManager::HideMenu(BaseMenu* bm) {
  if (!bm) return;
  if (mode == Mode::Objects) {
    bm->Owner().SetActive(false);
    return;
  }
  if (mode != Mode::Prefabs) return;
  auto it = createdMenus.find(bm->state);
  if (it == createdMenus.end()) return;
  // The reference is copied out because erase invalidates the iterator. With the entry gone first,
  // LiveMenu no longer returns a screen that is being torn down.
  Ref<BaseMenu> live = it->second;
  createdMenus.erase(it);
  if (!live) return;
  live->Owner().SetActive(false);
  engine().Destroy(&live->Owner());
}

void MenuManager::ShowMenuAtState(GameState g) { ShowMenu(GetMenuForState(g)); }
void MenuManager::HideMenuAtState(GameState g) { HideMenu(GetMenuForState(g)); }

void MenuManager::HideAllMenus() {
  // Walking menuTable is safe while HideMenu erases from createdMenus. The navigation stack is
  // left alone.
  for (auto& [state, bm] : menuTable) HideMenu(bm.get());
}

BaseMenu* MenuManager::GetMenuForState(GameState g) const {
  auto it = menuTable.find(g);
  return it == menuTable.end() ? nullptr : it->second.get();
}

MenuManager::GameState MenuManager::NavigationStackPeek() const {
  return navigationStack.empty() ? GameState::MainMenuScene : navigationStack.back();
}

BaseMenu* MenuManager::LiveMenu(GameState g) const {
  if (mode == Mode::Objects) {
    BaseMenu* bm = GetMenuForState(g);
    return bm && bm->Owner().ActiveInHierarchy() ? bm : nullptr;
  }
  auto it = createdMenus.find(g);
  return it == createdMenus.end() ? nullptr : it->second.get();
}

}  // namespace snack
