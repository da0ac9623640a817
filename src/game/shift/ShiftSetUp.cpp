#include "game/shift/ShiftSetUp.h"

#include <algorithm>

#include "game/ads/AdsManagerWrapper.h"
#include "game/frame/MenuManager.h"
#include "game/frame/SoundManager.h"
#include "game/frontend/LevelButton.h"
#include "game/shift/CustomerProperties.h"
#include "game/shift/ItemName.h"
#include "game/shift/ShiftController.h"

namespace snack {

namespace {

using AdPosition = AdsManagerWrapper::AdPosition;

// The first play of level 4 or 8 asks for 10 coins more, unless the player
// has already bought more upgrades than this by then.
struct TargetRaise {
  int level;
  int maxUpgrades;
};
constexpr TargetRaise kLevel4Raise{4, 2};
constexpr TargetRaise kLevel8Raise{8, 5};
constexpr int32_t kTargetRaiseCoins = 10;

void SetLabelUnder(const Ref<SceneObject>& panel, const char* path, const std::string& text) {
  SetLabel(TextOf(panel ? panel->Find(path) : nullptr), text);
}

}  // namespace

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

AdsManagerWrapper* ShiftSetUp::ads() const { return AdsManagerWrapper::Instance(shift_.engine()); }

void ShiftSetUp::SetTimeScale(float s) { shift_.engine().time.SetTimeScale(s); }

void ShiftSetUp::SetUp() {
  const ShopRules& rules = shift_.rules;
  PrefStore& prefs = shift_.engine().prefs;
  GameManager& gm = shift_.gm();

  if (rules.adverts.hidesBannersAtSetUp) {
    if (AdsManagerWrapper* a = ads()) {
      a->HideBanner();
      a->HideRectBanner();
    }
  }
  if (rules.kitchen.places.showsBackTrays) ShowBackTrays();

  shift_.rewardedBtnName.clear();
  shift_.pauseCount = 0;

  if (rules.sounds.fryLoopDuringShift) StartFryLoop();
  if (SoundManager* sound = shift_.sound()) sound->PlayBackGround(1);

  gm.isBurgerSceneOn = rules.shop == Shop::Burger;
  PricePictures();
  if (rules.kitchen.frying.showsSmallBurnerParticles) ShowChild(shift_.fryBurner, "SmallBurnerParticles", true);

  shift_.isExtraCustomer = false;
  SetLabel(shift_.itemPrice, "Default");

  LevelWiseResetValues();
  shift_.market.CheckUpgrades();
  ReadLevel();

  size_t customers = static_cast<size_t>(std::max(0, LabelInt(shift_.totalCustomers)));
  for (auto* choices : {&shift_.typeOne_FirstItemSelected, &shift_.typeTwo_FirstItemSelected,
                        &shift_.typeTwo_SecondItemSelected, &shift_.typeThree_FirstItemSelected,
                        &shift_.typeThree_SecondItemSelected, &shift_.typeThree_ThirdItemSelected})
    choices->assign(customers, 0);

  shift_.recipes.SetRecipesOfCustomers();
  RaiseTargetOnFirstPlay();
  FillPausePanel();
  shift_.kitchen.machines.Start();
  Show(shift_.ChipsMachine, true);

  if (prefs.GetInt(rules.progress.tutorialKey) != 0) {
    Briefing();
  } else {
    Tutorial();
    prefs.SetInt(rules.progress.tutorialKey, 1);
    prefs.Flush();
  }
}

void ShiftSetUp::ShowBackTrays() {
  int32_t burnerPlaces = shift_.engine().prefs.GetInt(shift_.rules.kitchen.places.burnerCapacityKey);
  size_t shown = burnerPlaces == 4 ? 2 : burnerPlaces == 3 ? 1 : 0;
  for (size_t i = 0; i < shown && i < shift_.BackTrays.size(); ++i) Show(shift_.BackTrays[i], true);
}

void ShiftSetUp::StartFryLoop() {
  // The loop plays while the shift is on screen; OnScreenGone stops it, so a
  // loop left over from the last shift is not flipped off here.
  SoundManager* sound = shift_.sound();
  if (!sound || !sound->OneShotLooper || sound->OneShotLooper->IsPlaying()) return;
  sound->PlayToggleForOneShotSloop(sound->FrySound);
}

void ShiftSetUp::PricePictures() {
  PrefStore& prefs = shift_.engine().prefs;
  for (int c = 0; c < shift_.rules.prices.pricedItems; ++c) {
    for (const Ref<SceneObject>& slot : shift_.customers) {
      CustomerProperties* props = slot ? slot->GetComponent<CustomerProperties>() : nullptr;
      if (!props) continue;
      for (const Ref<SceneObject>& root : props->itemRoots) {
        SceneObject* picture = root ? root->GetChild(c) : nullptr;
        ItemName* item = picture ? picture->GetComponent<ItemName>() : nullptr;
        if (item) item->value = prefs.GetInt(shift_.rules.PriceKey(picture->name));
      }
    }
  }
}

void ShiftSetUp::LevelWiseResetValues() {
  GameManager& gm = shift_.gm();
  shift_.inLevelServedCustomers = 0;
  Show(shift_.starOne, false);
  Show(shift_.starTwo, false);
  Show(shift_.starThree, false);
  gm.levelObjective = 0;
  shift_.tipTotalSum = 0;
  shift_.customerTurn = 0;
  if (shift_.rules.kitchen.places.traysTakeBuns) gm.currentBorHOnTray = 0;
  gm.currentDonutsOnBurner = 0;
  gm.currentDonutsOnTray = 0;
  gm.recipeTypeTwoCount = 0;
  gm.recipeTypeThreeCount = 0;
  SetLabel(shift_.rewardCoins, "0");
}

LevelButton* ShiftSetUp::SelectedLevelButton() const {
  GameManager* gm = GameManager::Instance(shift_.engine());
  if (!gm || !gm->selectedLevel) return nullptr;
  const TypeInfo* type = shift_.engine().registry.Find(shift_.rules.levelComponent);
  Component* c = type ? gm->selectedLevel->GetComponent(*type) : nullptr;
  return dynamic_cast<LevelButton*>(c);
}

void ShiftSetUp::ReadLevel() {
  GameManager& gm = shift_.gm();
  LevelButton* button = SelectedLevelButton();
  if (!button) {
    // Without a level button nobody comes and the shift waits; say why.
    shift_.engine().log.Error(shift_.Owner().Path() + ": no level button with " + shift_.rules.levelComponent +
                              " was selected before the shift started");
  }
  gm.currentLevel = button ? button->levelNumber : 0;
  SetLabel(shift_.totalCustomers, button ? button->totalCustomersInLevel : 0);
  shift_.inLevelServedCustomers = LabelInt(shift_.totalCustomers);
}

void ShiftSetUp::RaiseTargetOnFirstPlay() {
  const ShopRules& rules = shift_.rules;
  PrefStore& prefs = shift_.engine().prefs;
  GameManager& gm = shift_.gm();
  int32_t upgrades = prefs.GetInt(rules.market.upgradeCountKey);
  const char* raisedKey = nullptr;
  if (gm.currentLevel == kLevel4Raise.level && prefs.GetInt(rules.progress.level4Key) == 0 && upgrades <= kLevel4Raise.maxUpgrades)
    raisedKey = rules.progress.level4Key;
  else if (gm.currentLevel == kLevel8Raise.level && prefs.GetInt(rules.progress.level8Key) == 0 &&
           upgrades <= kLevel8Raise.maxUpgrades)
    raisedKey = rules.progress.level8Key;
  if (raisedKey) {
    prefs.SetInt(raisedKey, 1);
    SetLabel(shift_.targetCoins, gm.levelObjective + kTargetRaiseCoins);
    prefs.Flush();
  } else {
    SetLabel(shift_.targetCoins, gm.levelObjective);
  }
}

void ShiftSetUp::FillPausePanel() {
  std::string target = LabelText(shift_.targetCoins);
  SetLabelUnder(shift_.pauseDialog, "LevelNumber", std::to_string(shift_.gm().currentLevel));
  SetLabelUnder(shift_.pauseDialog, "TargetCoins", target);
  SetLabelUnder(shift_.pauseDialog, "GoalCoins/TotalCoins", target);
}

void ShiftSetUp::Tutorial() {
  Show(shift_.BlackBG, true);
  Show(shift_.tutorial, true);
  PlayPanelTween(shift_.tutorial);
  SetTimeScale(0);
}

void ShiftSetUp::TutorialPlay() {
  SetTimeScale(1);
  Show(shift_.BlackBG, false);
  Show(shift_.tutorial, false);
  Briefing();
}

void ShiftSetUp::Briefing() {
  Show(shift_.BlackBG, true);
  if (shift_.rules.adverts.briefingShowsRectBanner)
    if (AdsManagerWrapper* a = ads()) a->ShowRectBanner(AdPosition::BottomRight);
  Show(shift_.briefing, true);
  PlayPanelTween(shift_.briefing);
  SetLabel(shift_.briefing_TargetCoins, LabelText(shift_.targetCoins));
  SetLabelUnder(shift_.briefing, "LevelNumber", std::to_string(shift_.gm().currentLevel));
  SetTimeScale(0);
}

void ShiftSetUp::OnPlay() {
  if (shift_.rules.adverts.playHidesRectBanner)
    if (AdsManagerWrapper* a = ads()) a->HideRectBanner();
  if (shift_.rules.sounds.playClicks)
    if (SoundManager* sound = shift_.sound()) sound->PlayClick();
  SetTimeScale(1);
  Show(shift_.BlackBG, false);
  Show(shift_.briefing, false);
  shift_.windows.RandomCustomerSelector();
  AnnounceUnlocks();
  shift_.engine().prefs.Flush();
}

void ShiftSetUp::AnnounceUnlocks() {
  PrefStore& prefs = shift_.engine().prefs;
  int level = shift_.gm().currentLevel;
  for (const ToppingUnlock& u : shift_.rules.menu.unlocks) {
    if (prefs.GetInt(u.key) != 2 || level != u.level) continue;
    prefs.SetInt(u.key, 3);
    if (u.kitchenObject) ShowChild(shift_.*u.kitchenObject, "Celeberation", true);
    if (shift_.rules.sounds.unlockCelebrationSparkles)
      if (SoundManager* sound = shift_.sound()) sound->PlayOneShots(sound->sparkle);
  }
}

void ShiftSetUp::OnPause() {
  ++shift_.pauseCount;
  Show(shift_.BlackBG, true);
  if (AdsManagerWrapper* a = ads()) {
    a->ShowInterstitial();
    if (shift_.rules.adverts.pauseShowsRectBanner) a->ShowRectBanner(AdPosition::BottomRight);
  }
  Show(shift_.pauseDialog, true);
  PlayPanelTween(shift_.pauseDialog);
  SetLabelUnder(shift_.pauseDialog, "GoalCoins/EarnedCoins", LabelText(shift_.EarnedCoins));
  SetTimeScale(0);
}

void ShiftSetUp::OnResume() {
  Show(shift_.BlackBG, false);
  Show(shift_.pauseDialog, false);
  AdsManagerWrapper* a = shift_.rules.adverts.resumeHidesBanners ? ads() : nullptr;
  if (a) a->HideRectBanner();
  ResetPanelTween(shift_.pauseDialog);
  SetTimeScale(1);
  if (a) a->HideBanner();
}

void ShiftSetUp::OnHomefromPause() {
  const ShopRules& rules = shift_.rules;
  if (rules.adverts.homeHidesRectBanner)
    if (AdsManagerWrapper* a = ads()) a->HideRectBanner();
  GameManager& gm = shift_.gm();
  gm.leftWindowEngaged = false;
  gm.middleWindowEngaged = false;
  gm.rightWindowEngaged = false;
  if (rules.sounds.fryLoopDuringShift)
    if (SoundManager* sound = shift_.sound(); sound && sound->OneShotLooper) sound->OneShotLooper->Stop();
  Show(shift_.BlackBG, false);
  Show(shift_.pauseDialog, false);
  ResetPanelTween(shift_.pauseDialog);
  SetTimeScale(1);
  if (MenuManager* menus = MenuManager::Instance(shift_.engine())) menus->PushMenu(rules.panels.homeFromPause);
}

void ShiftSetUp::OnBackBtnPress() {
  if (Shown(shift_.upgradeDialog)) return;
  if (Shown(shift_.Market)) {
    shift_.market.OnMarketClose();
    return;
  }
  if (shift_.rules.panels.backIgnoredDuringTutorial && Shown(shift_.tutorial)) return;
  for (const Ref<SceneObject>* panel : {&shift_.briefing, &shift_.levelFail, &shift_.levelPass,
                                        &shift_.levelFailExtraCustomerDialog})
    if (Shown(*panel)) return;
  if (shift_.rules.sounds.backClicks)
    if (SoundManager* sound = shift_.sound()) sound->PlayClick();
  OnPause();
}

void ShiftSetUp::OnScreenGone() {
  // Only the shift on screen owns the loop and the time scale: a newer shift
  // of the same shop may already have started.
  if (ShiftController::Running(shift_.engine(), shift_.rules.shop) != &shift_) return;
  // A shift left with its panels up (time scale 0) must not leave the menus
  // frozen behind it.
  shift_.engine().time.SetTimeScale(1);
  if (!shift_.rules.sounds.fryLoopDuringShift) return;
  SoundManager* sound = SoundManager::Existing(shift_.engine());
  if (sound && sound->OneShotLooper) sound->OneShotLooper->Stop();
}

}  // namespace snack
