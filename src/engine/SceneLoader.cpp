#include "engine/SceneLoader.h"

#include "engine/Engine.h"

namespace snack {

struct SceneLoader::Impl {
  Engine& engine;
};

SceneLoader::SceneLoader(Engine& engine) : impl_(std::make_unique<Impl>(Impl{engine})) {}
SceneLoader::~SceneLoader() = default;

std::filesystem::path SceneLoader::ScenePath(std::string_view name) const {
  return impl_->engine.config().assetsDir / "scenes" / (std::string(name) + ".scene.json");
}
std::filesystem::path SceneLoader::PrefabPath(std::string_view name) const {
  return impl_->engine.config().assetsDir / "scenes" / "prefabs" / (std::string(name) + ".prefab.json");
}
std::vector<SceneObject*> SceneLoader::LoadScene(std::string_view name) {
  throw SceneError(ScenePath(name).string() + ": scene loading is not available yet");
}
SceneObject* SceneLoader::InstantiatePrefab(std::string_view name, SceneObject*) {
  throw SceneError(PrefabPath(name).string() + ": prefab loading is not available yet");
}
void SceneLoader::CheckScene(std::string_view name) {
  throw SceneError(ScenePath(name).string() + ": scene loading is not available yet");
}

}  // namespace snack
