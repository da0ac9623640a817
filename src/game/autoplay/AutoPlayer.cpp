#include "game/autoplay/AutoPlayer.h"

#include <algorithm>

#include "engine/i18n/Marks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/GameDriver.h"
#include "game/frame/MenuManager.h"
#include "game/frame/Saturating.h"
#include "game/frame/SceneHelpers.h"
#include "game/frontend/LevelProperties.h"
#include "game/frontend/LevelPropertiesBurgerScene.h"
#include "game/kitchen/ItemProperty.h"
#include "game/kitchen/MyRecipe.h"
#include "game/shift/ShiftController.h"

namespace snack {

namespace {

using GameState = GameManager::GameState;

// Frames between a release and the next look, so the game has answered the
// tap; and between looks when there is nothing to do.
constexpr int kSettleFrames = 1;
constexpr int kIdleFrames = 6;
constexpr int kKitchenSettleFrames = 6;
// The pass panel's stars come within 2.2 s; the next control is tapped after.
constexpr double kPassPanelSeconds = 3;
constexpr int32_t kNoteOrder = 32000;

bool Has(const Json& list, const char* name) {
  if (!list.IsArray()) return false;
  for (const Json& item : list.AsArray())
    if (item.IsString() && item.AsString() == name) return true;
  return false;
}

// Gives a shared null for a missing key or a non-object, so lookups can be nested without checks:
// a state without "ads" still lets Member(Member(state, "ads"), "showing") be asked, and it reads
// as null.
const Json& Member(const Json& object, const char* key) {
  static const Json kNull;
  const Json* found = object.IsObject() ? object.Find(key) : nullptr;
  return found ? *found : kNull;
}

std::string StringOf(const Json& j) { return j.IsString() ? j.AsString() : std::string(); }
int IntOf(const Json& j, int fallback) { return j.IsNumber() ? static_cast<int>(j.AsNumber()) : fallback; }

// Only looks: never makes a menu stack where there is none.
MenuManager* Menus(Engine& engine) {
  if (MenuManager* m = MenuManager::Existing(engine)) return m;
  return engine.FindObjectOfType<MenuManager>(true);
}

// A shift whose object is destroyed or inactive does not count, so a scene on its way out is not
// played. The donut shop is asked first.
ShiftController* LiveShift(Engine& engine) {
  for (Shop shop : {Shop::Donut, Shop::Burger}) {
    ShiftController* s = ShiftController::Running(engine, shop);
    if (s && !s->Owner().IsDestroyed() && s->Owner().ActiveInHierarchy()) return s;
  }
  return nullptr;
}

// Where a finger reaches the object: its middle, else another part of it
// that nothing covers (an advert may sit over a corner of the kitchen).
std::optional<Vec2> TouchPoint(const Engine& engine, const SceneObject& o) {
  if (o.IsDestroyed() || !o.ActiveInHierarchy()) return std::nullopt;
  std::optional<RectF> r = ui::ScreenRect(o);
  if (!r) return std::nullopt;
  for (auto [fx, fy] : {std::pair{0.5f, 0.5f},
                        {0.5f, 0.25f},
                        {0.25f, 0.5f},
                        {0.75f, 0.5f},
                        {0.5f, 0.75f},
                        {0.25f, 0.25f},
                        {0.75f, 0.25f},
                        {0.25f, 0.75f},
                        {0.75f, 0.75f}}) {
    const Vec2 p(r->x + r->w * fx, r->y + r->h * fy);
    if (p.x < 0 || p.x > kLogicalWidth || p.y < 0 || p.y > kLogicalHeight) continue;
    const Component* handler = ui::TopmostHandler(engine, p);
    if (handler && (&handler->Owner() == &o || o.IsDescendantOf(handler->Owner()))) return p;
  }
  return std::nullopt;
}

// The object's button can be pressed by a finger now.
bool Pressable(const Engine& engine, const SceneObject* o) {
  // CanPress alone is not enough: a button that is ready but covered or off screen has no touch
  // point, and a tap would miss it.
  const Button* b = o ? o->GetComponent<Button>() : nullptr;
  return b && b->CanPress() && TouchPoint(engine, *o);
}

std::string LabelOf(const SceneObject* o) {
  const Text* t = o ? o->GetComponent<Text>() : nullptr;
  return t ? t->text : std::string();
}

}  // namespace

AutoPlayer::AutoPlayer(Engine& engine) : engine_(engine) {
  engine_.log.Info("autoplay: on; the player's first tap or key takes over");
  Note(N_("Autoplay is on: tap or press a key to take over"));
}

AutoPlayer::~AutoPlayer() {
  if (SceneObject* note = note_.get(); note && !note->IsDestroyed()) engine_.Destroy(note);
}

void AutoPlayer::Note(const std::string& text) {
  SceneObject* note = note_.get();
  if (!note || note->IsDestroyed()) {
    // A canvas of its own over everything, kept across scene loads; nothing
    // in it catches the pointer.
    note = engine_.CreateObject("AutoplayNote");
    auto* canvas = note->AddComponent<Canvas>();
    canvas->screenSpace = true;
    canvas->sortingOrder = kNoteOrder;
    engine_.DontDestroyOnLoad(note);
    SceneObject* panel = engine_.CreateObject("Panel", note);
    panel->localPosition = Vec3(0, 262, 0);
    auto* ground = panel->AddComponent<Image>();
    ground->color = Color{0.1f, 0.08f, 0.12f, 0.7f};
    ground->size = Vec2(620, 40);
    ground->raycastTarget = false;
    SceneObject* label = engine_.CreateObject("Label", panel);
    auto* text = label->AddComponent<Text>();
    text->size = Vec2(600, 36);
    text->fontSize = 22;
    text->color = Color{1, 1, 1, 1};
    text->raycastTarget = false;
    note_ = note;
    noteText_ = text;
  }
  note->SetActive(true);
  if (Text* label = noteText_.get()) label->text = text;
}

// Ends play for this object, since BeforeFrame does nothing but tend the note once stopped_ is
// set. With forGood the note is hidden after kStopNoteSeconds; without it noteUntil_ is -1 and the
// note stays up.
void AutoPlayer::Stop(const std::string& note, bool forGood) {
  stopped_ = true;
  queued_.clear();
  engine_.log.Info("autoplay: " + note);
  Note(note);
  noteUntil_ = forGood ? engine_.time.RealSeconds() + kStopNoteSeconds : -1;
}

void AutoPlayer::BeforeFrame() {
  if (stopped_) {
    if (noteUntil_ >= 0 && engine_.time.RealSeconds() >= noteUntil_)
      if (SceneObject* note = note_.get()) note->SetActive(false);
    return;
  }
  // Only the player's input is queued at this point. A key that only
  // changes the sound or the window leaves it playing.
  for (const InputEvent& e : engine_.input.Queued()) {
    if (e.Plays()) {
      Stop(N_("Autoplay stopped: you have the controls"), true);
      return;
    }
  }
  if (releasePending_) {
    engine_.input.Push(InputEvent{InputEventType::PointerUp, releaseAt_, 0});
    releasePending_ = false;
    // The kitchen answers some taps a moment later (food goes onto the
    // fryer, a bubble ticks): the next look waits for it, unless the tap
    // is half of a pair.
    Wait(queued_.empty() && kitchenTap_ ? kKitchenSettleFrames : kSettleFrames);
    return;
  }
  if (wait_ > 0) {
    --wait_;
    return;
  }
  if (engine_.time.FrameCount() - lastProgress_ > kStuckFrames) {
    MenuManager* menus = Menus(engine_);
    std::string where = menus && !menus->navigationStack.empty()
                            ? GameManager::GameStateName(menus->navigationStack.back()) + " screen"
                            : "scene " + engine_.ActiveSceneName();
    gaveUpReason_ =
        "nothing moved on for " + std::to_string(kStuckFrames / 3600) + " minutes on the " + where + "; giving up";
    Stop(N_("Autoplay gave up: the game did not move on"), false);
    return;
  }
  Decide();
}

// Sends only the press; BeforeFrame sends the release from releaseAt_ on its next call. False
// means that no point of the object can be reached and nothing was sent, so callers may try
// something else.
bool AutoPlayer::Tap(SceneObject* object) {
  std::optional<Vec2> at = object ? TouchPoint(engine_, *object) : std::nullopt;
  if (!at) return false;
  releaseAt_ = *at;
  engine_.input.Push(InputEvent{InputEventType::PointerDown, releaseAt_, 0});
  releasePending_ = true;
  ++taps_;
  return true;
}

// Finds a button by the name of the method its click calls, not by its object's name, so the
// listener names in the scenes must match the strings used here. Buttons that cannot be pressed or
// reached are passed over, so with several matches the first reachable one is tapped.
bool AutoPlayer::TapCalling(const char* method) {
  for (Button* b : engine_.FindObjectsOfType<Button>()) {
    if (!b->CanPress()) continue;
    for (const Listener& l : b->onClick)
      if (l.method == method && TouchPoint(engine_, b->Owner())) return Tap(&b->Owner());
  }
  return false;
}

void AutoPlayer::Decide() {
  // A tap queued by the kitchen plan goes first (the dustbin after the item).
  kitchenTap_ = false;
  if (!queued_.empty()) {
    ShiftController* shift = LiveShift(engine_);
    std::string name = queued_.front();
    queued_.pop_front();
    kitchenTap_ = true;
    // When the next tap of a plan cannot be made, the kitchen has changed since the plan was drawn
    // up. The rest is dropped and this same call goes on to look afresh.
    if (shift && Tap(KitchenObject(*shift, name))) return;
    queued_.clear();
    kitchenTap_ = false;
  }
  // An advert is closed as soon as its close control shows.
  if (TapCalling("Close")) return;
  if (Frontend()) return;
  if (ShiftController* shift = LiveShift(engine_); shift && Shift(*shift)) return;
  Wait(kIdleFrames);
}

bool AutoPlayer::Frontend() {
  if (TapCalling("OnClickNo")) return true;  // the terms, on a fresh store
  MenuManager* menus = Menus(engine_);
  if (!menus || menus->navigationStack.empty()) return false;
  switch (menus->navigationStack.back()) {
    case GameState::MainMenuScene:
      return TapCalling("OnNo") || TapCalling("Play");
    case GameState::ExitPanel:
    case GameState::DummyScene:
      return TapCalling("OnNo");
    case GameState::SelectionScene:
      return SelectLevel();
    case GameState::GamePlayScene:
    case GameState::BurgerScene:
      return false;
  }
  return false;
}

bool AutoPlayer::SelectLevel() {
  MenuManager* menus = Menus(engine_);
  BaseMenu* screen = menus ? menus->LiveMenu(GameState::SelectionScene) : nullptr;
  if (!screen) return false;
  // The donut shop's levels in order, then the burger shop's; the first
  // that shows no stars and was not passed in this run is the next one.
  std::vector<std::pair<bool, LevelButton*>> buttons;
  for (auto* b : screen->Owner().GetComponentsInChildren<LevelProperties>(true)) buttons.emplace_back(false, b);
  for (auto* b : screen->Owner().GetComponentsInChildren<LevelPropertiesBurgerScene>(true))
    buttons.emplace_back(true, b);
  std::stable_sort(buttons.begin(), buttons.end(), [](const auto& x, const auto& y) {
    return std::make_pair(x.first, x.second->levelNumber) < std::make_pair(y.first, y.second->levelNumber);
  });
  for (const auto& [burger, button] : buttons) {
    const std::pair<bool, int> key{burger, button->levelNumber};
    const bool passed = std::any_of(results_.begin(), results_.end(), [&key](const LevelResult& r) {
      return r.burger == key.first && r.level == key.second;
    });
    if (passed || Shown(button->starOne)) continue;
    // The next level; it may still be sliding in.
    return Pressable(engine_, &button->Owner()) && Tap(&button->Owner());
  }
  if (!buttons.empty()) {
    done_ = true;
    engine_.log.Info("autoplay: the campaign took " + std::to_string(engine_.time.FrameCount()) + " frames (" +
                     std::to_string(static_cast<int>(engine_.time.RealSeconds())) + " s) and " + std::to_string(taps_) +
                     " taps");
    Stop("Autoplay: every level of both shops is passed", false);
    return true;
  }
  return false;
}

bool AutoPlayer::Shift(ShiftController& shift) {
  if (shift_.get() != &shift) {
    shift_ = &shift;
    marketVisited_ = marketLeft_ = endCounted_ = advertCleared_ = false;
    wantedUpgrade_.clear();
    paths_.clear();
    passSeenAt_ = 0;
    Progress();
  }
  Json state = Json::MakeObject();
  ReportGameState(engine_, state);
  const Json& panels = Member(state, "panels");
  const std::pair<bool, int> level{shift.rules.shop == Shop::Burger, IntOf(Member(state, "level"), 0)};
  LevelResult& tally = tally_[level];
  tally.burger = level.first;
  tally.level = level.second;

  if (Has(panels, "RateUsDialog") && TapCalling("OnMayBeLaterButton")) return true;
  if (Has(panels, "levelPass")) {
    if (!endCounted_) {
      endCounted_ = true;
      passSeenAt_ = engine_.time.FrameCount();
      tally.stars = IntOf(Member(state, "stars"), 0);
      if (coins_.count(level.first))
        coins_[level.first] = SaturatingAdd(
            coins_[level.first], int64_t{IntOf(Member(state, "earned"), 0)} + IntOf(Member(state, "tips"), 0));
      results_.push_back(tally);
      tally_.erase(level);
      Progress();
      engine_.log.Info(std::string("autoplay: ") + (level.first ? "burger" : "donut") + " level " +
                       std::to_string(level.second) + " passed with " + std::to_string(results_.back().stars) +
                       " stars");
    }
    if (engine_.time.FrameCount() - passSeenAt_ < static_cast<uint64_t>(kPassPanelSeconds * 60)) return false;
    return TapCalling("OnLevelPassNextButton");
  }
  if (Has(panels, "levelFail")) {
    if (!endCounted_) {
      endCounted_ = true;
      ++tally.retries;
      Progress();
    }
    return TapCalling("OnReplayButton");
  }
  if (Has(panels, "levelFailExtraCustomerDialog")) {
    // The offer's button plays the rewarded video (with adverts off it grants
    // at once); the customer comes with the video's reward.
    if (!TapCalling("Watch")) return false;
    ++tally.extraCustomers;
    return true;
  }
  if (Has(panels, "upgradeDialog")) return UpgradeDialog(shift);
  if (Has(panels, "Market")) return ShopInMarket(shift);
  if (Has(panels, "pauseDialog")) return TapCalling("OnResume");
  if (Has(panels, "tutorial")) return TapCalling("TutorialPlay");
  if (Has(panels, "briefing")) return TapCalling("OnPlay");
  const bool burger = shift.rules.shop == Shop::Burger;
  if (!marketVisited_ && MarketWorthAVisit(burger) && TapCalling("OnMarket")) {
    marketVisited_ = true;
    return true;
  }
  // An advert left over the kitchen (closing the market brings one in the
  // donut shop): a pause and a resume take it away.
  if (!advertCleared_ && Has(Member(Member(state, "ads"), "showing"), "MRec") && TapCalling("OnPause")) {
    advertCleared_ = true;
    return true;
  }
  return WorkKitchen(shift, state);
}

// Called again at each look while the market is open: it buys one item a time through
// UpgradeDialog, and closes the market when the first offer cannot be pressed or nothing is left.
bool AutoPlayer::ShopInMarket(ShiftController& shift) {
  if (marketLeft_) {
    // Still sliding out; a close that did not take is tapped again.
    Wait(kIdleFrames * 4);
    marketLeft_ = false;
    return true;
  }
  SceneObject* panel = shift.Market.get();
  if (!panel) return false;
  // Kitchen places first (they let more food through at once), then the
  // rest; the cheaper first in each. Only the first not yet bought is
  // bought: the coins are saved up for it.
  struct Offer {
    bool place = false;
    int price = 0;
    const MarketItemRule* rule = nullptr;
    SceneObject* item = nullptr;
  };
  std::vector<Offer> offers;
  for (const MarketItemRule& rule : shift.rules.market.items) {
    SceneObject* item = panel->Find(rule.itemName);
    SceneObject* tag = item ? item->Find("PriceTag") : nullptr;
    if (!item || !Shown(tag)) continue;  // bought: its price tag is gone
    Offer offer{.price = LabelInt(tag->Find("Price") ? tag->Find("Price")->GetComponent<Text>() : nullptr),
                .rule = &rule,
                .item = item};
    // The purchase with the same dialog title tells the kind: a nonzero fixedValue marks a kitchen
    // place.
    for (const UpgradePurchase& p : shift.rules.market.purchases)
      if (std::string(p.dialogTitle) == rule.dialogTitle) offer.place = p.fixedValue != 0;
    offers.push_back(offer);
  }
  // Places give false for !place and so sort first: a place at 300 comes before another upgrade at
  // 100, and within a kind the lower price wins.
  std::stable_sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) {
    return std::make_pair(!a.place, a.price) < std::make_pair(!b.place, b.price);
  });
  const bool burger = shift.rules.shop == Shop::Burger;
  SceneObject* total = panel->Find("TotalCoinsBG/TotalCoins");
  coins_[burger] = LabelInt(total ? total->GetComponent<Text>() : nullptr);
  // -1 stands for nothing left to buy, which MarketWorthAVisit takes as no reason to come back.
  nextPrice_[burger] = offers.empty() ? -1 : offers.front().price;
  if (!offers.empty() && Pressable(engine_, offers.front().item)) {
    // Remembered so that UpgradeDialog can tell the dialog this tap opens from any other.
    wantedUpgrade_ = offers.front().rule->dialogTitle;
    return Tap(offers.front().item);
  }
  if (!TapCalling("OnMarketClose")) return false;
  marketLeft_ = true;
  return true;
}

bool AutoPlayer::MarketWorthAVisit(bool burger) const {
  auto coins = coins_.find(burger);
  auto price = nextPrice_.find(burger);
  // Prices are known only from a visit, so each shop gets a first one whatever the coins. Later,
  // 250 coins against a next price of 300 skip the market.
  if (coins == coins_.end() || price == nextPrice_.end()) return true;  // not seen yet
  return price->second >= 0 && coins->second >= price->second;
}

bool AutoPlayer::UpgradeDialog(ShiftController& shift) {
  SceneObject* dialog = shift.upgradeDialog.get();
  SceneObject* panel = dialog ? dialog->Find("Panel") : nullptr;
  SceneObject* tag = panel ? panel->Find("Tag") : nullptr;
  // Buys only when the dialog's title is the one chosen in the market; a dialog with another title
  // is closed. Clearing wantedUpgrade_ after the tap means that the same dialog, if still up at
  // the next look, is crossed away and not bought from twice.
  if (Shown(panel) && !wantedUpgrade_.empty() && LabelOf(tag) == wantedUpgrade_ && TapCalling("OnUpgradeBtn")) {
    engine_.log.Info("autoplay: buying " + wantedUpgrade_);
    wantedUpgrade_.clear();
    return true;
  }
  return TapCalling("OnCrossBtn");
}

// Turns a name into an object below the shift's own. The path is cached, not the object, so each
// call finds whatever stands at that path now. A name that was not found is cached as an empty
// path and gives null until the next shift clears the cache.
SceneObject* AutoPlayer::KitchenObject(ShiftController& shift, const std::string& name) {
  auto it = paths_.find(name);
  std::string path;
  if (it != paths_.end()) {
    path = it->second;
  } else {
    // The kitchen object of that name nearest the screen's top (several
    // panels reuse names); "Window/Child" names a child of one.
    const size_t slash = name.find('/');
    const std::string head = name.substr(0, slash);
    SceneObject* best = nullptr;
    size_t bestDepth = 0;
    const std::string root = shift.Owner().Path();
    for (SceneObject* o : engine_.FindAllNamed(head, true)) {
      if (!o->IsDescendantOf(shift.Owner())) continue;
      const std::string p = o->Path();
      // Depth is the number of slashes in the path, so "A/B/Tray" (2) wins over "A/B/C/Tray" (3).
      const size_t depth = static_cast<size_t>(std::count(p.begin(), p.end(), '/'));
      if (!best || depth < bestDepth) best = o, bestDepth = depth;
    }
    // Cuts the shift's own path and the slash after it, then puts the child part back: under
    // "A/B", an object at "A/B/C/Window" asked for as "Window/Child" becomes "C/Window/Child".
    if (best) path = best->Path().substr(root.size() + 1) + (slash == std::string::npos ? "" : name.substr(slash));
    paths_[name] = path;
  }
  return path.empty() ? nullptr : shift.Owner().Find(path);
}

KitchenView AutoPlayer::SeeKitchen(ShiftController& shift, const Json& state) {
  KitchenView v;
  v.burgerShop = shift.rules.shop == Shop::Burger;
  const Json& customers = Member(state, "customers");
  if (customers.IsArray()) {
    for (const Json& c : customers.AsArray()) {
      if (!Member(c, "engaged").IsBool() || !Member(c, "engaged").AsBool()) continue;
      KitchenView::Customer cu;
      cu.window = StringOf(Member(c, "window"));
      const Json& recipe = Member(c, "recipe");
      const Json& delivered = Member(c, "delivered");
      if (!recipe.IsArray()) continue;
      for (size_t i = 0; i < recipe.AsArray().size(); ++i) {
        const bool done = delivered.IsArray() && i < delivered.AsArray().size() && delivered.AsArray()[i].IsBool() &&
                          delivered.AsArray()[i].AsBool();
        if (recipe.AsArray()[i].IsString() && !done) cu.wants.push_back(recipe.AsArray()[i].AsString());
      }
      if (const Json& p = Member(c, "patience"); p.IsNumber()) cu.patience = static_cast<float>(p.AsNumber());
      // Only a customer whose bubble shows takes anything; one arriving or
      // leaving does not.
      if (!Shown(KitchenObject(shift, cu.window + "WindowRecipe")) || cu.patience <= 0) continue;
      cu.cookieShown = Pressable(engine_, KitchenObject(shift, cu.window + "WindowRecipe/Cookie"));
      if (!cu.wants.empty()) v.customers.push_back(cu);
    }
  }
  if (const Json& burners = Member(state, "burners"); burners.IsArray())
    for (const Json& b : burners.AsArray())
      v.burners.push_back({StringOf(Member(b, "slot")), StringOf(Member(b, "food")), StringOf(Member(b, "state"))});
  if (const Json& trays = Member(state, "trays"); trays.IsArray()) {
    for (const Json& t : trays.AsArray()) {
      KitchenView::Tray tray;
      tray.slot = StringOf(Member(t, "slot"));
      tray.shown = Member(t, "shown").IsBool() && Member(t, "shown").AsBool();
      tray.bun = StringOf(Member(t, "bun"));
      if (tray.shown && !v.burgerShop) tray.code = StringOf(Member(t, "code"));
      if (tray.shown && v.burgerShop) {
        // A bare bun has no code of its own; what lies on it tells.
        SceneObject* slot = KitchenObject(shift, tray.slot);
        auto shown = [&](const char* child) { return slot && Shown(slot->Find(child)); };
        if (shown("Pati"))
          tray.code = shown("Cheese") ? "DC" : "D";
        else if (shown("HotDog"))
          tray.code = shown("Ketchup") ? "DS" : "H";
      }
      v.trays.push_back(tray);
    }
  }
  if (const Json& shakes = Member(state, "shakes"); shakes.IsArray())
    for (const Json& s : shakes.AsArray()) v.shakes.push_back(s.IsBool() && s.AsBool());
  v.sideProduct = Member(state, "sideProduct").IsBool() && Member(state, "sideProduct").AsBool();
  if (SceneObject* side = KitchenObject(shift, "ChocoOne"))
    if (const MyRecipe* code = side->GetComponent<MyRecipe>()) v.sideCode = code->myRecipe;
  const Json& places = Member(state, "places");
  v.burnerPlaces = IntOf(Member(places, "burners"), 2);
  v.trayPlaces = IntOf(Member(places, "trays"), 2);
  SceneObject* dustbin = KitchenObject(shift, "Dustbin");
  const Button* lid = dustbin ? dustbin->GetComponent<Button>() : nullptr;
  v.dustbinFree = lid && lid->interactable;
  return v;
}

// Taps the first step of the plan now and leaves the rest in queued_ for Decide, one a turn. Plans
// are not kept beyond that: once the queue is empty the kitchen is looked at again and a new plan
// is made.
bool AutoPlayer::WorkKitchen(ShiftController& shift, const Json& state) {
  std::vector<std::string> taps = NextKitchenTaps(SeeKitchen(shift, state));
  if (taps.empty()) return false;
  // A second tap on the selected item only takes its tick away: tap it
  // once more first.
  SceneObject* first = KitchenObject(shift, taps.front());
  const ItemProperty* item = first ? first->GetComponent<ItemProperty>() : nullptr;
  // With X already ticked, a plan of X, Y becomes X, X, Y: the first tap unticks X, the second
  // selects it and Y follows. first stays right, as the name in front is the same.
  if (item && Shown(item->tick)) taps.insert(taps.begin(), taps.front());
  queued_.assign(taps.begin() + 1, taps.end());
  // Set before the tap because the release reads it: with the queue empty, a kitchen tap is given
  // the longer settling time.
  kitchenTap_ = true;
  if (Tap(first)) return true;
  kitchenTap_ = false;
  queued_.clear();
  return false;
}

}  // namespace snack
