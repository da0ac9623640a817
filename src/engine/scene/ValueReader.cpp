#include "engine/scene/ValueReader.h"

#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "engine/scene/Messages.h"

namespace snack::scene {

namespace {

std::string Expected(const std::string& what, const Json& got) { return "expected " + what + ", got " + JsonText(got); }

// Returns -1 for a character that is not a hex digit, which ParseHexColor tests before it combines
// two digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes pairs after the "#". "#ff8000" gives 255/255 = 1, then 128/255, about 0.502, then 0; the
// loop stops at i = 6 because 7 < 7 fails, so alpha stays 1. With nine characters that step runs
// and fills alpha. On failure `out` is left alone.
bool ParseHexColor(const std::string& s, Color* out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    int hi = HexDigit(s[i + 1]);
    int lo = HexDigit(s[i + 2]);
    if (hi < 0 || lo < 0) return false;
    ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  *out = Color(ch[0], ch[1], ch[2], ch[3]);
  return true;
}

// "[i]", the place of an element in an error message. Written by appending:
// GCC 12 warns (-Wrestrict, wrongly) on "[" + std::to_string(i) at -O3.
std::string Index(size_t i) {
  std::string at = "[";
  at += std::to_string(i);
  at += ']';
  return at;
}

const char* const kColorForms = "a colour ([r, g, b], [r, g, b, a] with channels 0..1, \"#rrggbb\" or \"#rrggbbaa\")";

}  // namespace

// Writes `out` on success and `why` on failure, leaving the other untouched, so the caller can add
// the place to the message. ReadFloat works the same way.
bool ReadInt32(const Json& j, int32_t* out, std::string* why) {
  if (!j.IsNumber()) {
    *why = Expected("an int", j);
    return false;
  }
  double d = j.AsNumber();
  if (!j.IsInteger()) {
    *why = std::isfinite(d) ? "expected an int, got the fractional number " + j.Dump() : "number out of range";
    return false;
  }
  // Compared as a double before the cast, because converting an out-of-range double to int32_t is
  // undefined. Both limits are exact in a double: 2147483647 passes and 2147483648 does not.
  if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max()) {
    *why = "int " + j.Dump() + " is out of range (" + std::to_string(std::numeric_limits<int32_t>::min()) + ".." +
           std::to_string(std::numeric_limits<int32_t>::max()) + ")";
    return false;
  }
  *out = static_cast<int32_t>(d);
  return true;
}

bool ReadFloat(const Json& j, float* out, std::string* why) {
  if (!j.IsNumber()) {
    *why = Expected("a number", j);
    return false;
  }
  double d = j.AsNumber();
  // Tested before narrowing, so 1e39 is an error and does not end up as infinity. Mere loss of
  // precision is accepted.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
    *why = "number " + j.Dump() + " is out of range for a float";
    return false;
  }
  *out = static_cast<float>(d);
  return true;
}

// Throws in every case, and callers rely on that by using their values right after a check. `at`
// extends the field name: "Mover.stops" with "[2]" is reported as "Mover.stops[2]".
void ValueReader::Fail(const ValueSite& site, const std::string& at, const std::string& problem) {
  throw SceneError(site.scope->Message(site.holder->Path(), site.field + at, problem));
}

// Walks from one of three starting points: the holder for a relative path, the prefab's root for a
// leading slash in a prefab, or a named root object for a leading slash in a scene. Returns null
// and fills `why` on failure, since the field being read is known only to the caller.
SceneObject* ValueReader::Resolve(std::string_view path, SceneObject& holder, const FileScope& scope,
                                  std::string* why) {
  if (path.empty()) {
    *why = "empty path (\".\" is the object itself, null is none)";
    return nullptr;
  }
  SceneObject* node = &holder;
  std::string_view rest = path;
  if (rest.front() == '/') {
    rest.remove_prefix(1);
    // In a prefab the slash stands for the root itself, whose name is not part of the path.
    // "/Door" is its child Door, and "/" alone is the root.
    if (scope.root) {
      node = scope.root;
    } else {
      // In a scene file the first step names one of the file's roots.
      std::string_view head = rest.substr(0, rest.find('/'));
      if (head.empty()) {
        *why = "an absolute path in a scene starts with a root object's name (\"/Game/Shop\")";
        return nullptr;
      }
      node = nullptr;
      for (SceneObject* r : scope.roots) {
        if (r->name == head) {
          node = r;
          break;
        }
      }
      if (!node) {
        *why = "the scene has no root object " + Quoted(head);
        return nullptr;
      }
      // "/Game/Shop" leaves "Shop" for the walk. With "/Game" the head is as long as the rest, so
      // nothing is left and the root object is the result.
      rest = head.size() < rest.size() ? rest.substr(head.size() + 1) : std::string_view();
    }
  }
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    // A slash at the end leaves an empty rest and ends the loop, so "A/" means "A". In "A//B" the
    // second step is empty and is refused.
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part.empty()) {
      *why = "the path has an empty step";
      return nullptr;
    }
    if (part == ".") continue;
    if (part == "..") {
      // Tested before the parent, because an instance root can have a parent in the placing file,
      // which the prefab's own paths must not reach. In a scene scope.root is null and does not
      // match.
      if (node == scope.root) {
        *why = "\"..\" leads above the prefab's root";
        return nullptr;
      }
      if (!node->Parent()) {
        *why = "\"..\" leads above the scene root " + node->name;
        return nullptr;
      }
      node = node->Parent();
      continue;
    }
    // Among children of the same name the first one is taken.
    SceneObject* next = nullptr;
    for (const auto& c : node->Children()) {
      if (c->name == part) {
        next = c.get();
        break;
      }
    }
    if (!next) {
      *why = node->Path() + " has no child " + Quoted(part);
      return nullptr;
    }
    node = next;
  }
  return node;
}

Value ValueReader::Read(const FieldInfo& field, const Json& j, const ValueSite& site) const {
  return ReadKind(field.kind, field, j, site, "");
}

// A null gives an empty reference and is no error. A path that leads nowhere is one.
Ref<SceneObject> ValueReader::ReadPath(const Json& j, const ValueSite& site, const std::string& at) const {
  if (j.IsNull()) return Ref<SceneObject>();
  if (!j.IsString()) Fail(site, at, Expected("a path to an object (or null)", j));
  std::string why;
  SceneObject* o = Resolve(j.AsString(), *site.holder, *site.scope, &why);
  if (!o) Fail(site, at, "no object at path " + Quoted(j.AsString()) + ": " + why);
  return Ref<SceneObject>(o);
}

Value ValueReader::ReadKind(FieldKind kind, const FieldInfo& f, const Json& j, const ValueSite& site,
                            const std::string& at) const {
  std::string why;
  switch (kind) {
    case FieldKind::Int: {
      int32_t v = 0;
      if (!ReadInt32(j, &v, &why)) Fail(site, at, why);
      return Value(v);
    }
    case FieldKind::Float: {
      float v = 0;
      if (!ReadFloat(j, &v, &why)) Fail(site, at, why);
      return Value(v);
    }
    case FieldKind::Bool:
      if (!j.IsBool()) Fail(site, at, Expected("a bool", j));
      return Value(j.AsBool());
    case FieldKind::String:
      if (!j.IsString()) Fail(site, at, Expected("a string", j));
      return Value(j.AsString());
    case FieldKind::Color: {
      Color c;
      if (j.IsString()) {
        if (!ParseHexColor(j.AsString(), &c)) Fail(site, at, Expected(kColorForms, j));
        return Value(c);
      }
      if (!j.IsArray() || j.AsArray().size() < 3 || j.AsArray().size() > 4) Fail(site, at, Expected(kColorForms, j));
      float ch[4] = {1, 1, 1, 1};
      for (size_t i = 0; i < j.AsArray().size(); ++i) {
        const Json& e = j.AsArray()[i];
        if (!ReadFloat(e, &ch[i], &why)) Fail(site, at, "colour channel " + std::to_string(i) + ": " + why);
        if (ch[i] < 0 || ch[i] > 1)
          Fail(site, at, "colour channel " + std::to_string(i) + " is " + e.Dump() + ", outside 0..1");
      }
      return Value(Color(ch[0], ch[1], ch[2], ch[3]));
    }
    case FieldKind::Vec2:
    case FieldKind::Vec3: {
      size_t most = kind == FieldKind::Vec2 ? 2 : 3;
      std::string forms = kind == FieldKind::Vec2 ? "a vector [x, y]" : "a vector [x, y] or [x, y, z]";
      if (!j.IsArray() || j.AsArray().size() < 2 || j.AsArray().size() > most) Fail(site, at, Expected(forms, j));
      float xyz[3] = {0, 0, 0};
      for (size_t i = 0; i < j.AsArray().size(); ++i)
        if (!ReadFloat(j.AsArray()[i], &xyz[i], &why))
          Fail(site, at, "vector element " + std::to_string(i) + ": " + why);
      if (kind == FieldKind::Vec2) return Value(Vec2(xyz[0], xyz[1]));
      return Value(Vec3(xyz[0], xyz[1], xyz[2]));
    }
    case FieldKind::Enum:
      return Value(ReadEnum(f, j, site, at));
    case FieldKind::Object:
    case FieldKind::Component:
      return Value(ReadPath(j, site, at));
    case FieldKind::Sprite: {
      if (j.IsNull()) return Value(Sprite{});
      if (!j.IsString()) Fail(site, at, Expected("a sprite name (or null)", j));
      const SpriteAsset* s = engine_.assets.FindSprite(j.AsString());
      if (!s) {
        std::vector<std::string> names;
        for (const SpriteAsset* a : engine_.assets.Sprites()) names.push_back(a->name);
        Fail(site, at, "unknown sprite " + Quoted(j.AsString()) + CloseNames(j.AsString(), names));
      }
      return Value(Sprite{s});
    }
    case FieldKind::Clip: {
      if (j.IsNull()) return Value(AudioClip{});
      if (!j.IsString()) Fail(site, at, Expected("an audio clip name (or null)", j));
      const ClipAsset* c = engine_.assets.FindClip(j.AsString());
      if (!c) {
        std::vector<std::string> names;
        for (const ClipAsset* a : engine_.assets.Clips()) names.push_back(a->name);
        Fail(site, at, "unknown audio clip " + Quoted(j.AsString()) + CloseNames(j.AsString(), names));
      }
      return Value(AudioClip{c});
    }
    case FieldKind::Listeners:
      return Value(ReadListeners(j, site, at));
    case FieldKind::Array: {
      if (!j.IsArray()) Fail(site, at, Expected(std::string("an array of ") + FieldKindName(f.element) + " values", j));
      if (f.element == FieldKind::Array) Fail(site, at, "arrays of arrays cannot be written in a scene file");
      Value::Array out;
      const auto& items = j.AsArray();
      for (size_t i = 0; i < items.size(); ++i)
        out.push_back(ReadKind(f.element, f, items[i], site, at + "[" + std::to_string(i) + "]"));
      return Value(std::move(out));
    }
  }
  Fail(site, at, "field kind the loader does not know");
}

// Accepts a declared name or a number. A number must match a declared value when the field lists
// names, so a wrong one is caught while loading.
int32_t ValueReader::ReadEnum(const FieldInfo& f, const Json& j, const ValueSite& site, const std::string& at) const {
  std::vector<std::string> names;
  for (const auto& [n, v] : f.enumValues) names.push_back(n);
  if (j.IsString()) {
    int32_t v = 0;
    if (f.EnumValue(j.AsString(), &v)) return v;
    if (names.empty()) Fail(site, at, "this enum has no value names; write its number");
    Fail(site, at, "unknown value " + Quoted(j.AsString()) + " (valid: " + NameList(names, 40) + ")");
  }
  std::string why;
  int32_t v = 0;
  // Checked ahead of ReadInt32 so that the message mentions names as well as numbers.
  if (!j.IsNumber()) Fail(site, at, Expected("an enum value name or number", j));
  if (!ReadInt32(j, &v, &why)) Fail(site, at, why);
  // Element enums of arrays carry no names, so any number goes there.
  if (!names.empty() && f.EnumName(v).empty())
    Fail(site, at, std::to_string(v) + " is not a declared value (valid: " + NameList(names, 40) + ")");
  return v;
}

// Checks the target path, the component type, the method and its argument. Whether the target
// carries that component is left to PickComponents, as the component may be added later. An empty
// array gives an empty list.
Listeners ValueReader::ReadListeners(const Json& j, const ValueSite& site, const std::string& at) const {
  if (!j.IsArray()) Fail(site, at, Expected("an array of listeners", j));
  Listeners out;
  const auto& items = j.AsArray();
  for (size_t i = 0; i < items.size(); ++i) {
    std::string here = at + "[" + std::to_string(i) + "]";
    const Json& l = items[i];
    if (!l.IsObject())
      Fail(site, here, Expected("a listener {\"target\": PATH, \"component\": TYPE, \"method\": NAME}", l));
    for (const auto& [key, v] : l.AsObject())
      if (key != "target" && key != "component" && key != "method" && key != "arg")
        Fail(site, here, "unknown listener key " + Quoted(key) + " (valid: target, component, method, arg)");
    const Json* target = l.Find("target");
    const Json* component = l.Find("component");
    const Json* method = l.Find("method");
    // ReadPath would accept null as an empty reference, so a listener without a target has to be
    // refused here.
    if (!target || target->IsNull()) Fail(site, here, "a listener needs a \"target\" path");
    if (!component || !component->IsString()) Fail(site, here, "a listener needs a \"component\" type name");
    if (!method || !method->IsString()) Fail(site, here, "a listener needs a \"method\" name");
    Listener out1;
    out1.target = ReadPath(*target, site, here + ".target");
    out1.component = component->AsString();
    out1.method = method->AsString();
    const Json* arg = l.Find("arg");
    // SceneObject gets its own branch in place of a registry lookup. SetActive is the one method
    // allowed on it, and its bool must be written out.
    if (out1.component == "SceneObject") {
      if (out1.method != "SetActive")
        Fail(site, here, "SceneObject has no method " + Quoted(out1.method) + " (listeners may call SetActive)");
      if (!arg || !arg->IsBool()) Fail(site, here, "SceneObject.SetActive takes a bool \"arg\"");
      out1.arg = arg->AsBool();
    } else {
      const TypeInfo* type = engine_.registry.Find(out1.component);
      if (!type) {
        std::vector<std::string> names{"SceneObject"};
        for (const TypeInfo* t : engine_.registry.All()) names.push_back(t->name);
        Fail(site, here, "unknown component type " + Quoted(out1.component) + CloseNames(out1.component, names));
      }
      const MethodInfo* m = type->FindMethod(out1.method);
      if (!m) {
        std::vector<std::string> names;
        for (const MethodInfo* mi : type->AllMethods()) names.push_back(mi->name);
        std::string hint = CloseNames(out1.method, names);
        // When no method name comes close, the hint lists the type's methods, provided it has
        // some.
        if (hint.empty() && !names.empty()) hint = " (its methods: " + NameList(names) + ")";
        Fail(site, here, "type " + type->name + " has no method " + Quoted(out1.method) + hint);
      }
      out1.arg = ReadArg(*m, type->name, arg, site, here);
    }
    out.push_back(std::move(out1));
  }
  return out;
}

Arg ValueReader::ReadArg(const MethodInfo& m, const std::string& owner, const Json* j, const ValueSite& site,
                         const std::string& at) const {
  std::string name = owner + "." + m.name;
  if (m.arg == ArgKind::None) {
    if (j && !j->IsNull()) Fail(site, at, name + " takes no argument, got " + JsonText(*j));
    return Arg();
  }
  if (!j) Fail(site, at, name + " takes " + std::string(ArgKindName(m.arg)) + " \"arg\", none given");
  std::string why;
  switch (m.arg) {
    case ArgKind::Object:
      return ReadPath(*j, site, at + ".arg");
    case ArgKind::Int: {
      int32_t v = 0;
      if (!ReadInt32(*j, &v, &why)) Fail(site, at, name + " argument: " + why);
      return v;
    }
    case ArgKind::Float: {
      float v = 0;
      if (!ReadFloat(*j, &v, &why)) Fail(site, at, name + " argument: " + why);
      return v;
    }
    case ArgKind::Bool:
      if (!j->IsBool()) Fail(site, at, name + " argument: " + Expected("a bool", *j));
      return j->AsBool();
    case ArgKind::String:
      if (!j->IsString()) Fail(site, at, name + " argument: " + Expected("a string", *j));
      return j->AsString();
    case ArgKind::None:
      break;
  }
  return Arg();
}

// Takes the object found by Read and looks up the component on it through the field's own finder.
// An empty reference becomes an empty Value, not an error. An object without the component is one,
// as is a field without a finder.
Value ValueReader::PickComponent(const FieldInfo& f, const Value& v, const ValueSite& site,
                                 const std::string& at) const {
  const auto* r = std::get_if<Ref<SceneObject>>(&v.v);
  SceneObject* o = r ? r->get() : nullptr;
  if (!o) return Value();
  std::string typeName = engine_.registry.ComponentTypeName(f);
  Component* c = f.findComponent ? f.findComponent(*o) : nullptr;
  if (!c) Fail(site, at, o->Path() + " has no " + typeName + " component");
  return Value(Ref<Component>(c));
}

Value ValueReader::PickComponents(const FieldInfo& field, Value v, const ValueSite& site) const {
  if (field.kind == FieldKind::Component) return PickComponent(field, v, site, "");
  if (field.kind == FieldKind::Array && field.element == FieldKind::Component) {
    auto& items = std::get<Value::Array>(v.v);
    for (size_t i = 0; i < items.size(); ++i) items[i] = PickComponent(field, items[i], site, Index(i));
    return v;
  }
  if (field.kind == FieldKind::Listeners) {
    const auto& ls = std::get<Listeners>(v.v);
    for (size_t i = 0; i < ls.size(); ++i) {
      if (ls[i].component == "SceneObject") continue;
      const TypeInfo* type = engine_.registry.Find(ls[i].component);
      SceneObject* target = ls[i].target.get();
      if (type && target && !target->GetComponent(*type))
        Fail(site, Index(i), "listener target " + target->Path() + " has no " + ls[i].component + " component");
    }
  }
  return v;
}

}  // namespace snack::scene
