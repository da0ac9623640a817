/*
 * Stateless helpers that read and change scene objects through their children, pictures, buttons
 * and food codes. The look-ups return null when an object, child or component is absent, and the
 * setters built on them then do nothing, so calls can be chained without checks in between.
 */
#include "game/kitchen/KitchenObjects.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/shift/MyRecipe.h"

namespace snack {

// Searches one level deep; when two children share the name, the first in child order wins.
SceneObject* KitchenObjects::Child(const Ref<SceneObject>& object, const std::string& name) {
  if (!object) return nullptr;
  for (const auto& c : object->Children())
    if (c->name == name) return c.get();
  return nullptr;
}

// Looks at the child's own flag alone, so a child under a hidden parent can still count as shown.
bool KitchenObjects::ChildShown(const Ref<SceneObject>& object, const std::string& name) {
  SceneObject* c = Child(object, name);
  return c && c->activeSelf();
}

void KitchenObjects::ShowChild(const Ref<SceneObject>& object, const std::string& name, bool show) {
  if (SceneObject* c = Child(object, name)) c->SetActive(show);
}

void KitchenObjects::Show(const Ref<SceneObject>& object, bool show) {
  if (object) object->SetActive(show);
}

void KitchenObjects::HideChildren(const Ref<SceneObject>& object, int count) {
  if (!object) return;
  // The second bound guards short objects: a count of 8 on an object with 5 children hides 0 to 4
  // and stops.
  for (int i = 0; i < count && i < object->ChildCount(); ++i) object->GetChild(i)->SetActive(false);
}

Image* KitchenObjects::Picture(SceneObject* object) { return object ? object->GetComponent<Image>() : nullptr; }

void KitchenObjects::SetPicture(SceneObject* object, const Sprite& sprite) {
  if (Image* image = Picture(object)) image->sprite = sprite;
}

Image* KitchenObjects::ChildFill(const Ref<SceneObject>& object, const std::string& name) {
  return Picture(Child(object, name));
}

bool KitchenObjects::Tappable(const Ref<SceneObject>& object) {
  Button* button = object ? object->GetComponent<Button>() : nullptr;
  return button && button->interactable;
}

void KitchenObjects::SetTappable(const Ref<SceneObject>& object, bool on) {
  if (Button* button = object ? object->GetComponent<Button>() : nullptr) button->interactable = on;
}

// An empty result may mean no object, no MyRecipe or a blank code; callers can't tell these apart.
std::string KitchenObjects::FoodCode(const Ref<SceneObject>& object) {
  MyRecipe* recipe = object ? object->GetComponent<MyRecipe>() : nullptr;
  return recipe ? recipe->myRecipe : std::string();
}

void KitchenObjects::SetFoodCode(const Ref<SceneObject>& object, const std::string& code) {
  if (MyRecipe* recipe = object ? object->GetComponent<MyRecipe>() : nullptr) recipe->myRecipe = code;
}

}  // namespace snack
