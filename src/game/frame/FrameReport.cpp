#include "engine/Engine.h"
#include "game/GameDriver.h"
#include "game/frame/MenuManager.h"

namespace snack {

void ReportFrameState(Engine& engine, Json& state) {
  // A report only looks: it never makes a menu stack where there is none.
  MenuManager* menus = MenuManager::Existing(engine);
  if (!menus) menus = engine.FindObjectOfType<MenuManager>(true);
  Json stack = Json::MakeArray();
  if (menus)
    for (GameManager::GameState s : menus->navigationStack) stack.Push(GameManager::GameStateName(s));
  state.Set("stack", stack);
  if (menus && !menus->navigationStack.empty())
    state.Set("screen", GameManager::GameStateName(menus->navigationStack.back()));
  else
    state.Set("screen", Json());
}

}  // namespace snack
