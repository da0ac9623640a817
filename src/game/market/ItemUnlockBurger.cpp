/*
 * Hands the base display its list of bought looks for ketchup and cheese, built on each call, and
 * registers both sprite fields.
 */
#include "game/market/ItemUnlockBurger.h"

namespace snack {

void ItemUnlockBurger::Describe(TypeBuilder<ItemUnlockBurger>& b) {
  b.Base<ToppingUnlockDisplay>();
  b.Field("ketchup", &ItemUnlockBurger::ketchup);
  b.Field("cheese", &ItemUnlockBurger::cheese);
}

std::vector<ToppingUnlockDisplay::BoughtLook> ItemUnlockBurger::BoughtLooks() const {
  return {{"Ketchup", "KetchupMarketUpgrade", ketchup}, {"Cheese", "CheeseMarketUpgrade", cheese}};
}

}  // namespace snack
