#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/Assets.h"
#include "engine/Ref.h"
#include "engine/Types.h"

namespace snack {

class SceneObject;
class Component;

// The argument of a callable method: none, or one object, int, float, bool
// or string. Scene listeners, scheduled calls and the driver all pass one.
using Arg = std::variant<std::monostate, Ref<SceneObject>, int32_t, float, bool, std::string>;

enum class ArgKind { None = 0, Object = 1, Int = 2, Float = 3, Bool = 4, String = 5 };

inline ArgKind KindOf(const Arg& a) { return static_cast<ArgKind>(a.index()); }
const char* ArgKindName(ArgKind k);

// One entry of a listener list (a button's clicks, a tween's end): call
// `method` of the first component of type `component` on `target`, with an
// optional argument. `component` "SceneObject" names the object itself
// (for SetActive).
struct Listener {
  Ref<SceneObject> target;
  std::string component;
  std::string method;
  Arg arg;
};
using Listeners = std::vector<Listener>;

// A field value as the registry, the scene loader, template copies and the
// driver see it. Enumerations travel as their integer.
struct Value {
  using Array = std::vector<Value>;
  std::variant<std::monostate, int32_t, float, bool, std::string, Color, Vec2, Vec3, Ref<SceneObject>, Ref<Component>,
               Sprite, AudioClip, Listeners, Array>
      v;

  Value() = default;
  template <class T>
  Value(T&& x) requires(!std::is_same_v<std::decay_t<T>, Value>) : v(std::forward<T>(x)) {}
};

}  // namespace snack
