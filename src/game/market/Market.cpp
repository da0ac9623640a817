#include "game/market/Market.h"

#include <charconv>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenPosition.h"
#include "game/ads/AdsManagerWrapper.h"
#include "game/frame/SceneHelpers.h"
#include "game/frame/SoundManager.h"

namespace snack {

namespace {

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
  for (const MarketItemRule& row : v_.rules.items)
    if (itemName == row.itemName) return &row;
  return nullptr;
}

const UpgradePurchase* Market::PurchaseRule(const std::string& title) const {
  for (const UpgradePurchase& row : v_.rules.purchases)
    if (title == row.dialogTitle) return &row;
  return nullptr;
}

SceneObject* Market::InMarket(const std::string& path) const { return Under(v_.panels.Market.get(), path); }

SceneObject* Market::InDialog(const std::string& path) const { return Under(v_.panels.upgradeDialog.get(), path); }

std::optional<int32_t> Market::LabelNumber(const Text* label, const std::string& what) const {
  std::optional<int32_t> v = label ? ParseInt(label->text) : std::nullopt;
  if (!v) {
    // A price the market cannot read must never be taken as free.
    v_.host.engine().log.Error(v_.host.Owner().Path() + ": " + what + " " +
                              (label ? label->Owner().Path() + " holds \"" + label->text + "\"" : "is missing") +
                              ", which is not a whole number of coins");
  }
  return v;
}

void Market::OnMarket() {
  if (v_.rectBannerWhileOpen)
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance(v_.host.engine())) ads->HideRectBanner();
  PriceCheckAndDim();
  WriteTotalCoins();
  Show(v_.panels.Market.get(), true);
  if (!v_.panels.Market) return;
  ListenToSlide();
  if (TweenPosition* slide = PositionTween(*v_.panels.Market, 0)) slide->PlayForward();
}

void Market::OnMarketClose() {
  if (v_.rectBannerWhileOpen)
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance(v_.host.engine()))
      ads->ShowRectBanner(AdsManagerWrapper::AdPosition::BottomRight);
  if (!v_.panels.Market) return;
  ListenToSlide();
  TweenPosition* slide = PositionTween(*v_.panels.Market, 0);
  if (slide) slide->PlayReverse();
  // A panel that never slid in (or has no slide) is already at its closed
  // end: there is nothing to play back, so it hides at once.
  if (!slide || slide->Factor() <= 0) {
    if (slide) slide->SetEnabled(false);
    Show(v_.panels.Market.get(), false);
  }
}

void Market::OnMarketSlideFinished() {
  if (!v_.panels.Market) return;
  TweenPosition* slide = PositionTween(*v_.panels.Market, 0);
  // The slide's end listeners run at both ends; only the end of closing hides.
  if (!slide || (slide->IsReversed() && slide->Factor() <= 0)) Show(v_.panels.Market.get(), false);
}

void Market::ListenToSlide() {
  TweenPosition* slide = PositionTween(*v_.panels.Market, 0);
  if (!slide) return;
  SceneObject* self = &v_.host.Owner();
  for (const Listener& l : slide->onFinished)
    if (l.target.get() == self && l.method == kSlideFinished) return;
  slide->onFinished.push_back(Listener{Ref<SceneObject>(self), v_.host.Type().name, kSlideFinished, Arg{}});
}

void Market::PriceCheckAndDim() {
  PrefStore& prefs = v_.host.engine().prefs;
  for (const MarketItemRule& row : v_.rules.items) {
    SceneObject* item = InMarket(row.itemName);
    if (!item) continue;
    SceneObject* tag = item->Find("PriceTag");
    if (prefs.GetInt(row.upgradeKey) != 0) {
      // A bought item stays tappable: its dialog says it is already bought.
      if (row.boughtSprite) SetPicture(item, v_.pieces.*row.boughtSprite);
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
  Show(v_.panels.upgradeDialog.get(), true);
  Show(v_.panels.upgradeBlackBG.get(), true);
  const MarketItemRule* row = item ? ItemRule(item->name) : nullptr;
  if (row) {
    const int32_t flag = v_.host.engine().prefs.GetInt(row->upgradeKey);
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
      SetLabel(v_.panels.itemPrice, price);
    }
  }
  PlayPanelTween(v_.panels.upgradeDialog);
}

void Market::ShowAlreadyBought() {
  Show(InDialog("FullUpgraded"), true);
  Show(InDialog("Panel"), false);
}

void Market::OnCrossBtn() {
  if (v_.crossClicks)
    if (SoundManager* sound = SoundManager::Instance(v_.host.engine())) sound->PlayClick();
  Show(InDialog("FullUpgraded"), false);
  Show(InDialog("Panel"), true);
  Show(v_.panels.upgradeDialog.get(), false);
  ResetPanelTween(v_.panels.upgradeDialog);
  Show(v_.panels.upgradeBlackBG.get(), false);
}

void Market::OnUpgradeBtn(Ref<SceneObject> item) {
  PrefStore& prefs = v_.host.engine().prefs;
  Text* titleLabel = TextOf(item.get());
  const UpgradePurchase* row = titleLabel ? PurchaseRule(titleLabel->text) : nullptr;
  const int32_t flag = row ? prefs.GetInt(row->upgradeKey) : -1;
  if (flag == 1) {
    ShowAlreadyBought();
  } else if (flag == 0) {
    std::optional<int32_t> price = LabelNumber(v_.panels.itemPrice.get(), "the upgrade dialog's price");
    // Read before anything is spent, so a bad value cannot take coins for nothing.
    std::optional<int32_t> afterValue =
        row->fixedValue != 0 ? std::optional<int32_t>(row->fixedValue)
                             : LabelNumber(TextOf(InDialog("Panel/AfterValue")), "the upgrade dialog's after-value");
    if (price && afterValue) {
      const int32_t coins = prefs.GetInt(kTotalCoinsKey);
      if (coins >= *price) {
        const char* counterKey = v_.rules.upgradeCountKey;
        prefs.SetInt(counterKey, prefs.GetInt(counterKey) + 1);
        prefs.SetInt(row->upgradeKey, 1);
        ShowAlreadyBought();
        prefs.SetInt(kTotalCoinsKey, coins - *price);
        const int32_t base = row->fixedValue == 0 && row->baseKey ? prefs.GetInt(row->baseKey) : 0;
        prefs.SetInt(row->writtenKey, base + *afterValue);
        MakeKitchenChange(row->change);
        OnCrossBtn();
        Show(InMarket(std::string(row->celebratedItem) + "/Celeberation"), true);
        if (v_.purchaseSparkles)
          if (SoundManager* sound = SoundManager::Instance(v_.host.engine())) sound->PlayOneShots(sound->sparkle);
      }
      prefs.Flush();
    }
  }
  WriteTotalCoins();
  PriceCheckAndDim();
}

void Market::CheckUpgrades() {
  PrefStore& prefs = v_.host.engine().prefs;
  for (const UpgradeAtSetUp& u : v_.rules.atSetUp)
    if (prefs.GetInt(u.key) == u.value) MakeKitchenChange(u.change);
}

void Market::MakeKitchenChange(const KitchenChange& change) {
  if (change.showsExtraTrays) {
    for (size_t i = 2; i < v_.places.trays.size(); ++i)
      if (v_.places.trays[i]) Show(v_.places.trays[i]->Parent(), true);
  }
  if (change.onShakePlaces && change.sprite) {
    for (const Ref<SceneObject>& place : v_.machineParts.iceCreamShake) SetPicture(place, v_.pieces.*change.sprite);
  }
  if (change.object) {
    const Ref<SceneObject>& object = v_.pieces.*change.object;
    if (change.sprite) SetPicture(object, v_.pieces.*change.sprite);
    if (change.showChild) ShowChild(object, change.showChild, true);
    if (change.hideChild) ShowChild(object, change.hideChild, false);
  }
}

void Market::GrantVideoCoins(int32_t coins) {
  PrefStore& prefs = v_.host.engine().prefs;
  prefs.SetInt(kTotalCoinsKey, prefs.GetInt(kTotalCoinsKey) + coins);
  WriteTotalCoins();
  prefs.Flush();
  PriceCheckAndDim();
}

void Market::WriteTotalCoins() {
  SetTextUnder(v_.panels.Market.get(), "TotalCoinsBG/TotalCoins",
               std::to_string(v_.host.engine().prefs.GetInt(kTotalCoinsKey)));
}

}  // namespace snack
