#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/kitchen/KitchenParts.h"
#include "game/market/MarketParts.h"
#include "game/market/MarketRules.h"

namespace snack {

class ChildFinder;
class Text;

// The market inside a restaurant: opening and closing its panel, the price
// tags with the stored coin total, dimming what the player cannot afford,
// the upgrade dialog, buying an upgrade with what it changes, and putting
// the bought upgrades back on the kitchen when a shift is set up.
class Market {
 public:
  // What the market works on.
  struct View {
    Component& host;  // its registered OnMarketSlideFinished hears the panel's slide end
    const MarketRules& rules;
    MarketPanels& panels;
    UpgradeablePieces& pieces;
    KitchenPlaces& places;       // the tray places an upgrade adds
    MachineParts& machineParts;  // the shake places an upgrade gives a new look
    bool rectBannerWhileOpen;    // opening hides the rectangular banner, closing shows it again
    bool crossClicks;            // closing the upgrade dialog plays the button click
    bool purchaseSparkles;       // a purchase plays the sparkle
  };

  // Tint of a price tag the player cannot afford yet.
  static constexpr float kDimmed = 0.5f;
  // Controller operation run by the market panel's slide when it ends.
  static constexpr const char* kSlideFinished = "OnMarketSlideFinished";

  explicit Market(View view) : v_(view) {}
  // Registers the market's operations on the host type; `marketOf` gives a host's market.
  template <class Host, class Get>
  static void Register(TypeBuilder<Host>& b, Get marketOf);

  // Finds the children of the panels, the items and the upgraded kitchen
  // objects that the market looks up by name; the finder notes what is missing.
  void FindChildren(ChildFinder& find);
  // Applies the bought upgrades to the kitchen (shift set-up).
  void CheckUpgrades();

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
  // The coins of a watched video go to the stored total, which the open
  // market shows and prices against at once.
  void GrantVideoCoins(int32_t coins);

  // The whole text as a decimal integer; none for anything else.
  static std::optional<int32_t> ParseInt(const std::string& text);

 private:
  // One market item's children.
  struct ItemParts {
    Ref<SceneObject> item;         // "<itemName>" under the panel
    Ref<SceneObject> priceTag;     // "PriceTag"
    Ref<SceneObject> coin;         // "PriceTag/Coinimage"
    Ref<Text> price;               // "PriceTag/Price"
    Ref<Text> before;              // "BeforeValue", copied into the dialog
    Ref<Text> after;               // "AfterValue"
    Ref<SceneObject> celebration;  // "Celeberation"
    Ref<Text> name;                // "Name": what the panel calls the item, and so the dialog; may be missing
  };
  // The upgrade dialog's children.
  struct DialogParts {
    Ref<SceneObject> panel;                       // "Panel": the offer
    Ref<SceneObject> fullUpgraded;                // "FullUpgraded": the already-bought note
    Ref<Text> tag;                                // "Panel/Tag", the title
    Ref<Text> before;                             // "Panel/BeforeValue"
    Ref<Text> after;                              // "Panel/AfterValue"
    Ref<Text> price;                              // "Panel/Price"
    std::array<Ref<SceneObject>, 4> beforeIcons;  // "Panel/BeforeValue/<icon>", by MarketIcon
    std::array<Ref<SceneObject>, 4> afterIcons;
  };
  // The children a kitchen change shows and hides.
  struct ChangeParts {
    Ref<SceneObject> show;
    Ref<SceneObject> hide;
  };

  // The row and the children of a market item object, or none.
  int ItemIndex(const SceneObject* item) const;
  int ItemIndex(const std::string& itemName) const;
  const UpgradePurchase* PurchaseRule(const std::string& title) const;
  ChangeParts FindChange(ChildFinder& find, const KitchenChange& change);
  // The integer in a label, or none with an error line naming the label.
  std::optional<int32_t> LabelNumber(const Text* label, const std::string& what) const;
  void ShowAlreadyBought();
  void WriteTotalCoins();
  void MakeKitchenChange(const KitchenChange& change, const ChangeParts& parts);
  // Makes sure the panel's slide tells the market when it ends.
  void ListenToSlide();

  View v_;
  std::vector<ItemParts> items_;  // by the rows of rules.items
  DialogParts dialog_;
  Ref<Text> totalCoins_;                      // "TotalCoinsBG/TotalCoins" under the panel
  std::vector<ChangeParts> purchaseChanges_;  // by the rows of rules.purchases
  std::vector<ChangeParts> setUpChanges_;     // by the rows of rules.atSetUp
};

template <class Host, class Get>
void Market::Register(TypeBuilder<Host>& b, Get marketOf) {
  b.Method("CheckUpgrades", [marketOf](Host& h) { marketOf(h).CheckUpgrades(); });
  b.Method("OnMarket", [marketOf](Host& h) { marketOf(h).OnMarket(); });
  b.Method("OnMarketClose", [marketOf](Host& h) { marketOf(h).OnMarketClose(); });
  b.Method("PriceCheckAndDim", [marketOf](Host& h) { marketOf(h).PriceCheckAndDim(); });
  b.Method("OnItemTapInMarket", [marketOf](Host& h, Ref<SceneObject> item) { marketOf(h).OnItemTapInMarket(item); });
  b.Method("OnCrossBtn", [marketOf](Host& h) { marketOf(h).OnCrossBtn(); });
  b.Method("OnUpgradeBtn", [marketOf](Host& h, Ref<SceneObject> item) { marketOf(h).OnUpgradeBtn(item); });
  b.Method(kSlideFinished, [marketOf](Host& h) { marketOf(h).OnMarketSlideFinished(); });
}

}  // namespace snack
