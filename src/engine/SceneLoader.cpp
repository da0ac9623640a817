/*
 * Turns a scene or prefab name into a file path, has a SceneBuilder make the objects, and wakes
 * them in a separate step. A scene's text is read and parsed again on each load, while prefabs go
 * through one cache shared by all builds of the loader. A std::exception thrown during a build
 * comes out as a SceneError that names the file.
 */
#include "engine/SceneLoader.h"

#include "engine/Engine.h"
#include "engine/scene/PrefabCache.h"
#include "engine/scene/SceneBuilder.h"

namespace snack {

struct SceneLoader::Impl {
  Engine& engine;
  scene::PrefabCache prefabs;

  Json ReadScene(const std::string& file) {
    std::string text;
    if (!scene::ReadTextFile(file, &text)) throw SceneError(file + ": no such scene file (or it cannot be read)");
    try {
      return ParseJson(text);
    } catch (const JsonError& e) {
      throw SceneError(file + ": " + e.what());
    }
  }

  // Builds the scene; `keep` activates it, otherwise it is taken back.
  std::vector<SceneObject*> Build(const std::string& file, bool keep) {
    Json doc = ReadScene(file);
    try {
      scene::SceneBuilder builder(engine, prefabs);
      builder.BuildScene(doc, file);
      // Returns before Activate, so nothing wakes, although component constructors and setters
      // have already run.
      if (!keep) return {};
      return builder.Activate();
    } catch (const SceneError&) {
      // SceneError is itself a std::exception, so without this handler the next one would wrap it
      // and add the file name again.
      throw;
    } catch (const std::exception& e) {
      // A component constructor or setter that throws must not crash a load.
      throw SceneError(file + ": " + e.what());
    }
  }
};

SceneLoader::SceneLoader(Engine& engine)
    : impl_(
          std::make_unique<Impl>(Impl{engine, scene::PrefabCache(engine.config().assetsDir / "scenes" / "prefabs")})) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
SceneLoader::~SceneLoader() = default;

std::filesystem::path SceneLoader::ScenePath(std::string_view name) const {
  return impl_->engine.config().assetsDir / "scenes" / (std::string(name) + ".scene.json");
}

std::filesystem::path SceneLoader::PrefabPath(std::string_view name) const { return impl_->prefabs.PathOf(name); }

std::vector<SceneObject*> SceneLoader::LoadScene(std::string_view name) {
  return impl_->Build(ScenePath(name).string(), true);
}

void SceneLoader::CheckScene(std::string_view name) { impl_->Build(ScenePath(name).string(), false); }

SceneObject* SceneLoader::InstantiatePrefab(std::string_view name, SceneObject* parent) {
  try {
    scene::SceneBuilder builder(impl_->engine, impl_->prefabs);
    builder.BuildPrefab(name, parent);
    return builder.Activate().front();
  } catch (const SceneError&) {
    throw;
  } catch (const std::exception& e) {
    throw SceneError(PrefabPath(name).string() + ": " + e.what());
  }
}

}  // namespace snack
