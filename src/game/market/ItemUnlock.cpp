#include "game/market/ItemUnlock.h"
#include "game/frame/StoredKeys.h"

namespace snack {

void ItemUnlock::Describe(TypeBuilder<ItemUnlock>& b) {
  b.Base<ToppingUnlockDisplay>();
  b.Field("strawberry", &ItemUnlock::strawberry);
  b.Field("chocolate", &ItemUnlock::chocolate);
  b.Field("sprinkles", &ItemUnlock::sprinkles);
  b.Field("marshMallows", &ItemUnlock::marshMallows);
}

std::vector<ToppingUnlockDisplay::BoughtLook> ItemUnlock::BoughtLooks() const {
  return {{"StrawberryFlavour", keys::kStrawberryUpgrade, strawberry},
          {"ChocolateFlavour", keys::kChocolateUpgrade, chocolate}};
}

}  // namespace snack
