#include "game/market/ItemUnlockBurger.h"
#include "game/frame/StoredKeys.h"

namespace snack {

void ItemUnlockBurger::Describe(TypeBuilder<ItemUnlockBurger>& b) {
  b.Base<ToppingUnlockDisplay>();
  b.Field("ketchup", &ItemUnlockBurger::ketchup);
  b.Field("cheese", &ItemUnlockBurger::cheese);
}

std::vector<ToppingUnlockDisplay::BoughtLook> ItemUnlockBurger::BoughtLooks() const {
  return {{"Ketchup", keys::kKetchupMarketUpgrade, ketchup}, {"Cheese", keys::kCheeseMarketUpgrade, cheese}};
}

}  // namespace snack
