#pragma once

#include <cstdint>
#include <vector>

#include "game/market/MarketParts.h"

namespace snack {

// What differs between the two shops' markets. The shop's rows are in
// ShopRules.cpp, beside the rest of what differs between the shops.

// Which icon the upgrade dialog shows beside its before and after values.
enum class MarketIcon { Coin, Tray, Burner, Shake };

// One item of a shop's market panel, in the order the price check walks them.
struct MarketItemRule {
  const char* itemName = nullptr;     // the item's object under the market panel, e.g. "Strawberry"
  const char* upgradeKey = nullptr;   // its upgrade flag, e.g. "StrawberryUpgrade"
  const char* dialogTitle = nullptr;  // the upgrade dialog's title, which also tells the buy button what to buy
  MarketIcon icon = MarketIcon::Coin;
  Sprite UpgradeablePieces::*boughtSprite = nullptr;  // the item's picture once bought, or none to keep it
};

// What a bought upgrade changes in the kitchen: at the purchase, and again
// at the set-up of every later shift.
struct KitchenChange {
  bool showsExtraTrays = false;                           // the parents of tray places Three and Four show
  bool onShakePlaces = false;                             // the new picture goes on both shake places
  Ref<SceneObject> UpgradeablePieces::*object = nullptr;  // the kitchen object changed
  Sprite UpgradeablePieces::*sprite = nullptr;            // its new picture
  const char* showChild = nullptr;                        // a child of the object to show
  const char* hideChild = nullptr;                        // a child of the object to hide
};

// An upgrade the set-up puts back on the kitchen when the stored `key` holds `value`.
struct UpgradeAtSetUp {
  const char* key = nullptr;
  int32_t value = 0;
  KitchenChange change = {};
};

// What buying one upgrade writes and changes in the kitchen there and then.
struct UpgradePurchase {
  const char* dialogTitle = nullptr;  // the dialog title that selects this row
  const char* upgradeKey = nullptr;   // its upgrade flag, set to 1
  const char* writtenKey = nullptr;   // the price or capacity key rewritten
  // The new value: `fixedValue` when it is not 0 (capacities), else the
  // dialog's after-value, added to the stored value of `baseKey` when there is one.
  const char* baseKey = nullptr;
  int32_t fixedValue = 0;
  KitchenChange change = {};
  const char* celebratedItem = nullptr;  // the market item whose "Celeberation" shows
};

struct MarketRules {
  const char* upgradeCountKey = nullptr;  // upgrades bought in this shop
  std::vector<MarketItemRule> items;
  std::vector<UpgradePurchase> purchases;
  // Bought upgrades put back on the kitchen at set-up, in this order.
  std::vector<UpgradeAtSetUp> atSetUp;
};

}  // namespace snack
