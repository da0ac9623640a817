#pragma once

#include <map>
#include <string>
#include <vector>

namespace snack {

// Saved navigation stacks per scene name, so a scene's menu stack survives
// the reloading of that scene. Owned by GameManager for the whole run.
class NavigationManager {
 public:
  using Stack = std::vector<int32_t>;  // GameState values, bottom first
  std::map<std::string, Stack> navigationStacks;

  // Loads the named scene; the state argument is not used.
  void SwitchSceneAndState(class Engine& engine, const std::string& sceneName, int32_t state);
};

}  // namespace snack
