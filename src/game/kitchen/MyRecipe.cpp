/*
 * Reads and writes the food code held in an object's MyRecipe; a null object or one without that
 * component reads as an empty code and ignores writes.
 */
#include "game/kitchen/MyRecipe.h"

namespace snack {

void MyRecipe::Describe(TypeBuilder<MyRecipe>& b) {
  b.Base<Component>();
  b.Field("myRecipe", &MyRecipe::myRecipe);
}

std::string FoodCode(const SceneObject* object) {
  const MyRecipe* recipe = object ? object->GetComponent<MyRecipe>() : nullptr;
  return recipe ? recipe->myRecipe : std::string();
}

void SetFoodCode(SceneObject* object, const std::string& code) {
  if (MyRecipe* recipe = object ? object->GetComponent<MyRecipe>() : nullptr) recipe->myRecipe = code;
}

}  // namespace snack
