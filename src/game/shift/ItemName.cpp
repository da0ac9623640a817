/*
 * Registers the food code and price of a menu picture.
 */
#include "game/shift/ItemName.h"

namespace snack {

void ItemName::Describe(TypeBuilder<ItemName>& b) {
  b.Base<Component>();
  b.Field("recipeName", &ItemName::recipeName);
  b.Field("value", &ItemName::value);
}

}  // namespace snack
