#pragma once

#include "game/market/ToppingUnlockDisplay.h"

namespace snack {

// The burger shop's topping unlock display.
class ItemUnlockBurger : public ToppingUnlockDisplay {
 public:
  static void Describe(TypeBuilder<ItemUnlockBurger>& b);

  Sprite ketchup;  // bought look of "Ketchup"
  Sprite cheese;   // bought look of "Cheese"

 protected:
  std::vector<BoughtLook> BoughtLooks() const override;
};

}  // namespace snack
