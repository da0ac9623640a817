/*
 * Makes myRecipe reachable by name through the engine's type description.
 */
#include "game/shift/MyRecipe.h"

namespace snack {

void MyRecipe::Describe(TypeBuilder<MyRecipe>& b) {
  b.Base<Component>();
  b.Field("myRecipe", &MyRecipe::myRecipe);
}

}  // namespace snack
