#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace snack {

class SceneObject;

namespace scene {

// One file's part of a tree being built: the scene file itself, or one
// instance of a prefab file. Paths written in the file resolve against it,
// and its messages name the file and the instance sites that led to it.
struct FileScope {
  std::string file;  // as shown in messages
  // Empty for the scene file; for a prefab instance, which instance it is
  // ("in the instance Game/Shop/Slot of prefab Slot placed in ...").
  std::string sites;
  SceneObject* root = nullptr;      // the instance root, in a prefab file
  std::vector<SceneObject*> roots;  // the file's roots, in a scene file
  size_t firstAssignment = 0;       // field writes from here on belong to this file

  // "<file>: <object>: <field>: <problem> (<sites>)", leaving out empty parts.
  std::string Message(const std::string& object, const std::string& field, const std::string& problem) const {
    std::string m = file + ": ";
    if (!object.empty()) m += object + ": ";
    if (!field.empty()) m += field + ": ";
    m += problem;
    if (!sites.empty()) m += " (" + sites + ")";
    return m;
  }
};

}  // namespace scene
}  // namespace snack
