#include "app/ObjectPaths.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <optional>

#include "engine/Engine.h"

namespace snack::paths {

namespace {

// Keeps the order of the list, which is what "#n" counts by. The pointers are borrowed; the list
// still owns the objects.
std::vector<SceneObject*> LiveChildren(const std::vector<std::unique_ptr<SceneObject>>& list) {
  std::vector<SceneObject*> out;
  for (const auto& o : list)
    if (!o->IsDestroyed()) out.push_back(o.get());
  return out;
}

// A null parent stands for the scene itself, so roots are numbered among each other just as
// children are.
std::vector<SceneObject*> Siblings(const Engine& engine, const SceneObject* parent) {
  return LiveChildren(parent ? parent->Children() : engine.Roots());
}

// The suffix appears only when live siblings share the name: a lone Donut stays "Donut", two
// become "Donut#0" and "Donut#1". The number is a position, so it shifts when an earlier namesake
// is destroyed, and a stored path may then lead elsewhere.
std::string StepName(const Engine& engine, const SceneObject& object) {
  std::vector<SceneObject*> same;
  for (SceneObject* s : Siblings(engine, object.Parent()))
    if (s->name == object.name) same.push_back(s);
  if (same.size() <= 1) return object.name;
  auto it = std::find(same.begin(), same.end(), &object);
  return object.name + "#" + std::to_string(it - same.begin());
}

// "Donut#2" -> ("Donut", 2); nothing for a step without a number suffix.
std::optional<std::pair<std::string_view, size_t>> SplitIndex(std::string_view step) {
  // The last hash counts, so "A#B#1" splits into "A#B" and 1. The name returned is a view into the
  // caller's text and must not outlive it.
  size_t hash = step.rfind('#');
  if (hash == std::string_view::npos || hash == 0 || hash + 1 == step.size()) return std::nullopt;
  size_t index = 0;
  auto [end, ec] = std::from_chars(step.data() + hash + 1, step.data() + step.size(), index);
  // The digits must reach the end of the step and fit a size_t: "Donut#2x" and "Donut#-1" are
  // treated as plain names, not as indexes.
  if (ec != std::errc() || end != step.data() + step.size()) return std::nullopt;
  return std::make_pair(step.substr(0, hash), index);
}

std::vector<std::string> PathsOf(const std::vector<SceneObject*>& objects) {
  std::vector<std::string> out;
  for (const SceneObject* o : objects) out.push_back(PathOf(*o));
  return out;
}

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes beyond ASCII.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Walks one step per round, looking among the children of the object found in the round before;
// current is null while the step is a scene root.
SceneObject* ResolveSteps(const Engine& engine, std::string_view path, std::string* error) {
  auto fail = [&](const std::string& why) -> SceneObject* {
    if (error) *error = "no object at path \"" + std::string(path) + "\": " + why;
    return nullptr;
  };
  std::string_view rest = path;
  // One leading slash is dropped. A second one, or a slash at the end, leaves an empty step, which
  // is refused below.
  if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  if (rest.empty()) return fail("the path is empty");
  const SceneObject* current = nullptr;
  SceneObject* found = nullptr;
  while (true) {
    size_t slash = rest.find('/');
    std::string_view step = rest.substr(0, slash);
    if (step.empty()) return fail("it has an empty step");
    std::vector<SceneObject*> here = Siblings(engine, current);
    std::vector<SceneObject*> named;
    for (SceneObject* s : here)
      if (s->name == step) named.push_back(s);
    std::string where = current ? PathOf(*current) : std::string("the scene");
    // An exact name is tried before "#n" is split off, so an object really named "Donut#1" can be
    // reached. A shared name is refused rather than guessed, and the message lists the numbered
    // paths to choose from.
    if (named.size() > 1)
      return fail(where + " has " + std::to_string(named.size()) + " children named \"" + std::string(step) +
                  "\": " + JoinList(PathsOf(named)));
    if (named.empty()) {
      if (auto split = SplitIndex(step)) {
        for (SceneObject* s : here)
          if (s->name == split->first) named.push_back(s);
        // This also catches a name that no child has, with a count of 0. With two Donuts, "#1"
        // picks the second and "#2" ends here; "#0" works even for a lone one, though StepName
        // would not write it.
        if (split->second >= named.size())
          return fail(where + " has " + std::to_string(named.size()) + " children named \"" +
                      std::string(split->first) + "\", so there is no #" + std::to_string(split->second));
        named = {named[split->second]};
      }
    }
    if (named.empty()) {
      std::vector<std::string> names;
      for (SceneObject* s : here) names.push_back(StepName(engine, *s));
      std::string what = current ? where + " has no child \"" + std::string(step) + "\""
                                 : "no scene root is named \"" + std::string(step) + "\"";
      if (names.empty()) return fail(what + (current ? " (it has no children)" : " (the scene is empty)"));
      return fail(what + "; there " + (current ? "are " : "are the roots ") + JoinList(names));
    }
    found = named.front();
    if (slash == std::string_view::npos) return found;
    current = found;
    rest.remove_prefix(slash + 1);
  }
}

}  // namespace

// With 23 items and a limit of 20, the first 20 are joined and " and 3 more" follows.
std::string JoinList(const std::vector<std::string>& items, size_t limit) {
  std::string out;
  for (size_t i = 0; i < items.size() && i < limit; ++i) out += (i ? ", " : "") + items[i];
  if (items.size() > limit) out += " and " + std::to_string(items.size() - limit) + " more";
  return out;
}

// Climbs from the object to its root and puts each parent's step in front, so the text ends up in
// root-first order.
std::string PathOf(const SceneObject& object) {
  const Engine& engine = object.engine();
  std::string path = StepName(engine, object);
  for (const SceneObject* p = object.Parent(); p; p = p->Parent()) path = StepName(engine, *p) + "/" + path;
  return path;
}

SceneObject* Resolve(const Engine& engine, std::string_view path, std::string* error) {
  if (path.find('/') != std::string_view::npos) return ResolveSteps(engine, path, error);
  std::vector<SceneObject*> named = engine.FindAllNamed(path, true);
  // A sole match is returned even when it is inactive; being on screen matters only for choosing
  // between several.
  if (named.size() == 1) return named.front();
  // Screen templates and hidden recipe pictures share names with what the
  // player sees; a bare name means the one object of that name on screen.
  std::vector<SceneObject*> shown;
  for (SceneObject* o : named)
    if (o->ActiveInHierarchy()) shown.push_back(o);
  if (shown.size() == 1) return shown.front();
  // When several are on screen the message lists just those; when none is, it lists the hidden
  // ones.
  if (shown.size() > 1) named = shown;
  if (named.size() > 1) {
    if (error)
      *error = std::to_string(named.size()) + " objects are named \"" + std::string(path) +
               "\"; give a path: " + JoinList(PathsOf(named));
    return nullptr;
  }
  // Without this check an empty path would count as similar to each live object, since an empty
  // string is found in any name.
  if (path.empty()) {
    if (error) *error = "the path is empty";
    return nullptr;
  }
  // With no slash, "Donut#1" is looked up among the scene roots only, not among namesakes deeper
  // in the scene.
  if (SplitIndex(path)) return ResolveSteps(engine, path, error);
  std::vector<std::string> similar;
  std::string wanted = Lower(path);
  engine.ForEachObject([&](SceneObject& o) {
    if (!o.IsDestroyed() && Lower(o.name).find(wanted) != std::string::npos) similar.push_back(PathOf(o));
  });
  if (error) {
    *error = "no object is named \"" + std::string(path) + "\"";
    if (!similar.empty()) *error += "; similar: " + JoinList(similar, 10);
  }
  return nullptr;
}

Component* FindComponent(const Engine& engine, const SceneObject& object, std::string_view typeText,
                         std::string* error) {
  std::string_view typeName = typeText;
  size_t index = 0;
  if (auto split = SplitIndex(typeText)) {
    typeName = split->first;
    index = split->second;
  }
  const TypeInfo* type = engine.registry.Find(typeName);
  if (!type) {
    if (error) {
      std::vector<std::string> similar;
      std::string wanted = Lower(typeName);
      for (const TypeInfo* t : engine.registry.All())
        if (Lower(t->name).find(wanted) != std::string::npos || wanted.find(Lower(t->name)) != std::string::npos)
          similar.push_back(t->name);
      *error = "no component type \"" + std::string(typeName) + "\"";
      if (!similar.empty()) *error += "; similar: " + JoinList(similar, 10);
    }
    return nullptr;
  }
  std::vector<Component*> matching;
  std::vector<std::string> present;
  for (const auto& c : object.Components()) {
    present.push_back(c->Type().name);
    if (c->Type().IsA(*type)) matching.push_back(c.get());
  }
  if (index < matching.size()) return matching[index];
  if (error) {
    std::string where = PathOf(object);
    if (matching.empty())
      *error =
          where + " has no " + type->name + " (it has " + (present.empty() ? "no components" : JoinList(present)) + ")";
    else
      *error = where + " has " + std::to_string(matching.size()) + " " + type->name + ", so there is no #" +
               std::to_string(index);
  }
  return nullptr;
}

}  // namespace snack::paths
