/*
 * Switches scenes by handing the scene name straight to the engine.
 */
#include "game/frame/NavigationManager.h"

#include "engine/Engine.h"

namespace snack {

void NavigationManager::SwitchSceneAndState(Engine& engine, const std::string& sceneName, int32_t) {
  engine.LoadScene(sceneName);
}

}  // namespace snack
