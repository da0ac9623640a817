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

}  // namespace snack
