#include "engine/TypeRegistry.h"

#include "engine/Component.h"

namespace snack {

const char* FieldKindName(FieldKind k) {
  switch (k) {
    case FieldKind::Int:
      return "int";
    case FieldKind::Float:
      return "float";
    case FieldKind::Bool:
      return "bool";
    case FieldKind::String:
      return "string";
    case FieldKind::Color:
      return "colour";
    case FieldKind::Vec2:
      return "vector2";
    case FieldKind::Vec3:
      return "vector3";
    case FieldKind::Enum:
      return "enum";
    case FieldKind::Object:
      return "object reference";
    case FieldKind::Component:
      return "component reference";
    case FieldKind::Sprite:
      return "sprite";
    case FieldKind::Clip:
      return "audio clip";
    case FieldKind::Listeners:
      return "listeners";
    case FieldKind::Array:
      return "array";
  }
  return "?";
}

const char* ArgKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None:
      return "none";
    case ArgKind::Object:
      return "object";
    case ArgKind::Int:
      return "int";
    case ArgKind::Float:
      return "float";
    case ArgKind::Bool:
      return "bool";
    case ArgKind::String:
      return "string";
  }
  return "?";
}

// Where two names share a number, the first one listed wins.
std::string FieldInfo::EnumName(int32_t v) const {
  for (const auto& [n, x] : enumValues)
    if (x == v) return n;
  return {};
}

// Leaves *out as it was when the name is unknown; `out` must not be null.
bool FieldInfo::EnumValue(std::string_view n, int32_t* out) const {
  for (const auto& [name, x] : enumValues) {
    if (name == n) {
      *out = x;
      return true;
    }
  }
  return false;
}

// Compares addresses, not names, so both infos must come from the same registry. A type counts as
// being itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    auto it = t->fieldIndex_.find(std::string(name));
    if (it != t->fieldIndex_.end()) return it->second;
  }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
  // The flattened index holds inherited methods too once the type is complete.
  auto it = methodIndex_.find(std::string(name));
  if (it != methodIndex_.end()) return it->second;
  // Needed while Describe is still running: Index() has not merged the base's methods yet, and
  // AddMethod relies on this walk to find clashes with inherited names.
  for (const TypeInfo* t = base; t; t = t->base) {
    auto jt = t->methodIndex_.find(std::string(name));
    if (jt != t->methodIndex_.end()) return jt->second;
  }
  return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const FieldInfo*> out;
  if (base) out = base->AllFields();
  for (const auto& f : fields) out.push_back(&f);
  return out;
}

std::vector<const MethodInfo*> TypeInfo::AllMethods() const {
  std::vector<const MethodInfo*> out;
  if (base) out = base->AllMethods();
  for (const auto& m : methods) out.push_back(&m);
  return out;
}

// try_emplace keeps an entry that is already there, so walking from the nearest base outwards lets
// the closest method win.
void TypeInfo::Index() {
  for (const TypeInfo* t = base; t; t = t->base)
    for (const auto& m : t->methods) methodIndex_.try_emplace(m.name, &m);
}

// Both checks come before the first change, so a rejected duplicate leaves the registry as it was.
TypeInfo& TypeRegistry::Add(const std::string& name, std::type_index t) {
  if (byName_.count(name)) throw RegistryError("component type \"" + name + "\" is registered twice");
  if (byType_.count(t)) throw RegistryError("component type \"" + name + "\" is already registered under another name");
  types_.emplace_back();
  TypeInfo& info = types_.back();
  info.name = name;
  info.cppType = t;
  byName_[name] = &info;
  byType_[t] = &info;
  return info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::Get(std::string_view name) const {
  const TypeInfo* t = Find(name);
  if (!t) throw RegistryError("unknown component type \"" + std::string(name) + "\"");
  return *t;
}

const TypeInfo* TypeRegistry::Of(std::type_index t) const {
  auto it = byType_.find(t);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (const auto& t : types_) out.push_back(&t);
  return out;
}

std::string TypeRegistry::ComponentTypeName(const FieldInfo& f) const {
  // A target type that is not registered yields the implementation's type_info name, which may be
  // mangled, instead of an error.
  const TypeInfo* t = Of(f.componentType);
  return t ? t->name : std::string(f.componentType.name());
}

}  // namespace snack
