#include "game/market/Market.h"

#include <charconv>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenPosition.h"
#include "game/ads/AdsManagerWrapper.h"
#include "game/frame/Saturating.h"
#include "game/frame/SceneHelpers.h"
#include "game/frame/SoundManager.h"
#include "game/frame/StoredKeys.h"

namespace snack {

namespace {

// The order is tied to each item's icon value: OnItemTapInMarket shows the pair at that index, so
// 2 shows "Burner".
constexpr const char* kIconNames[4] = {"CoinImage", "Tray", "Burner", "Shake"};

}  // namespace

// Accepts a label only when all of it is one number that fits 32 bits, apart from spaces at either
// end. " 250 " gives 250, while "1,000", "250 coins", "+5" and an empty label give nothing.
std::optional<int32_t> Market::ParseInt(const std::string& text) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  while (begin < end && *begin == ' ') ++begin;
  while (end > begin && end[-1] == ' ') --end;
  int32_t v = 0;
  auto [stop, error] = std::from_chars(begin, end, v);
  // Overflow arrives as an error code, while trailing text shows only as a stop before the end:
  // "12a" parses 12 and stops at the "a".
  if (begin == end || error != std::errc() || stop != end) return std::nullopt;
  return v;
}

void Market::FindChildren(ChildFinder& find) {
  const Ref<SceneObject>& market = v_.panels.Market;
  totalCoins_ = find.NeedText(market, "TotalCoinsBG/TotalCoins");
  items_.clear();
  for (const MarketItemRule& row : v_.rules.items) {
    ItemParts parts;
    parts.item = find.Need(market, row.itemName);
    parts.priceTag = find.Need(parts.item, "PriceTag");
    parts.coin = find.Need(parts.priceTag, "Coinimage");
    parts.price = find.NeedText(parts.priceTag, "Price");
    parts.before = find.NeedText(parts.item, "BeforeValue");
    parts.after = find.NeedText(parts.item, "AfterValue");
    parts.celebration = find.Need(parts.item, "Celeberation");
    if (parts.item) parts.name = TextOf(parts.item->Find("Name"));
    items_.push_back(parts);
  }
  const Ref<SceneObject>& dialog = v_.panels.upgradeDialog;
  dialog_ = DialogParts{};
  dialog_.panel = find.Need(dialog, "Panel");
  dialog_.fullUpgraded = find.Need(dialog, "FullUpgraded");
  dialog_.tag = find.NeedText(dialog_.panel, "Tag");
  dialog_.before = find.NeedText(dialog_.panel, "BeforeValue");
  dialog_.after = find.NeedText(dialog_.panel, "AfterValue");
  dialog_.price = find.NeedText(dialog_.panel, "Price");
  for (size_t icon = 0; icon < dialog_.beforeIcons.size(); ++icon) {
    dialog_.beforeIcons[icon] = find.Need(dialog_.panel, std::string("BeforeValue/") + kIconNames[icon]);
    dialog_.afterIcons[icon] = find.Need(dialog_.panel, std::string("AfterValue/") + kIconNames[icon]);
  }
  purchaseChanges_.clear();
  for (const UpgradePurchase& row : v_.rules.purchases) purchaseChanges_.push_back(FindChange(find, row.change));
  setUpChanges_.clear();
  for (const UpgradeAtSetUp& row : v_.rules.atSetUp) setUpChanges_.push_back(FindChange(find, row.change));
}

// Looks up the children to show and hide ahead of time; a change that names no object, or no
// child, leaves those parts empty.
Market::ChangeParts Market::FindChange(ChildFinder& find, const KitchenChange& change) {
  ChangeParts parts;
  if (!change.object) return parts;
  const Ref<SceneObject>& object = v_.pieces.*change.object;
  if (change.showChild) parts.show = find.Need(object, change.showChild);
  if (change.hideChild) parts.hide = find.Need(object, change.hideChild);
  return parts;
}

// A null item must give -1: an entry whose object was not found also holds null and would
// otherwise match it.
int Market::ItemIndex(const SceneObject* item) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (item && items_[i].item.get() == item) return static_cast<int>(i);
  return -1;
}

// The search is bounded by both lists, so a result of 0 or more can index either of them.
int Market::ItemIndex(const std::string& itemName) const {
  for (size_t i = 0; i < v_.rules.items.size() && i < items_.size(); ++i)
    if (itemName == v_.rules.items[i].itemName) return static_cast<int>(i);
  return -1;
}

// The title is the link between tap and purchase: OnItemTapInMarket writes it into the dialog and
// OnUpgradeBtn looks it up here, so the item's and the purchase's titles must agree to the letter.
const UpgradePurchase* Market::PurchaseRule(const std::string& title) const {
  for (const UpgradePurchase& row : v_.rules.purchases)
    if (title == row.dialogTitle) return &row;
  return nullptr;
}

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
  // Prices and the balance are refreshed before the panel shows, so it does not open with the
  // state of the last visit.
  PriceCheckAndDim();
  WriteTotalCoins();
  Show(v_.panels.Market.get(), true);
  if (!v_.panels.Market) return;
  // The listener has to be in place before the slide plays, or its end could pass unheard.
  ListenToSlide();
  if (TweenPosition* slide = PositionTween(*v_.panels.Market, 0)) slide->PlayForward();
}

// Normally only starts the slide backwards and leaves the hiding to OnMarketSlideFinished. Closed
// at factor 0.4, the panel stays visible until the slide is back at 0.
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
    // PlayReverse has just started the slide, which has no way left to go, so it is switched off
    // again.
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

// Called on every open and close, so it first looks for its own listener; without that check each
// call would add another one.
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
  for (size_t i = 0; i < v_.rules.items.size() && i < items_.size(); ++i) {
    const MarketItemRule& row = v_.rules.items[i];
    const ItemParts& parts = items_[i];
    SceneObject* item = parts.item.get();
    if (!item) continue;
    SceneObject* tag = parts.priceTag.get();
    if (prefs.GetInt(row.upgradeKey) != 0) {
      // A bought item stays tappable: its dialog says it is already bought.
      if (row.boughtSprite) SetPicture(item, v_.pieces.*row.boughtSprite);
      Show(tag, false);
      continue;
    }
    std::optional<int32_t> price = LabelNumber(parts.price.get(), std::string("the price of ") + row.itemName);
    const bool affordable = price && prefs.GetInt(keys::kTotalCoins) >= *price;
    if (Button* button = item->GetComponent<Button>()) button->interactable = affordable;
    const float t = affordable ? 1.0f : kDimmed;
    const Color tint{t, t, t, 1};
    if (Image* image = ImageOf(tag)) image->color = tint;
    if (Image* coin = ImageOf(parts.coin)) coin->color = tint;
    if (Text* label = parts.price.get()) label->color = tint;
  }
}

void Market::OnItemTapInMarket(Ref<SceneObject> item) {
  Show(v_.panels.upgradeDialog.get(), true);
  Show(v_.panels.upgradeBlackBG.get(), true);
  const int i = ItemIndex(item.get());
  if (i >= 0) {
    const MarketItemRule& row = v_.rules.items[static_cast<size_t>(i)];
    const ItemParts& parts = items_[static_cast<size_t>(i)];
    const int32_t flag = v_.host.engine().prefs.GetInt(row.upgradeKey);
    if (flag == 1) {
      ShowAlreadyBought();
    } else if (flag == 0) {
      // The title names the upgrade for OnUpgradeBtn; it shows the item as the panel calls it.
      if (Text* tag = dialog_.tag.get())
        tag->Say(Phrase(LabelText(parts.name, row.dialogTitle), parts.name ? parts.name->context : ""),
                 row.dialogTitle);
      SetLabel(dialog_.before, LabelText(parts.before));
      SetLabel(dialog_.after, LabelText(parts.after));
      for (size_t icon = 0; icon < dialog_.beforeIcons.size(); ++icon) {
        Show(dialog_.beforeIcons[icon], icon == static_cast<size_t>(row.icon));
        Show(dialog_.afterIcons[icon], icon == static_cast<size_t>(row.icon));
      }
      const std::string price = LabelText(parts.price);
      SetLabel(dialog_.price, price);
      SetLabel(v_.panels.itemPrice, price);
    }
  }
  PlayPanelTween(v_.panels.upgradeDialog);
}

// Swaps the dialog's two faces; OnCrossBtn swaps them back.
void Market::ShowAlreadyBought() {
  Show(dialog_.fullUpgraded, true);
  Show(dialog_.panel, false);
}

void Market::OnCrossBtn() {
  if (v_.crossClicks)
    if (SoundManager* sound = SoundManager::Instance(v_.host.engine())) sound->PlayClick();
  // The buying face is restored on closing because opening the dialog for an unbought item fills
  // that face but does not show it.
  Show(dialog_.fullUpgraded, false);
  Show(dialog_.panel, true);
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
    std::optional<int32_t> afterValue = row->fixedValue != 0
                                            ? std::optional<int32_t>(row->fixedValue)
                                            : LabelNumber(dialog_.after.get(), "the upgrade dialog's after-value");
    if (price && afterValue) {
      const int32_t coins = prefs.GetInt(keys::kTotalCoins);
      if (coins >= *price) {
        const char* counterKey = v_.rules.upgradeCountKey;
        prefs.SetInt(counterKey, SaturatingAdd(prefs.GetInt(counterKey), 1));
        prefs.SetInt(row->upgradeKey, 1);
        ShowAlreadyBought();
        prefs.SetInt(keys::kTotalCoins, SaturatingAdd(coins, -int64_t{*price}));
        const int32_t base = row->fixedValue == 0 && row->baseKey ? prefs.GetInt(row->baseKey) : 0;
        prefs.SetInt(row->writtenKey, SaturatingAdd(base, *afterValue));
        const size_t r = static_cast<size_t>(row - v_.rules.purchases.data());
        MakeKitchenChange(row->change, r < purchaseChanges_.size() ? purchaseChanges_[r] : ChangeParts{});
        OnCrossBtn();
        const int celebrated = ItemIndex(row->celebratedItem);
        if (celebrated >= 0) Show(items_[static_cast<size_t>(celebrated)].celebration, true);
        if (v_.purchaseSparkles)
          if (SoundManager* sound = SoundManager::Instance(v_.host.engine())) sound->PlayOneShots(sound->sparkle);
      }
      prefs.RequestFlush();
    }
  }
  WriteTotalCoins();
  PriceCheckAndDim();
}

// Each row is tested on its own and needs the exact stored value. Several rows can apply, and when
// two set the same picture the later one stays.
void Market::CheckUpgrades() {
  PrefStore& prefs = v_.host.engine().prefs;
  for (size_t i = 0; i < v_.rules.atSetUp.size() && i < setUpChanges_.size(); ++i) {
    const UpgradeAtSetUp& u = v_.rules.atSetUp[i];
    if (prefs.GetInt(u.key) == u.value) MakeKitchenChange(u.change, setUpChanges_[i]);
  }
}

// The three parts are independent, and one change may use more than one of them. The children come
// from FindChange, made for the same change.
void Market::MakeKitchenChange(const KitchenChange& change, const ChangeParts& parts) {
  if (change.showsExtraTrays) {
    // Starts at index 2, so the first two tray places are left as they are; the parent is shown,
    // not the tray place itself.
    for (size_t i = 2; i < v_.places.trays.size(); ++i)
      if (v_.places.trays[i]) Show(v_.places.trays[i]->Parent(), true);
  }
  if (change.onShakePlaces && change.sprite) {
    for (const Ref<SceneObject>& place : v_.machineParts.iceCreamShake) SetPicture(place, v_.pieces.*change.sprite);
  }
  if (change.object) {
    const Ref<SceneObject>& object = v_.pieces.*change.object;
    if (change.sprite) SetPicture(object, v_.pieces.*change.sprite);
    Show(parts.show, true);
    Show(parts.hide, false);
  }
}

void Market::GrantVideoCoins(int32_t coins) {
  PrefStore& prefs = v_.host.engine().prefs;
  prefs.SetInt(keys::kTotalCoins, SaturatingAdd(prefs.GetInt(keys::kTotalCoins), coins));
  WriteTotalCoins();
  prefs.RequestFlush();
  PriceCheckAndDim();
}

void Market::WriteTotalCoins() {
  SetLabel(totalCoins_, std::to_string(v_.host.engine().prefs.GetInt(keys::kTotalCoins)));
}

}  // namespace snack
