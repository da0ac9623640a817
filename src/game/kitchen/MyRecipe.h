#pragma once

#include <string>

#include "engine/Engine.h"

namespace snack {

// The food code of a servable kitchen item ("D", "DC", "Drink" ...); the
// kitchen writes it as the item is cooked and topped, and serving compares it
// with the recipe pictures' codes.
class MyRecipe : public Component {
 public:
  static void Describe(TypeBuilder<MyRecipe>& b);

  std::string myRecipe;
};

// The food code in the object's MyRecipe, empty without one.
std::string FoodCode(const SceneObject* object);
inline std::string FoodCode(const Ref<SceneObject>& object) { return FoodCode(object.get()); }
void SetFoodCode(SceneObject* object, const std::string& code);
inline void SetFoodCode(const Ref<SceneObject>& object, const std::string& code) { SetFoodCode(object.get(), code); }

}  // namespace snack
