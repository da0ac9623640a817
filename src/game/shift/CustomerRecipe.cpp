/*
 * Registers the reference that ties a recipe bubble to its customer slot.
 */
#include "game/shift/CustomerRecipe.h"

namespace snack {

void CustomerRecipe::Describe(TypeBuilder<CustomerRecipe>& b) {
  b.Base<Component>();
  b.Field("customerToThisRecipe", &CustomerRecipe::customerToThisRecipe);
}

}  // namespace snack
