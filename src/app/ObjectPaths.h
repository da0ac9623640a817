#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace snack {

class Component;
class Engine;
class SceneObject;

// How the driver names scene objects. A path is the names from a scene root
// down, joined by "/" ("Game/Canvas/Root/Play"). Where siblings share a name,
// a step carries "#n", the n-th of them from 0 ("Tray/Donut#1"), so every
// live object has a path that leads to it alone. Objects waiting for
// destruction at the end of the frame are not counted.
namespace paths {

std::string PathOf(const SceneObject& object);

// The object a PATH names: "/"-separated from a scene root (a leading "/" is
// allowed), or a bare name that exactly one live object has. nullptr, with a
// message naming the path, when nothing matches or a bare name is shared
// (the message lists the candidates' paths).
SceneObject* Resolve(const Engine& engine, std::string_view path, std::string* error);

// The component named "Type" or "Type#n" (the n-th of that type, from 0) on
// the object; subtypes count. nullptr, with the reason, when the type is not
// registered or the object has none.
Component* FindComponent(const Engine& engine, const SceneObject& object, std::string_view typeText,
                         std::string* error);

// "a, b, c" of at most `limit` items, then "and N more".
std::string JoinList(const std::vector<std::string>& items, size_t limit = 20);

}  // namespace paths
}  // namespace snack
