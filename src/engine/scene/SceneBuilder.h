#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Json.h"
#include "engine/Value.h"
#include "engine/scene/FileScope.h"
#include "engine/scene/ValueReader.h"

namespace snack {

class Component;
class Engine;
class SceneObject;
struct FieldInfo;

namespace scene {

class PrefabCache;

// Builds one scene file or one prefab instance into the engine. The tree is
// made with its top objects inactive, so nothing wakes while it is built;
// field values are written in file order (a prefab's own values, then the
// overrides of the instance site) once every path of every file resolves.
// Activate then gives the top objects their active flags. A builder that is
// never activated takes everything it made back when it goes away, which is
// how failures and checks leave nothing behind.
class SceneBuilder {
 public:
  SceneBuilder(Engine& engine, PrefabCache& prefabs);
  ~SceneBuilder();
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  // Throw SceneError on any problem.
  void BuildScene(const Json& doc, const std::string& file);
  void BuildPrefab(std::string_view name, SceneObject* parent);

  // Wakes what was built (Awake/OnEnable in hierarchy order) and keeps it.
  std::vector<SceneObject*> Activate();

 private:
  struct Assignment {
    Component* component;
    const FieldInfo* field;
    const Json* json;
    ValueSite site;
    Value value;
    bool read = false;
  };

  SceneObject* Create(const Json& j, SceneObject* parent, FileScope& scope, const std::string& where);
  void Fill(SceneObject& obj, const Json& j, FileScope& scope);
  void FillInstance(SceneObject& obj, const Json& j, const std::string& prefab, FileScope& scope);
  void ApplyBody(SceneObject& obj, const Json& j, FileScope& scope);
  void AddComponents(SceneObject& obj, const Json& list, FileScope& scope);
  void ApplyOverrides(SceneObject& obj, const Json& set, FileScope& scope);
  void SetProperty(SceneObject& obj, std::string_view prop, const Json& v, FileScope& scope, const std::string& label);
  void SetActiveFlag(SceneObject& obj, bool active);

  SceneObject* NewObject(const std::string& name, SceneObject* parent, bool top);
  FileScope& OpenScope(std::string file, std::string sites, SceneObject* root);
  void CloseScope(FileScope& scope);
  void WriteFields();
  // Asks every component built whether the scene has what it looks up.
  void CheckBuilt();

  // The root OBJECT of a prefab file, checked. `site` is the file placing the
  // instance (nullptr for one made at run time), `sites` names the instance.
  const Json& PrefabRoot(const std::string& name, const FileScope* site, const std::string& sitePath,
                         const std::string& sites);
  // The site's name wins; otherwise the prefab root's, through prefabs whose
  // root is itself an instance.
  std::string DefaultInstanceName(const std::string& prefab);
  std::string ValidName(const Json& j, const FileScope& scope, const std::string& where, const std::string& label);

  Engine& engine_;
  PrefabCache& prefabs_;
  ValueReader reader_;
  std::deque<FileScope> scopes_;
  std::vector<Assignment> assignments_;
  std::vector<std::pair<Component*, const FileScope*>> built_;  // components made, with the file placing each
  std::vector<std::pair<SceneObject*, bool>> top_;              // top objects and the active flag they get
  std::vector<std::string> prefabStack_;                        // prefabs being built, outermost first
  bool kept_ = false;
};

}  // namespace scene
}  // namespace snack
