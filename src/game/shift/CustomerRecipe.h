#pragma once

#include "engine/Engine.h"

namespace snack {

// On a window's recipe bubble ("RightWindowRecipe" ...): the customer slot
// whose recipe the bubble shows.
class CustomerRecipe : public Component {
 public:
  static void Describe(TypeBuilder<CustomerRecipe>& b);

  Ref<SceneObject> customerToThisRecipe;
};

}  // namespace snack
