#include "engine/scene/SceneBuilder.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "engine/scene/Messages.h"
#include "engine/scene/PrefabCache.h"

namespace snack::scene {

namespace {

// Fill refuses a key outside this list and draws its spelling hints from it. A new object key has
// to be added here as well as handled in Fill or ApplyBody.
const std::vector<std::string> kObjectKeys = {"name",       "tag",      "active", "position", "scale",
                                              "components", "children", "prefab", "set"};
// The properties an override key may name after its colon. SetProperty handles each of them and
// the message in ApplyOverrides spells them out, so the three places change together.
const std::array<std::string_view, 5> kProperties = {"active", "name", "tag", "position", "scale"};

[[noreturn]] void Fail(const FileScope& scope, const std::string& object, const std::string& field,
                       const std::string& problem) {
  throw SceneError(scope.Message(object, field, problem));
}

bool IsProperty(std::string_view s) {
  return std::find(kProperties.begin(), kProperties.end(), s) != kProperties.end();
}

// Subfolders are allowed, so "props/crate" passes. "/crate" fails on its leading slash, and "a..b"
// fails too, since two dots are refused wherever they stand.
bool ValidPrefabName(std::string_view name) {
  return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos &&
         name.find('\\') == std::string_view::npos;
}

std::string Child(const std::string& parentPath, size_t i) { return parentPath + "/<child " + std::to_string(i) + ">"; }

}  // namespace

SceneBuilder::SceneBuilder(Engine& engine, PrefabCache& prefabs)
    : engine_(engine), prefabs_(prefabs), reader_(engine) {}

SceneBuilder::~SceneBuilder() {
  // Activate sets the flag before it wakes anything, so from then on the objects belong to the
  // scene even if waking throws.
  if (kept_) return;
  // Nothing here ever woke, so taking it back runs no callbacks.
  for (auto it = top_.rbegin(); it != top_.rend(); ++it) engine_.DestroyImmediately(it->first);
}

void SceneBuilder::BuildScene(const Json& doc, const std::string& file) {
  // A null root marks a scene file: absolute paths in it start from scope.roots, not from a single
  // prefab root.
  FileScope& scope = OpenScope(file, "", nullptr);
  if (!doc.IsObject()) Fail(scope, "", "", "expected {\"objects\": [...]} at the top, got " + JsonText(doc));
  for (const auto& [key, v] : doc.AsObject())
    if (key != "objects")
      Fail(scope, "", "", "unknown top-level key " + Quoted(key) + " (a scene file holds \"objects\")");
  const Json* objects = doc.Find("objects");
  if (!objects) Fail(scope, "", "", "a scene file needs \"objects\": [...]");
  if (!objects->IsArray()) Fail(scope, "", "objects", "expected an array of objects, got " + JsonText(*objects));
  const auto& list = objects->AsArray();
  for (size_t i = 0; i < list.size(); ++i)
    scope.roots.push_back(Create(list[i], nullptr, scope, "<object " + std::to_string(i) + ">"));
  // Has to wait for the last root object, because a value in the first object may hold a path to
  // one further down the list.
  CloseScope(scope);
  WriteFields();
  CheckBuilt();
}

void SceneBuilder::BuildPrefab(std::string_view name, SceneObject* parent) {
  std::string prefab(name);
  std::string file = prefabs_.PathOf(prefab).string();
  std::string sites = "in the instance made at run time " + (parent ? "under " + parent->Path() : "as a scene root");
  // PrefabRoot checks the name only when a file places the instance, so a name given at run time
  // is checked here.
  if (!ValidPrefabName(prefab))
    throw SceneError(file + ": " + Quoted(prefab) + " is not a prefab name (" + sites + ")");
  // Comes before NewObject, so a missing or malformed prefab file fails before an object exists.
  const Json& root = PrefabRoot(prefab, nullptr, "", sites);
  // Passed as a top object even when it has a parent. The parent may already be active, and the
  // new object must stay asleep until Activate.
  SceneObject* obj = NewObject(DefaultInstanceName(prefab), parent, true);
  FileScope& scope = OpenScope(file, sites, obj);
  prefabStack_.push_back(prefab);
  Fill(*obj, root, scope);
  prefabStack_.pop_back();
  CloseScope(scope);
  WriteFields();
  CheckBuilt();
}

std::vector<SceneObject*> SceneBuilder::Activate() {
  kept_ = true;
  std::vector<SceneObject*> out;
  // Handles are taken for the whole list before the first object wakes, since waking runs
  // component code that can change the scene.
  std::vector<std::pair<Ref<SceneObject>, bool>> wake;
  for (const auto& [o, active] : top_) {
    out.push_back(o);
    wake.emplace_back(o, active);
  }
  // An Awake may destroy a later top object; the handles notice.
  for (auto& [o, active] : wake)
    if (active && o) o->SetActive(true);
  return out;
}

// A top object is switched off before it gets components or children, which keeps them from waking
// half built. The flag stored beside it starts as true, the result when no "active" key is given.
SceneObject* SceneBuilder::NewObject(const std::string& name, SceneObject* parent, bool top) {
  SceneObject* o = engine_.CreateObject(name, parent);
  if (top) {
    o->SetActive(false);
    top_.emplace_back(o, true);
  }
  return o;
}

// For a top object the flag is only remembered, because switching it on now would wake it before
// its fields are written. The last call wins: a prefab's false followed by the site's true leaves
// true. Objects further down take the flag at once, as their inactive top object holds them
// asleep.
void SceneBuilder::SetActiveFlag(SceneObject& obj, bool active) {
  for (auto& [o, a] : top_) {
    if (o == &obj) {
      a = active;
      return;
    }
  }
  obj.SetActive(active);
}

FileScope& SceneBuilder::OpenScope(std::string file, std::string sites, SceneObject* root) {
  // Scopes live in a deque because adding at its end leaves references to earlier elements valid.
  // Callers hold a FileScope reference across nested OpenScope calls, and queued assignments and
  // built_ keep pointers to scopes.
  FileScope& s = scopes_.emplace_back();
  s.file = std::move(file);
  s.sites = std::move(sites);
  s.root = root;
  s.firstAssignment = assignments_.size();
  return s;
}

// Suppose a scene queues entries 0 to 2 and then a nested prefab opens at 3 and queues 3 and 4.
// Closing the prefab reads 3 and 4. If the scene adds entry 5, its own close walks 0 to 5 and
// skips the two already read.
void SceneBuilder::CloseScope(FileScope& scope) {
  // Writes recorded since the file opened and not read by a nested file are
  // this file's; its tree is complete now, so its paths resolve.
  for (size_t i = scope.firstAssignment; i < assignments_.size(); ++i) {
    Assignment& a = assignments_[i];
    if (a.read) continue;
    a.value = reader_.Read(*a.field, *a.json, a.site);
    a.read = true;
  }
}

// Runs through the queue from the front, so a later entry for the same field overwrites an earlier
// one: a prefab's 3 followed by the site's override of 5 ends as 5. Components are picked here and
// not in CloseScope because an instance site can still add components after the prefab's scope has
// closed.
void SceneBuilder::WriteFields() {
  for (Assignment& a : assignments_) {
    Value v = reader_.PickComponents(*a.field, std::move(a.value), a.site);
    if (!a.field->set(*a.component, v)) ValueReader::Fail(a.site, "", "the field did not take the value");
  }
  assignments_.clear();
}

// An empty string from OnSceneBuilt means no complaint. The fields are written by now but nothing
// has woken, so a failure can still be undone by the destructor. The message names the file that
// placed the component, even if an override elsewhere set its fields.
void SceneBuilder::CheckBuilt() {
  for (const auto& [component, scope] : built_) {
    const std::string problem = component->OnSceneBuilt();
    if (!problem.empty()) Fail(*scope, component->Owner().Path(), component->Type().name, problem);
  }
  built_.clear();
}

// Path lookups split at slashes and give the dot names a meaning of their own, hence the refusals.
// Siblings with equal names are not refused; path walks take the first match.
std::string SceneBuilder::ValidName(const Json& j, const FileScope& scope, const std::string& where,
                                    const std::string& label) {
  if (!j.IsString()) Fail(scope, where, label, "expected a name, got " + JsonText(j));
  const std::string& n = j.AsString();
  if (n.empty()) Fail(scope, where, label, "an object name cannot be empty");
  if (n.find('/') != std::string::npos || n == "." || n == "..")
    Fail(scope, where, label, "the name " + Quoted(n) + " would break paths (no '/', \".\" or \"..\")");
  return n;
}

// The name is settled first because the engine needs it to create the object. Until then errors
// can only use the placeholder in `where`; afterwards they use the object's real path.
SceneObject* SceneBuilder::Create(const Json& j, SceneObject* parent, FileScope& scope, const std::string& where) {
  if (!j.IsObject()) Fail(scope, where, "", "expected an object, got " + JsonText(j));
  const Json* prefab = j.Find("prefab");
  std::string name;
  if (const Json* n = j.Find("name")) {
    name = ValidName(*n, scope, where, "name");
  } else if (prefab) {
    // Fill makes the same check, but DefaultInstanceName needs the string before Fill runs.
    if (!prefab->IsString()) Fail(scope, where, "prefab", "expected a prefab name, got " + JsonText(*prefab));
    name = DefaultInstanceName(prefab->AsString());
  } else {
    Fail(scope, where, "", "the object has no \"name\"");
  }
  SceneObject* obj = NewObject(name, parent, parent == nullptr);
  Fill(*obj, j, scope);
  return obj;
}

// Serves both objects listed in a file and prefab roots laid over an object that already exists.
// That is why the name is checked but not assigned. A root that is itself an instance goes back
// through FillInstance until a plain object is reached.
void SceneBuilder::Fill(SceneObject& obj, const Json& j, FileScope& scope) {
  if (!j.IsObject()) Fail(scope, obj.Path(), "", "expected an object, got " + JsonText(j));
  for (const auto& [key, v] : j.AsObject())
    if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end())
      Fail(scope, obj.Path(), "", "unknown key " + Quoted(key) + CloseNames(key, kObjectKeys));
  // A name is checked even where the instance site gives its own.
  const Json* name = j.Find("name");
  if (name) ValidName(*name, scope, obj.Path(), "name");
  if (const Json* prefab = j.Find("prefab")) {
    if (!prefab->IsString()) Fail(scope, obj.Path(), "prefab", "expected a prefab name, got " + JsonText(*prefab));
    FillInstance(obj, j, prefab->AsString(), scope);
    return;
  }
  // Also holds for a plain prefab root, even though the instance site may have named the object
  // already.
  if (!name) Fail(scope, obj.Path(), "", "the object has no \"name\"");
  if (j.Find("set")) Fail(scope, obj.Path(), "set", "overrides belong to a \"prefab\" instance");
  ApplyBody(obj, j, scope);
}

// Layers one object from two files: the prefab's content, then the keys at the site, then its
// "set" entries. Later layers win for properties and fields, while components and children add up.
void SceneBuilder::FillInstance(SceneObject& obj, const Json& j, const std::string& prefab, FileScope& scope) {
  std::string sitePath = obj.Path();
  std::string sites = "in the instance " + sitePath + " of prefab " + prefab + " placed in " + scope.file;
  // The chain runs from the innermost instance outwards: for b inside a inside a scene, the text
  // names b's place in a's file first, then a's place in the scene.
  if (!scope.sites.empty()) sites += "; " + scope.sites;
  const Json& root = PrefabRoot(prefab, &scope, sitePath, sites);
  FileScope& inner = OpenScope(prefabs_.PathOf(prefab).string(), sites, &obj);
  // Held just while the prefab is being filled, so PrefabRoot can spot a prefab inside itself, yet
  // two instances side by side are fine.
  prefabStack_.push_back(prefab);
  Fill(obj, root, inner);
  prefabStack_.pop_back();
  // The prefab's paths must be resolved before the site adds children or renames objects, or they
  // could miss or hit a different object.
  CloseScope(inner);
  // The site's own values go on top of the prefab's.
  ApplyBody(obj, j, scope);
  // Comes last so that overrides can also reach components and children the site has just added.
  if (const Json* set = j.Find("set")) ApplyOverrides(obj, *set, scope);
}

void SceneBuilder::ApplyBody(SceneObject& obj, const Json& j, FileScope& scope) {
  // "name" is left out because the object got its name when it was created. A property without a
  // key keeps its value, which may come from the prefab.
  for (const char* prop : {"tag", "active", "position", "scale"})
    if (const Json* v = j.Find(prop)) SetProperty(obj, prop, *v, scope, prop);
  if (const Json* c = j.Find("components")) AddComponents(obj, *c, scope);
  if (const Json* ch = j.Find("children")) {
    if (!ch->IsArray()) Fail(scope, obj.Path(), "children", "expected an array of objects, got " + JsonText(*ch));
    const auto& list = ch->AsArray();
    for (size_t i = 0; i < list.size(); ++i) Create(list[i], &obj, scope, Child(obj.Path(), i));
  }
}

void SceneBuilder::AddComponents(SceneObject& obj, const Json& list, FileScope& scope) {
  if (!list.IsArray()) Fail(scope, obj.Path(), "components", "expected an array of components, got " + JsonText(list));
  const auto& items = list.AsArray();
  for (size_t i = 0; i < items.size(); ++i) {
    std::string at = "components[" + std::to_string(i) + "]";
    const Json& cj = items[i];
    if (!cj.IsObject()) Fail(scope, obj.Path(), at, "expected a component {\"type\": ...}, got " + JsonText(cj));
    const Json* t = cj.Find("type");
    if (!t || !t->IsString()) Fail(scope, obj.Path(), at, "a component needs \"type\": the name of a component type");
    const std::string& typeName = t->AsString();
    const TypeInfo* type = engine_.registry.Find(typeName);
    if (!type) {
      std::vector<std::string> names;
      for (const TypeInfo* ti : engine_.registry.All())
        if (ti->factory) names.push_back(ti->name);
      // The suggestions leave out types without a factory, since those are refused just below.
      Fail(scope, obj.Path(), at, "unknown component type " + Quoted(typeName) + CloseNames(typeName, names));
    }
    if (!type->factory) Fail(scope, obj.Path(), at, "component type " + typeName + " is abstract and cannot be added");
    // Counts what is there before the new component, with derived types included, just as
    // ApplyOverrides counts for its "#n". With two matches present the next one is labelled "#2";
    // the first gets no number.
    size_t same = 0;
    for (const auto& c : obj.Components())
      if (c->Type().IsA(*type)) ++same;
    std::string label = typeName + (same ? "#" + std::to_string(same) : "");
    Component* comp = obj.AddComponent(*type);
    built_.emplace_back(comp, &scope);
    for (const auto& [key, v] : cj.AsObject()) {
      // "type" is taken by the component entry itself, so a field of that name cannot be set from
      // here.
      if (key == "type") continue;
      const FieldInfo* f = type->FindField(key);
      if (!f) {
        std::vector<std::string> names;
        for (const FieldInfo* fi : type->AllFields()) names.push_back(fi->name);
        std::string hint = CloseNames(key, names);
        if (hint.empty()) hint = " (its fields: " + NameList(names) + ")";
        Fail(scope, obj.Path(), label + "." + key, "type " + typeName + " has no field " + Quoted(key) + hint);
      }
      // Nothing is written yet; the entry points into the JSON document, which must stay in place
      // until CloseScope reads it. With `obj` as holder, relative paths start at the object
      // carrying the component.
      assignments_.push_back(Assignment{comp, f, &v, ValueSite{&scope, &obj, label + "." + key}, Value(), false});
    }
  }
}

// Properties take effect at once, while field values join the queue behind the prefab's own. After
// an entry renames Box to Crate, a later entry has to say Crate.
void SceneBuilder::ApplyOverrides(SceneObject& obj, const Json& set, FileScope& scope) {
  if (!set.IsObject()) Fail(scope, obj.Path(), "set", "expected an object of overrides, got " + JsonText(set));
  for (const auto& [key, v] : set.AsObject()) {
    std::string label = "set " + Quoted(key);
    const std::string forms =
        "malformed override key: write \"<path>:<Type>.<field>\", \"<path>:<Type>#<n>.<field>\" or "
        "\"<path>:<property>\" with a property of active, name, tag, position, scale";
    // The last colon splits the key, so object names may contain colons. "Shelf/Box:Mover.speed"
    // gives the path "Shelf/Box" and the rest "Mover.speed"; an empty path means the instance
    // root.
    size_t colon = key.rfind(':');
    if (colon == std::string::npos) Fail(scope, obj.Path(), label, forms);
    std::string_view path = std::string_view(key).substr(0, colon);
    std::string rest = key.substr(colon + 1);

    SceneObject* target = &obj;
    std::string_view walk = path;
    while (!walk.empty()) {
      size_t slash = walk.find('/');
      std::string_view part = walk.substr(0, slash);
      walk = slash == std::string_view::npos ? std::string_view() : walk.substr(slash + 1);
      // Empty steps are skipped, so "A//B" equals "A/B" here, unlike in ValueReader::Resolve,
      // which rejects them.
      if (part.empty() || part == ".") continue;
      if (part == "..") Fail(scope, obj.Path(), label, "override paths stay below the instance root (no \"..\")");
      SceneObject* next = nullptr;
      for (const auto& c : target->Children()) {
        if (c->name == part) {
          next = c.get();
          break;
        }
      }
      if (!next)
        Fail(scope, obj.Path(), label,
             "no object " + Quoted(path) + " below the instance: " + target->Path() + " has no child " + Quoted(part));
      target = next;
    }

    if (IsProperty(rest)) {
      SetProperty(*target, rest, v, scope, label);
      continue;
    }
    // The first dot parts type from field, and both sides must have text: ".speed" and "Mover."
    // are malformed.
    size_t dot = rest.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size()) Fail(scope, obj.Path(), label, forms);
    std::string typeName = rest.substr(0, dot);
    std::string fieldName = rest.substr(dot + 1);
    // Without a "#" the first match is meant, so "Mover.speed" and "Mover#0.speed" are the same.
    // Four digits at most keep the number well inside what stoul can hold.
    size_t index = 0;
    if (size_t hash = typeName.find('#'); hash != std::string::npos) {
      std::string digits = typeName.substr(hash + 1);
      if (digits.empty() || digits.size() > 4 || !std::all_of(digits.begin(), digits.end(), ::isdigit))
        Fail(scope, obj.Path(), label, forms);
      index = std::stoul(digits);
      typeName = typeName.substr(0, hash);
    }
    // A base or abstract type is accepted here, since it can match a derived component; the hints
    // therefore list types without a factory too.
    const TypeInfo* type = engine_.registry.Find(typeName);
    if (!type) {
      std::vector<std::string> names;
      for (const TypeInfo* ti : engine_.registry.All()) names.push_back(ti->name);
      Fail(scope, target->Path(), label, "unknown component type " + Quoted(typeName) + CloseNames(typeName, names));
    }
    Component* comp = nullptr;
    size_t seen = 0;
    for (const auto& c : target->Components()) {
      if (!c->Type().IsA(*type)) continue;
      // For Mover, Light, Mover and "#1", the first Mover compares 0 and raises `seen` to 1, Light
      // is passed over, and the second Mover compares 1 and matches. Without a match, `seen` ends
      // as the total for the message.
      if (seen++ == index) {
        comp = c.get();
        break;
      }
    }
    if (!comp) {
      if (seen == 0) Fail(scope, target->Path(), label, "the object has no " + typeName + " component");
      Fail(scope, target->Path(), label,
           "the object has " + std::to_string(seen) + " " + typeName + " component" + (seen == 1 ? "" : "s") +
               ", so there is no #" + std::to_string(index) + " (counting from 0)");
    }
    // Looked up on the component's actual type, so a key that names a base type can still reach a
    // field of the derived one.
    const FieldInfo* f = comp->Type().FindField(fieldName);
    if (!f) {
      std::vector<std::string> names;
      for (const FieldInfo* fi : comp->Type().AllFields()) names.push_back(fi->name);
      Fail(scope, target->Path(), label,
           "type " + comp->Type().name + " has no field " + Quoted(fieldName) + CloseNames(fieldName, names));
    }
    // The scope is the placing file's, so an absolute path in the value starts there and not in
    // the prefab. Relative ones start at the target.
    assignments_.push_back(Assignment{comp, f, &v, ValueSite{&scope, target, rest}, Value(), false});
  }
}

void SceneBuilder::SetProperty(SceneObject& obj, std::string_view prop, const Json& v, FileScope& scope,
                               const std::string& label) {
  std::string why;
  if (prop == "name") {
    obj.name = ValidName(v, scope, obj.Path(), label);
  } else if (prop == "tag") {
    if (!v.IsString()) Fail(scope, obj.Path(), label, "expected a tag string, got " + JsonText(v));
    obj.tag = v.AsString();
  } else if (prop == "active") {
    if (!v.IsBool()) Fail(scope, obj.Path(), label, "expected a bool, got " + JsonText(v));
    SetActiveFlag(obj, v.AsBool());
  } else if (prop == "position" || prop == "scale") {
    bool scale = prop == "scale";
    // Z may be left out and then becomes 0 for a position and 1 for a scale. The whole vector is
    // replaced, so a site's [1, 2] resets a z of 5 from the prefab to 0.
    float xyz[3] = {0, 0, scale ? 1.0f : 0.0f};
    // One number scales evenly: 2 becomes (2, 2, 2), whereas [2, 3] becomes (2, 3, 1).
    if (scale && v.IsNumber()) {
      if (!ReadFloat(v, &xyz[0], &why)) Fail(scope, obj.Path(), label, why);
      xyz[1] = xyz[2] = xyz[0];
    } else {
      if (!v.IsArray() || v.AsArray().size() < 2 || v.AsArray().size() > 3)
        Fail(scope, obj.Path(), label,
             std::string("expected ") + (scale ? "s, [sx, sy] or [sx, sy, sz]" : "[x, y] or [x, y, z]") + ", got " +
                 JsonText(v));
      for (size_t i = 0; i < v.AsArray().size(); ++i)
        if (!ReadFloat(v.AsArray()[i], &xyz[i], &why))
          Fail(scope, obj.Path(), label, "element " + std::to_string(i) + ": " + why);
    }
    (scale ? obj.localScale : obj.localPosition) = Vec3(xyz[0], xyz[1], xyz[2]);
  }
}

const Json& SceneBuilder::PrefabRoot(const std::string& name, const FileScope* site, const std::string& sitePath,
                                     const std::string& sites) {
  std::string file = prefabs_.PathOf(name).string();
  // Without a site the caller is BuildPrefab, which has checked the name and has not yet pushed a
  // prefab, so no cycle can show.
  if (site) {
    if (!ValidPrefabName(name)) Fail(*site, sitePath, "prefab", Quoted(name) + " is not a prefab name");
    // If a holds b and b holds a again, the stack is a, b and the message reads "a > b > a".
    // Without this check the filling would recurse without end.
    if (std::find(prefabStack_.begin(), prefabStack_.end(), name) != prefabStack_.end()) {
      std::string chain;
      for (const auto& p : prefabStack_) chain += p + " > ";
      Fail(*site, sitePath, "prefab", "prefab " + Quoted(name) + " contains itself: " + chain + name);
    }
  }
  PrefabCache::Entry e = prefabs_.Get(name);
  if (e.missing) {
    if (site) Fail(*site, sitePath, "prefab", "unknown prefab " + Quoted(name) + " (no file " + file + ")");
    throw SceneError(file + ": no such prefab file (" + sites + ")");
  }
  // A scope for messages alone, so faults in the document are blamed on the prefab file and not on
  // the site.
  FileScope prefabFile;
  prefabFile.file = file;
  prefabFile.sites = sites;
  if (!e.doc) Fail(prefabFile, "", "", e.error);
  const Json& doc = *e.doc;
  if (!doc.IsObject()) Fail(prefabFile, "", "", "expected {\"root\": {...}} at the top, got " + JsonText(doc));
  for (const auto& [key, v] : doc.AsObject())
    if (key != "root")
      Fail(prefabFile, "", "", "unknown top-level key " + Quoted(key) + " (a prefab file holds \"root\")");
  const Json* root = doc.Find("root");
  if (!root) Fail(prefabFile, "", "", "a prefab file needs \"root\": {...}");
  if (!root->IsObject()) Fail(prefabFile, "", "root", "expected an object, got " + JsonText(*root));
  // The reference is used long after the local entry is gone, and queued assignments point into
  // it, so the document has to stay alive in the cache.
  return *root;
}

std::string SceneBuilder::DefaultInstanceName(const std::string& prefab) {
  // Follows prefabs whose root is itself an instance; anything wrong on the
  // way is reported properly when the instance is filled.
  std::string current = prefab;
  std::vector<std::string> seen;
  // A name seen before ends the walk, so prefabs that contain each other cannot loop here.
  while (std::find(seen.begin(), seen.end(), current) == seen.end() && ValidPrefabName(current)) {
    seen.push_back(current);
    PrefabCache::Entry e = prefabs_.Get(current);
    const Json* root = e.doc ? e.doc->Find("root") : nullptr;
    if (!root || !root->IsObject()) break;
    const Json* name = root->Find("name");
    // The same rules as ValidName, but without throwing: an unusable name is passed over and the
    // walk goes on to the next prefab.
    if (name && name->IsString() && !name->AsString().empty() && name->AsString().find('/') == std::string::npos &&
        name->AsString() != "." && name->AsString() != "..")
      return name->AsString();
    const Json* next = root->Find("prefab");
    if (!next || !next->IsString()) break;
    current = next->AsString();
  }
  // Reached when no usable name turned up. The prefab's own name then labels the object until
  // filling reports the cause.
  return prefab;
}

}  // namespace snack::scene
