#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

namespace snack {

class Engine;
class SceneObject;

// A scene or prefab file that cannot be loaded. The message always names the
// file, and where it applies the object path and the component field:
//   "assets/scenes/Game.scene.json: Game/Root/Shop/FryBurner: ItemProperty.item2: no object at path \"../Tray\""
class SceneError : public std::runtime_error {
 public:
  explicit SceneError(const std::string& what) : std::runtime_error(what) {}
};

// Reads scene files (assets/scenes/<Name>.scene.json) and prefab files
// (assets/scenes/prefabs/<Name>.prefab.json). The format is documented in
// assets/scenes/README.md.
class SceneLoader {
 public:
  explicit SceneLoader(Engine& engine);
  ~SceneLoader();

  // Creates the scene's objects as scene roots, fully wired, then activates
  // them (Awake/OnEnable run in hierarchy order once every reference is
  // resolved). Throws SceneError and leaves nothing behind on failure.
  std::vector<SceneObject*> LoadScene(std::string_view name);
  // Creates one instance of a prefab under `parent` (nullptr: a root); it
  // wakes when `parent` is active. Throws SceneError and leaves nothing behind
  // on failure. Prefab files are read once per loader.
  SceneObject* InstantiatePrefab(std::string_view name, SceneObject* parent);
  // Builds the scene into a throwaway tree that never wakes and takes it back;
  // throws the same SceneError LoadScene would.
  void CheckScene(std::string_view name);

  std::filesystem::path ScenePath(std::string_view name) const;
  std::filesystem::path PrefabPath(std::string_view name) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace snack
