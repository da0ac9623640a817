#pragma once

#include <string>

#include "engine/Engine.h"

namespace snack {

// A menu item's picture in a recipe bubble: the food code a served item must
// carry, and the item's price for the current shift (read from the store at
// set-up).
class ItemName : public Component {
 public:
  static void Describe(TypeBuilder<ItemName>& b);

  std::string recipeName;
  int32_t value = 0;
};

}  // namespace snack
