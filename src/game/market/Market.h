#pragma once

#include <optional>
#include <string>

#include "engine/Engine.h"

namespace snack {

class ShiftController;
class Text;
struct MarketItemRule;
struct UpgradePurchase;

// The market inside a restaurant: opening and closing its panel, the price
// tags with the stored coin total, dimming what the player cannot afford,
// the upgrade dialog, and buying an upgrade with what it changes.
// A part of the shift controller: its operations are registered on the
// controller under the names that scene controls use. The shop's tables of
// items and upgrades are rows of ShopRules.
class Market {
 public:
  // Tint of a price tag the player cannot afford yet.
  static constexpr float kDimmed = 0.5f;
  // Controller operation run by the market panel's slide when it ends.
  static constexpr const char* kSlideFinished = "OnMarketSlideFinished";

  explicit Market(ShiftController& shift) : shift_(shift) {}
  static void Register(TypeBuilder<ShiftController>& b);

  void OnMarket();
  void OnMarketClose();
  void PriceCheckAndDim();
  // `item` is the market item tapped.
  void OnItemTapInMarket(Ref<SceneObject> item);
  void OnCrossBtn();
  // `item` is the upgrade dialog's title label, which names the upgrade.
  void OnUpgradeBtn(Ref<SceneObject> item);
  // The panel's slide ended; after closing it leaves the panel hidden, so
  // the back key sees the market closed.
  void OnMarketSlideFinished();

  // The whole text as a decimal integer; none for anything else.
  static std::optional<int32_t> ParseInt(const std::string& text);

 private:
  const MarketItemRule* ItemRule(const std::string& itemName) const;
  const UpgradePurchase* PurchaseRule(const std::string& title) const;
  SceneObject* InMarket(const std::string& path) const;
  SceneObject* InDialog(const std::string& path) const;
  // The integer in a label, or none with an error line naming the label.
  std::optional<int32_t> LabelNumber(const Text* label, const std::string& what) const;
  void ShowAlreadyBought();
  void WriteTotalCoins();
  void MakeKitchenChange(const UpgradePurchase& row);
  // Makes sure the panel's slide tells the market when it ends.
  void ListenToSlide();

  ShiftController& shift_;
};

}  // namespace snack
