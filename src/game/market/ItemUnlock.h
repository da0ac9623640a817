#pragma once

#include "game/market/ToppingUnlockDisplay.h"

namespace snack {

// The donut shop's topping unlock display.
class ItemUnlock : public ToppingUnlockDisplay {
 public:
  static void Describe(TypeBuilder<ItemUnlock>& b);

  Sprite strawberry;  // bought look of "StrawberryFlavour"
  Sprite chocolate;   // bought look of "ChocolateFlavour"
  Sprite sprinkles;
  Sprite marshMallows;

 protected:
  std::vector<BoughtLook> BoughtLooks() const override;
};

}  // namespace snack
