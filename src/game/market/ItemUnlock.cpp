/*
 * Hands the base display its list of bought looks, built on each call from the strawberry and
 * chocolate sprites, and registers the sprite fields by name.
 */
#include "game/market/ItemUnlock.h"

namespace snack {

void ItemUnlock::Describe(TypeBuilder<ItemUnlock>& b) {
  b.Base<ToppingUnlockDisplay>();
  b.Field("strawberry", &ItemUnlock::strawberry);
  b.Field("chocolate", &ItemUnlock::chocolate);
  b.Field("sprinkles", &ItemUnlock::sprinkles);
  b.Field("marshMallows", &ItemUnlock::marshMallows);
}

std::vector<ToppingUnlockDisplay::BoughtLook> ItemUnlock::BoughtLooks() const {
  return {{"StrawberryFlavour", "StrawberryUpgrade", strawberry}, {"ChocolateFlavour", "ChocolateUpgrade", chocolate}};
}

}  // namespace snack
