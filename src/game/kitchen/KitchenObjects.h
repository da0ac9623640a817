#pragma once

#include <string>

#include "engine/Engine.h"

namespace snack {

class Image;

// Small look-ups the kitchen parts share: children by name, their pictures,
// the buttons of kitchen items and the food code on a servable item. Every
// one of them takes a missing object or child in its stride, so a scene
// that lacks a piece leaves that piece alone instead of stopping the tap.
class KitchenObjects {
 public:
  // The direct child of that name, or none.
  static SceneObject* Child(const Ref<SceneObject>& object, const std::string& name);
  // The child exists and its own active flag is on.
  static bool ChildShown(const Ref<SceneObject>& object, const std::string& name);
  static void ShowChild(const Ref<SceneObject>& object, const std::string& name, bool show);
  static void Show(const Ref<SceneObject>& object, bool show);
  // Hides children 0 .. count-1 (the topping, bun and food pictures of a tray slot).
  static void HideChildren(const Ref<SceneObject>& object, int count);

  // The object's picture, or none.
  static Image* Picture(SceneObject* object);
  static void SetPicture(SceneObject* object, const Sprite& sprite);
  // The fill of a child's picture (the cooking bar), or none.
  static Image* ChildFill(const Ref<SceneObject>& object, const std::string& name);

  // Whether the object's button takes taps; an object without a button never does.
  static bool Tappable(const Ref<SceneObject>& object);
  static void SetTappable(const Ref<SceneObject>& object, bool on);

  // The food code in the object's MyRecipe, empty without one.
  static std::string FoodCode(const Ref<SceneObject>& object);
  static void SetFoodCode(const Ref<SceneObject>& object, const std::string& code);
};

}  // namespace snack
