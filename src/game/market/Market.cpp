#include "game/market/Market.h"

#include <charconv>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenPosition.h"
#include "game/ads/AdsManagerWrapper.h"
#include "game/frame/SoundManager.h"
#include "game/shift/ShiftController.h"

namespace snack {

namespace {

using SC = ShiftController;

constexpr const char* kTotalCoinsKey = "TotalCoins";
constexpr const char* kIconNames[4] = {"CoinImage", "Tray", "Burner", "Shake"};

SceneObject* Under(SceneObject* o, const std::string& path) { return o ? o->Find(path) : nullptr; }

std::string TextUnder(SceneObject* o, const std::string& path) {
  Text* label = TextOf(Under(o, path));
  return label ? label->text : std::string();
}

void SetTextUnder(SceneObject* o, const std::string& path, const std::string& text) {
  if (Text* label = TextOf(Under(o, path))) label->text = text;
}

}  // namespace

void Market::Register(TypeBuilder<ShiftController>& b) {
  b.Method("OnMarket", [](SC& c) { c.market.OnMarket(); });
  b.Method("OnMarketClose", [](SC& c) { c.market.OnMarketClose(); });
  b.Method("PriceCheckAndDim", [](SC& c) { c.market.PriceCheckAndDim(); });
  b.Method("OnItemTapInMarket", [](SC& c, Ref<SceneObject> item) { c.market.OnItemTapInMarket(item); });
  b.Method("OnCrossBtn", [](SC& c) { c.market.OnCrossBtn(); });
  b.Method("OnUpgradeBtn", [](SC& c, Ref<SceneObject> item) { c.market.OnUpgradeBtn(item); });
  b.Method(kSlideFinished, [](SC& c) { c.market.OnMarketSlideFinished(); });
}

std::optional<int32_t> Market::ParseInt(const std::string& text) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  while (begin < end && *begin == ' ') ++begin;
  while (end > begin && end[-1] == ' ') --end;
  int32_t v = 0;
  auto [stop, error] = std::from_chars(begin, end, v);
  if (begin == end || error != std::errc() || stop != end) return std::nullopt;
  return v;
}

const MarketItemRule* Market::ItemRule(const std::string& itemName) const {
  for (const MarketItemRule& row : shift_.rules.marketItems)
    if (itemName == row.itemName) return &row;
  return nullptr;
}

const UpgradePurchase* Market::PurchaseRule(const std::string& title) const {
  for (const UpgradePurchase& row : shift_.rules.upgradePurchases)
    if (title == row.dialogTitle) return &row;
  return nullptr;
}

SceneObject* Market::InMarket(const std::string& path) const { return Under(shift_.Market.get(), path); }

SceneObject* Market::InDialog(const std::string& path) const { return Under(shift_.upgradeDialog.get(), path); }

std::optional<int32_t> Market::LabelNumber(const Text* label, const std::string& what) const {
  std::optional<int32_t> v = label ? ParseInt(label->text) : std::nullopt;
  if (!v) {
    // A price the market cannot read must never be taken as free.
    shift_.engine().log.Error(shift_.Owner().Path() + ": " + what + " " +
                              (label ? label->Owner().Path() + " holds \"" + label->text + "\"" : "is missing") +
                              ", which is not a whole number of coins");
  }
  return v;
}

void Market::OnMarket() {
  if (shift_.rules.marketRectBanner)
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance(shift_.engine())) ads->HideRectBanner();
  PriceCheckAndDim();
  WriteTotalCoins();
  Show(shift_.Market.get(), true);
  if (!shift_.Market) return;
  ListenToSlide();
  if (TweenPosition* slide = PositionTween(*shift_.Market, 0)) slide->PlayForward();
}

void Market::OnMarketClose() {
  if (shift_.rules.marketRectBanner)
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance(shift_.engine()))
      ads->ShowRectBanner(AdsManagerWrapper::AdPosition::BottomRight);
  if (!shift_.Market) return;
  ListenToSlide();
  TweenPosition* slide = PositionTween(*shift_.Market, 0);
  if (slide) slide->PlayReverse();
  // A panel that never slid in (or has no slide) is already at its closed
  // end: there is nothing to play back, so it hides at once.
  if (!slide || slide->Factor() <= 0) {
    if (slide) slide->SetEnabled(false);
    Show(shift_.Market.get(), false);
  }
}

void Market::OnMarketSlideFinished() {
  if (!shift_.Market) return;
  TweenPosition* slide = PositionTween(*shift_.Market, 0);
  // The slide's end listeners run at both ends; only the end of closing hides.
  if (!slide || (slide->IsReversed() && slide->Factor() <= 0)) Show(shift_.Market.get(), false);
}

void Market::ListenToSlide() {
  TweenPosition* slide = PositionTween(*shift_.Market, 0);
  if (!slide) return;
  SceneObject* self = &shift_.Owner();
  for (const Listener& l : slide->onFinished)
    if (l.target.get() == self && l.method == kSlideFinished) return;
  slide->onFinished.push_back(Listener{Ref<SceneObject>(self), shift_.Type().name, kSlideFinished, Arg{}});
}

void Market::PriceCheckAndDim() {
  PrefStore& prefs = shift_.engine().prefs;
  for (const MarketItemRule& row : shift_.rules.marketItems) {
    SceneObject* item = InMarket(row.itemName);
    if (!item) continue;
    SceneObject* tag = item->Find("PriceTag");
    if (prefs.GetInt(row.upgradeKey) != 0) {
      // A bought item stays tappable: its dialog says it is already bought.
      if (row.boughtSprite) SetPicture(item, shift_.*row.boughtSprite);
      Show(tag, false);
      continue;
    }
    std::optional<int32_t> price = LabelNumber(TextOf(Under(tag, "Price")), std::string("the price of ") + row.itemName);
    const bool affordable = price && prefs.GetInt(kTotalCoinsKey) >= *price;
    if (Button* button = item->GetComponent<Button>()) button->interactable = affordable;
    const float t = affordable ? 1.0f : kDimmed;
    const Color tint{t, t, t, 1};
    if (Image* image = ImageOf(tag)) image->color = tint;
    if (Image* coin = ImageOf(Under(tag, "Coinimage"))) coin->color = tint;
    if (Text* label = TextOf(Under(tag, "Price"))) label->color = tint;
  }
}

void Market::OnItemTapInMarket(Ref<SceneObject> item) {
  Show(shift_.upgradeDialog.get(), true);
  Show(shift_.upgradeBlackBG.get(), true);
  const MarketItemRule* row = item ? ItemRule(item->name) : nullptr;
  if (row) {
    const int32_t flag = shift_.engine().prefs.GetInt(row->upgradeKey);
    if (flag == 1) {
      ShowAlreadyBought();
    } else if (flag == 0) {
      SceneObject* panel = InDialog("Panel");
      SetTextUnder(panel, "Tag", row->dialogTitle);
      SetTextUnder(panel, "BeforeValue", TextUnder(item.get(), "BeforeValue"));
      SetTextUnder(panel, "AfterValue", TextUnder(item.get(), "AfterValue"));
      for (const char* value : {"BeforeValue", "AfterValue"})
        for (int icon = 0; icon < 4; ++icon)
          Show(Under(panel, std::string(value) + "/" + kIconNames[icon]), icon == static_cast<int>(row->icon));
      const std::string price = TextUnder(item.get(), "PriceTag/Price");
      SetTextUnder(panel, "Price", price);
      SetLabel(shift_.itemPrice, price);
    }
  }
  PlayPanelTween(shift_.upgradeDialog);
}

void Market::ShowAlreadyBought() {
  Show(InDialog("FullUpgraded"), true);
  Show(InDialog("Panel"), false);
}

void Market::OnCrossBtn() {
  if (shift_.rules.marketCrossClicks)
    if (SoundManager* sound = shift_.sound()) sound->PlayClick();
  Show(InDialog("FullUpgraded"), false);
  Show(InDialog("Panel"), true);
  Show(shift_.upgradeDialog.get(), false);
  ResetPanelTween(shift_.upgradeDialog);
  Show(shift_.upgradeBlackBG.get(), false);
}

void Market::OnUpgradeBtn(Ref<SceneObject> item) {
  PrefStore& prefs = shift_.engine().prefs;
  Text* titleLabel = TextOf(item.get());
  const UpgradePurchase* row = titleLabel ? PurchaseRule(titleLabel->text) : nullptr;
  const int32_t flag = row ? prefs.GetInt(row->upgradeKey) : -1;
  if (flag == 1) {
    ShowAlreadyBought();
  } else if (flag == 0) {
    std::optional<int32_t> price = LabelNumber(shift_.itemPrice.get(), "the upgrade dialog's price");
    // Read before anything is spent, so a bad value cannot take coins for nothing.
    std::optional<int32_t> afterValue =
        row->fixedValue != 0 ? std::optional<int32_t>(row->fixedValue)
                             : LabelNumber(TextOf(InDialog("Panel/AfterValue")), "the upgrade dialog's after-value");
    if (price && afterValue) {
      const int32_t coins = prefs.GetInt(kTotalCoinsKey);
      if (coins >= *price) {
        const char* counterKey = shift_.rules.upgradeCountKey;
        prefs.SetInt(counterKey, prefs.GetInt(counterKey) + 1);
        prefs.SetInt(row->upgradeKey, 1);
        ShowAlreadyBought();
        prefs.SetInt(kTotalCoinsKey, coins - *price);
        const int32_t base = row->fixedValue == 0 && row->baseKey ? prefs.GetInt(row->baseKey) : 0;
        prefs.SetInt(row->writtenKey, base + *afterValue);
        MakeKitchenChange(*row);
        OnCrossBtn();
        Show(InMarket(std::string(row->celebratedItem) + "/Celeberation"), true);
        if (shift_.rules.purchaseSparkles)
          if (SoundManager* sound = shift_.sound()) sound->PlayOneShots(sound->sparkle);
      }
      prefs.Flush();
    }
  }
  WriteTotalCoins();
  PriceCheckAndDim();
}

void Market::MakeKitchenChange(const UpgradePurchase& row) {
  if (row.showsExtraTrays) {
    for (size_t i = 2; i < shift_.trays.size(); ++i)
      if (shift_.trays[i]) Show(shift_.trays[i]->Parent(), true);
  }
  if (row.onShakePlaces && row.sprite) {
    for (const Ref<SceneObject>& place : shift_.iceCreamShake) SetPicture(place.get(), shift_.*row.sprite);
  }
  if (row.object) {
    SceneObject* object = (shift_.*row.object).get();
    if (row.sprite) SetPicture(object, shift_.*row.sprite);
    if (row.showChild) Show(Under(object, row.showChild), true);
  }
}

void Market::WriteTotalCoins() {
  SetTextUnder(shift_.Market.get(), "TotalCoinsBG/TotalCoins",
               std::to_string(shift_.engine().prefs.GetInt(kTotalCoinsKey)));
}

}  // namespace snack
