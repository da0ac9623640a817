#include "game/shift/ShiftSetUp.h"

#include <algorithm>

#include "game/ads/AdsManagerWrapper.h"
#include "game/frame/MenuManager.h"
#include "game/frame/Saturating.h"
#include "game/frame/SettingsPanel.h"
#include "game/frame/SoundManager.h"
#include "game/frame/StoredKeys.h"
#include "game/frontend/LevelButton.h"
#include "game/kitchen/KitchenPlaces.h"
#include "game/shift/CustomerProperties.h"
#include "game/shift/ItemName.h"
#include "game/shift/ShiftController.h"

namespace snack {

namespace {

using AdPosition = AdsManagerWrapper::AdPosition;

}  // namespace

// Scheduled calls and scene controls find these operations by their strings, so a renamed string
// breaks its button or timer without a compile error.
void ShiftSetUp::Register(TypeBuilder<ShiftController>& b) {
  b.Method("LevelWiseResetValues", [](ShiftController& c) { c.setUp.LevelWiseResetValues(); });
  b.Method("Tutorial", [](ShiftController& c) { c.setUp.Tutorial(); });
  b.Method("TutorialPlay", [](ShiftController& c) { c.setUp.TutorialPlay(); });
  b.Method("Briefing", [](ShiftController& c) { c.setUp.Briefing(); });
  b.Method("OnPlay", [](ShiftController& c) { c.setUp.OnPlay(); });
  b.Method("OnPause", [](ShiftController& c) { c.setUp.OnPause(); });
  b.Method("OnResume", [](ShiftController& c) { c.setUp.OnResume(); });
  b.Method("OnHomefromPause", [](ShiftController& c) { c.setUp.OnHomefromPause(); });
}

// Can be null, so callers test the result and the shift runs on without adverts.
AdsManagerWrapper* ShiftSetUp::ads() const { return AdsManagerWrapper::Instance(v_.host.engine()); }

void ShiftSetUp::SetTimeScale(float s) { v_.host.engine().time.SetTimeScale(s); }

void ShiftSetUp::FindChildren(ChildFinder& find) {
  pauseLevel_ = find.NeedText(v_.panels.pauseDialog, "LevelNumber");
  pauseTarget_ = find.NeedText(v_.panels.pauseDialog, "TargetCoins");
  pauseGoalTotal_ = find.NeedText(v_.panels.pauseDialog, "GoalCoins/TotalCoins");
  pauseGoalEarned_ = find.NeedText(v_.panels.pauseDialog, "GoalCoins/EarnedCoins");
  briefingLevel_ = find.NeedText(v_.panels.briefing, "LevelNumber");
  // Looked up only where the rules show the flames, so the other shop's scene may lack the child
  // without being reported.
  smallFlames_ = v_.rules.kitchen.frying.showsSmallBurnerParticles
                     ? find.Need(v_.pieces.fryBurner, "SmallBurnerParticles")
                     : nullptr;
  // The lookup can run again, and leftovers would shift the indexes. Each unlock adds exactly one
  // entry, null when it has no kitchen object, because AnnounceUnlocks uses the same index for
  // both lists.
  unlockCelebrations_.clear();
  for (const ToppingUnlock& u : v_.rules.menu.unlocks)
    unlockCelebrations_.push_back(u.kitchenObject ? find.Need(v_.pieces.*u.kitchenObject, "Celeberation") : nullptr);
}

// The order matters: the reset comes before the level is read, the customer count before the
// choices are sized, the recipes before the target, and the target before the pause panel that
// copies it.
void ShiftSetUp::SetUp() {
  const ShopRules& rules = v_.rules;
  PrefStore& prefs = v_.host.engine().prefs;
  GameManager& gm = this->gm();

  if (rules.adverts.hidesBannersAtSetUp) {
    if (AdsManagerWrapper* a = ads()) {
      a->HideBanner();
      a->HideRectBanner();
    }
  }
  if (rules.kitchen.places.showsBackTrays) ShowBackTrays();

  v_.counters.rewardedBtnName.clear();
  v_.counters.pauseCount = 0;

  if (rules.sounds.fryLoopDuringShift) StartFryLoop();
  if (SoundManager* sound = SoundManager::Instance(v_.host.engine())) sound->PlayBackGround(1);

  // From here ShiftController::Current answers with this shop's shift.
  gm.isBurgerSceneOn = rules.shop == Shop::Burger;
  PricePictures();
  if (rules.kitchen.frying.showsSmallBurnerParticles) Show(smallFlames_, true);

  v_.counters.isExtraCustomer = false;
  SetLabel(v_.marketPanels.itemPrice, "Default");

  // Sets inLevelServedCustomers to 0, which ReadLevel then raises to the level's customer count;
  // the other way round the count would stay 0.
  LevelWiseResetValues();
  v_.market.CheckUpgrades();
  ReadLevel();

  // Clamped at 0 because a negative count cast to size_t would ask for an enormous list.
  size_t customers = static_cast<size_t>(std::max(0, LabelInt(v_.labels.totalCustomers)));
  // Replaces whatever the lists held, so five customers give six lists of five zeros, ready to be
  // indexed by customer.
  for (auto* choices : {&v_.recipeParts.typeOne_FirstItemSelected, &v_.recipeParts.typeTwo_FirstItemSelected,
                        &v_.recipeParts.typeTwo_SecondItemSelected, &v_.recipeParts.typeThree_FirstItemSelected,
                        &v_.recipeParts.typeThree_SecondItemSelected, &v_.recipeParts.typeThree_ThirdItemSelected})
    choices->assign(customers, 0);

  v_.recipes.SetRecipesOfCustomers();
  RaiseTargetOnFirstPlay();
  FillPausePanel();
  v_.kitchen.machines.Start();
  Show(v_.machineParts.ChipsMachine, true);

  // The key is written as soon as the tutorial is shown, not when it is finished, so a player who
  // leaves half-way gets the briefing next time.
  if (prefs.GetInt(rules.progress.tutorialKey) != 0) {
    Briefing();
  } else {
    Tutorial();
    prefs.SetInt(rules.progress.tutorialKey, 1);
    prefs.RequestFlush();
  }
}

void ShiftSetUp::ShowBackTrays() {
  int32_t burnerPlaces = UsableBurners(v_.host.engine(), v_.rules.kitchen.places);
  size_t shown = burnerPlaces == 4 ? 2 : burnerPlaces == 3 ? 1 : 0;
  for (size_t i = 0; i < shown && i < v_.places.BackTrays.size(); ++i) Show(v_.places.BackTrays[i], true);
}

void ShiftSetUp::StartFryLoop() {
  // The loop plays while the shift is on screen; OnScreenGone stops it, so a
  // loop left over from the last shift is not flipped off here.
  SoundManager* sound = SoundManager::Instance(v_.host.engine());
  // The call below is a toggle, so making it while the loop plays would silence it.
  if (!sound || !sound->OneShotLooper || sound->OneShotLooper->IsPlaying()) return;
  sound->PlayToggleForOneShotSloop(sound->FrySound);
}

void ShiftSetUp::PricePictures() {
  for (int c = 0; c < v_.rules.prices.pricedItems; ++c) {
    for (const Ref<SceneObject>& slot : v_.windowParts.customers) {
      CustomerProperties* props = slot ? slot->GetComponent<CustomerProperties>() : nullptr;
      if (!props) continue;
      for (const Ref<SceneObject>& root : props->itemRoots) {
        SceneObject* picture = root ? root->GetChild(c) : nullptr;
        ItemName* item = picture ? picture->GetComponent<ItemName>() : nullptr;
        if (item) item->value = StoredInRange(v_.host.engine(), v_.rules.PriceKey(picture->name), 0, kMaxStoredPrice);
      }
    }
  }
}

// Several of these counts sit in GameManager rather than in this controller, so a fresh controller
// alone would not clear them.
void ShiftSetUp::LevelWiseResetValues() {
  GameManager& gm = this->gm();
  v_.counters.inLevelServedCustomers = 0;
  Show(v_.progress.starOne, false);
  Show(v_.progress.starTwo, false);
  Show(v_.progress.starThree, false);
  gm.levelObjective = 0;
  v_.progress.tipTotalSum = 0;
  v_.windowParts.customerTurn = 0;
  if (v_.rules.kitchen.places.traysTakeBuns) gm.currentBorHOnTray = 0;
  gm.currentDonutsOnBurner = 0;
  gm.currentDonutsOnTray = 0;
  gm.recipeTypeTwoCount = 0;
  gm.recipeTypeThreeCount = 0;
  SetLabel(v_.labels.rewardCoins, "0");
}

// Finds the button's component by the type name in the rules. The result is null when no level is
// selected, the type isn't registered, the object lacks the component or it isn't a LevelButton.
LevelButton* ShiftSetUp::SelectedLevelButton() const {
  GameManager* gm = GameManager::Instance(v_.host.engine());
  if (!gm || !gm->selectedLevel) return nullptr;
  const TypeInfo* type = v_.host.engine().registry.Find(v_.rules.levelComponent);
  Component* c = type ? gm->selectedLevel->GetComponent(*type) : nullptr;
  return dynamic_cast<LevelButton*>(c);
}

void ShiftSetUp::ReadLevel() {
  GameManager& gm = this->gm();
  LevelButton* button = SelectedLevelButton();
  if (!button) {
    // Without a level button nobody comes and the shift waits; say why.
    v_.host.engine().log.Error(v_.host.Owner().Path() + ": no level button with " + v_.rules.levelComponent +
                               " was selected before the shift started");
  }
  gm.currentLevel = button ? button->levelNumber : 0;
  SetLabel(v_.labels.totalCustomers, button ? button->totalCustomersInLevel : 0);
  v_.counters.inLevelServedCustomers = LabelInt(v_.labels.totalCustomers);
}

void ShiftSetUp::RaiseTargetOnFirstPlay() {
  const ShopRules& rules = v_.rules;
  PrefStore& prefs = v_.host.engine().prefs;
  GameManager& gm = this->gm();
  int32_t upgrades = prefs.GetInt(rules.market.upgradeCountKey);
  for (const TargetRaise* raise : {&rules.progress.level4Raise, &rules.progress.level8Raise}) {
    if (gm.currentLevel != raise->level || prefs.GetInt(raise->key) != 0 || upgrades > raise->maxUpgrades) continue;
    prefs.SetInt(raise->key, 1);
    SetLabel(v_.labels.targetCoins, SaturatingAdd(gm.levelObjective, raise->coins));
    prefs.RequestFlush();
    return;
  }
  SetLabel(v_.labels.targetCoins, gm.levelObjective);
}

// Fills what stays fixed for the whole shift. The earned coins change, so OnPause writes them each
// time.
void ShiftSetUp::FillPausePanel() {
  std::string target = LabelText(v_.labels.targetCoins);
  SetLabel(pauseLevel_, gm().currentLevel);
  SetLabel(pauseTarget_, target);
  SetLabel(pauseGoalTotal_, target);
}

void ShiftSetUp::Tutorial() {
  Show(v_.panels.BlackBG, true);
  Show(v_.panels.tutorial, true);
  PlayPanelTween(v_.panels.tutorial);
  SetTimeScale(0);
}

// Time runs again only for a moment, since Briefing dims the shop and sets the scale back to 0.
void ShiftSetUp::TutorialPlay() {
  SetTimeScale(1);
  Show(v_.panels.BlackBG, false);
  Show(v_.panels.tutorial, false);
  Briefing();
}

void ShiftSetUp::Briefing() {
  Show(v_.panels.BlackBG, true);
  if (v_.rules.adverts.briefingShowsRectBanner)
    if (AdsManagerWrapper* a = ads()) a->ShowRectBanner(AdPosition::BottomRight);
  Show(v_.panels.briefing, true);
  PlayPanelTween(v_.panels.briefing);
  SetLabel(v_.panels.briefing_TargetCoins, LabelText(v_.labels.targetCoins));
  SetLabel(briefingLevel_, gm().currentLevel);
  SetTimeScale(0);
}

// Customers are first called here, not in SetUp, so none arrives while the tutorial or briefing is
// open.
void ShiftSetUp::OnPlay() {
  if (v_.rules.adverts.playHidesRectBanner)
    if (AdsManagerWrapper* a = ads()) a->HideRectBanner();
  if (v_.rules.sounds.playClicks)
    if (SoundManager* sound = SoundManager::Instance(v_.host.engine())) sound->PlayClick();
  SetTimeScale(1);
  Show(v_.panels.BlackBG, false);
  Show(v_.panels.briefing, false);
  v_.windows.RandomCustomerSelector();
  AnnounceUnlocks();
  // Comes after AnnounceUnlocks so that the unlock states it changed are saved too.
  v_.host.engine().prefs.RequestFlush();
}

void ShiftSetUp::AnnounceUnlocks() {
  PrefStore& prefs = v_.host.engine().prefs;
  int level = gm().currentLevel;
  const std::vector<ToppingUnlock>& unlocks = v_.rules.menu.unlocks;
  for (size_t i = 0; i < unlocks.size(); ++i) {
    const ToppingUnlock& u = unlocks[i];
    // Only a key at 2 on the unlock's own level passes. It is moved to 3 at once, so replaying the
    // level doesn't celebrate again.
    if (prefs.GetInt(u.key) != 2 || level != u.level) continue;
    prefs.SetInt(u.key, 3);
    if (i < unlockCelebrations_.size()) Show(unlockCelebrations_[i], true);
    if (v_.rules.sounds.unlockCelebrationSparkles)
      if (SoundManager* sound = SoundManager::Instance(v_.host.engine())) sound->PlayOneShots(sound->sparkle);
  }
}

// Reached both from the operation "OnPause" and from the back button, so pauseCount covers the
// two.
void ShiftSetUp::OnPause() {
  ++v_.counters.pauseCount;
  Show(v_.panels.BlackBG, true);
  if (AdsManagerWrapper* a = ads()) {
    a->ShowInterstitial();
    if (v_.rules.adverts.pauseShowsRectBanner) a->ShowRectBanner(AdPosition::BottomRight);
  }
  Show(v_.panels.pauseDialog, true);
  PlayPanelTween(v_.panels.pauseDialog);
  SetLabel(pauseGoalEarned_, LabelText(v_.labels.EarnedCoins));
  SetTimeScale(0);
}

void ShiftSetUp::OnResume() {
  Show(v_.panels.BlackBG, false);
  Show(v_.panels.pauseDialog, false);
  // One pointer serves both hide calls: it stays null when the rule is off or there is no advert
  // manager.
  AdsManagerWrapper* a = v_.rules.adverts.resumeHidesBanners ? ads() : nullptr;
  if (a) a->HideRectBanner();
  // Puts the tween back so the panel can play its opening again at the next pause.
  ResetPanelTween(v_.panels.pauseDialog);
  SetTimeScale(1);
  if (a) a->HideBanner();
}

void ShiftSetUp::OnHomefromPause() {
  const ShopRules& rules = v_.rules;
  if (rules.adverts.homeHidesRectBanner)
    if (AdsManagerWrapper* a = ads()) a->HideRectBanner();
  GameManager& gm = this->gm();
  // These flags belong to GameManager and LevelWiseResetValues doesn't clear them, so a shift
  // abandoned with customers at the counter has to free its windows here.
  gm.leftWindowEngaged = false;
  gm.middleWindowEngaged = false;
  gm.rightWindowEngaged = false;
  if (rules.sounds.fryLoopDuringShift)
    if (SoundManager* sound = SoundManager::Instance(v_.host.engine()); sound && sound->OneShotLooper)
      sound->OneShotLooper->Stop();
  Show(v_.panels.BlackBG, false);
  Show(v_.panels.pauseDialog, false);
  ResetPanelTween(v_.panels.pauseDialog);
  SetTimeScale(1);
  if (MenuManager* menus = MenuManager::Instance(v_.host.engine())) menus->PushMenu(rules.panels.homeFromPause);
}

void ShiftSetUp::OnBackBtnPress() {
  // The settings panel over the pause panel closes back to it.
  if (SettingsPanel::CloseIn(v_.host.Owner())) return;
  if (Shown(v_.marketPanels.upgradeDialog)) return;
  if (Shown(v_.marketPanels.Market)) {
    v_.market.OnMarketClose();
    return;
  }
  if (v_.rules.panels.backIgnoredDuringTutorial && Shown(v_.panels.tutorial)) return;
  for (const Ref<SceneObject>* panel :
       {&v_.panels.briefing, &v_.panels.levelFail, &v_.panels.levelPass, &v_.panels.levelFailExtraCustomerDialog})
    if (Shown(*panel)) return;
  if (v_.rules.sounds.backClicks)
    if (SoundManager* sound = SoundManager::Instance(v_.host.engine())) sound->PlayClick();
  OnPause();
}

void ShiftSetUp::OnStartBtnPress() {
  if (Shown(v_.panels.pauseDialog)) {
    OnResume();
    return;
  }
  for (const Ref<SceneObject>* panel :
       {&v_.marketPanels.Market, &v_.marketPanels.upgradeDialog, &v_.panels.tutorial, &v_.panels.briefing,
        &v_.panels.levelFail, &v_.panels.levelPass, &v_.panels.levelFailExtraCustomerDialog, &v_.panels.RateUsDialog})
    if (Shown(*panel)) return;
  OnPause();
}

// OnHomefromPause already restores the time scale and stops the loop; doing both here covers the
// exits that don't pass through it.
void ShiftSetUp::OnScreenGone() {
  // Only the shift on screen owns the loop and the time scale: a newer shift
  // of the same shop may already have started.
  if (ShiftController::Running(v_.host.engine(), v_.rules.shop) != &v_.host) return;
  // A shift left with its panels up (time scale 0) must not leave the menus
  // frozen behind it.
  v_.host.engine().time.SetTimeScale(1);
  if (!v_.rules.sounds.fryLoopDuringShift) return;
  SoundManager* sound = SoundManager::Existing(v_.host.engine());
  if (sound && sound->OneShotLooper) sound->OneShotLooper->Stop();
}

}  // namespace snack
