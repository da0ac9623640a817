#pragma once

#include <string>
#include <string_view>

#include "engine/Json.h"
#include "engine/TypeRegistry.h"
#include "engine/Value.h"
#include "engine/scene/FileScope.h"

namespace snack {

class Engine;
class SceneObject;

namespace scene {

// Where a field value is written: the object holding the component, the
// file whose paths the value uses, and how messages name the field.
struct ValueSite {
  const FileScope* scope = nullptr;
  SceneObject* holder = nullptr;
  std::string field;  // "Image.color", "Image#1.color"
};

// Turns the JSON text of a field into the value the field stores, checking
// kinds, ranges, names of enums, sprites and clips, listener methods, and
// resolving paths. Problems throw SceneError naming file, object and field.
class ValueReader {
 public:
  explicit ValueReader(const Engine& engine) : engine_(engine) {}

  // Component references come back holding the object the path leads to;
  // PickComponents swaps in the component once every component exists.
  Value Read(const FieldInfo& field, const Json& j, const ValueSite& site) const;
  // Picks the components that component-reference fields want, and checks
  // that listener targets carry the component they call.
  Value PickComponents(const FieldInfo& field, Value v, const ValueSite& site) const;

  // The object `path` leads to from `holder`, or nullptr with the reason.
  static SceneObject* Resolve(std::string_view path, SceneObject& holder, const FileScope& scope, std::string* why);
  [[noreturn]] static void Fail(const ValueSite& site, const std::string& at, const std::string& problem);

 private:
  Value ReadKind(FieldKind kind, const FieldInfo& f, const Json& j, const ValueSite& site, const std::string& at) const;
  Ref<SceneObject> ReadPath(const Json& j, const ValueSite& site, const std::string& at) const;
  int32_t ReadEnum(const FieldInfo& f, const Json& j, const ValueSite& site, const std::string& at) const;
  Listeners ReadListeners(const Json& j, const ValueSite& site, const std::string& at) const;
  Arg ReadArg(const MethodInfo& m, const std::string& owner, const Json* j, const ValueSite& site,
              const std::string& at) const;
  Value PickComponent(const FieldInfo& f, const Value& v, const ValueSite& site, const std::string& at) const;

  const Engine& engine_;
};

// Shared number checks, also used for object positions and scales.
bool ReadInt32(const Json& j, int32_t* out, std::string* why);
bool ReadFloat(const Json& j, float* out, std::string* why);

}  // namespace scene
}  // namespace snack
