#include "game/shift/LevelEnd.h"

#include "engine/ui/Text.h"
#include "game/ads/AdsManagerWrapper.h"
#include "game/frame/GameSettings.h"
#include "game/frame/MenuManager.h"
#include "game/frame/SceneHelpers.h"
#include "game/frame/SoundManager.h"
#include "game/shift/ShiftController.h"

namespace snack {

namespace {

using SC = ShiftController;
using AdPosition = AdsManagerWrapper::AdPosition;

// The reward button names the scene gives the offer dialog's video button
// and the market's video button.
constexpr const char* kExtraCustomerButton = "VideoBtn";
constexpr const char* kMarketVideoButton = "RewardedVideo";

}  // namespace

void LevelEnd::Register(TypeBuilder<ShiftController>& b) {
  b.Method("OnGameEnd", [](SC& c) { c.levelEnd.OnGameEnd(); });
  b.Method("RateUsPanelDelay", [](SC& c) { c.levelEnd.RateUsPanelDelay(); });
  b.Method("OnCrossBtnOnFail", [](SC& c) { c.levelEnd.OnCrossBtnOnFail(); });
  b.Method("OnRewardedClick", [](SC& c, Ref<SceneObject> btn) { c.levelEnd.OnRewardedClick(btn); });
  b.Method("OnRewardExtraCustomer", [](SC& c) { c.levelEnd.OnRewardExtraCustomer(); });
  b.Method("OnLevelPassNextButton", [](SC& c) { c.levelEnd.OnLevelPassNextButton(); });
  b.Method("OnReplayButton", [](SC& c) { c.levelEnd.OnReplayButton(); });
  b.Method("OnRateUsButton", [](SC& c) { c.levelEnd.OnRateUsButton(); });
  b.Method("OnMayBeLaterButton", [](SC& c) { c.levelEnd.OnMayBeLaterButton(); });
}

AdsManagerWrapper* LevelEnd::ads() const { return AdsManagerWrapper::Instance(shift_.engine()); }

void LevelEnd::CreditCoins(int32_t coins) {
  PrefStore& prefs = shift_.engine().prefs;
  prefs.SetInt("TotalCoins", prefs.GetInt("TotalCoins") + coins);
  coinsCredited_ = true;
}

void LevelEnd::OnGameEnd() {
  // Every step of the shift stops: burners, machines, patience, arrivals.
  shift_.CancelInvoke();
  shift_.gm().tickCount = 0;
  // Tips never count toward the target.
  const int32_t earned = LabelInt(shift_.EarnedCoins);
  if (earned < LabelInt(shift_.targetCoins)) Fail(earned);
  else Pass(earned);
}

void LevelEnd::Fail(int32_t earned) {
  const int32_t total = LabelInt(shift_.totalCustomers);
  const int32_t stayed = shift_.inLevelServedCustomers;
  if (!shift_.isExtraCustomer && (stayed == total || stayed == total - 1)) {
    // Nothing is credited while the offer is open: taking it plays on.
    Show(shift_.BlackBG, true);
    Show(shift_.levelFailExtraCustomerDialog, true);
    PlayPanelTween(shift_.levelFailExtraCustomerDialog);
    return;
  }
  CreditCoins(earned);
  shift_.engine().prefs.Flush();
  Show(shift_.BlackBG, true);
  OnCrossBtnOnFail();
}

void LevelEnd::Pass(int32_t earned) {
  GameManager& gm = shift_.gm();
  PrefStore& prefs = shift_.engine().prefs;
  if (prefs.GetInt("RateUs") != 0) {
    Show(shift_.RateUsDialog, false);
  } else if (++gm.rateUsCount % 2 == 0) {
    shift_.Invoke("RateUsPanelDelay", kRateUsDelaySeconds);
  }
  CreditCoins(earned + LabelInt(shift_.rewardCoins));

  Show(shift_.BlackBG, true);
  Show(shift_.levelPass, true);
  if (AdsManagerWrapper* a = ads()) {
    a->ShowInterstitial();
    if (shift_.rules.adverts.endPanelsShowRectBanner) a->ShowRectBanner(AdPosition::BottomRight);
  }
  PlayPanelTween(shift_.levelPass);
  SetLabel(shift_.levelPass_EarnedCoins, LabelText(shift_.EarnedCoins, "0"));

  RecordStars();
  if (shift_.rules.sounds.playsLevelCompleted)
    if (SoundManager* sound = shift_.sound()) sound->PlayOneShots(sound->LevelCompleted);
  UnlockNextLevel();
  // Stars and unlocks go to disk with the coins, so a crash while the pass
  // panel is up loses none of the pass.
  prefs.Flush();
}

void LevelEnd::RecordStars() {
  PrefStore& prefs = shift_.engine().prefs;
  const std::string key = shift_.rules.StarsKey(shift_.gm().currentLevel);
  const Ref<SceneObject>* progress[3] = {&shift_.starOne, &shift_.starTwo, &shift_.starThree};
  const Ref<SceneObject>* panel[3] = {&shift_.levelPass_Star1, &shift_.levelPass_Star2, &shift_.levelPass_Star3};
  // The progress stars light up in order, so each one earned replays the
  // panel's stars up to its own and the stored count only ever rises.
  for (int earned = 1; earned <= 3; ++earned) {
    if (!Shown(*progress[earned - 1])) continue;
    for (int s = 0; s < earned; ++s) shift_.StartRoutine(ShowStar(*panel[s], kStarSeconds[s]));
    if (prefs.GetInt(key) <= earned - 1) prefs.SetInt(key, earned);
  }
}

void LevelEnd::UnlockNextLevel() {
  PrefStore& prefs = shift_.engine().prefs;
  const int level = shift_.gm().currentLevel;
  const char* unlockedKey = shift_.rules.progress.unlockedLevelsKey;
  // Replaying an older level unlocks nothing.
  if (level != prefs.GetInt(unlockedKey)) return;
  if (shift_.rules.progress.opensBurgerShopAtLevel10 && level == kLastDonutLevel &&
      prefs.GetInt(kBurgerShop.progress.unlockedLevelsKey) == 0) {
    prefs.SetInt(kBurgerShop.progress.unlockedLevelsKey, 1);
    return;
  }
  prefs.SetInt(unlockedKey, level + 1);
}

Routine LevelEnd::ShowStar(Ref<SceneObject> Star, float timer) {
  co_await WaitSeconds(timer);
  if (SoundManager* sound = shift_.sound()) sound->PlayOneShots(shift_.rules.sounds.starSoundIsSparkle ? sound->sparkle : sound->CoinCollect);
  Show(Star, true);
}

void LevelEnd::RateUsPanelDelay() {
  Show(shift_.RateUsDialog, true);
  PlayPanelTween(shift_.RateUsDialog);
}

void LevelEnd::OnCrossBtnOnFail() {
  // Declining the extra customer ends the shift as a fail, and a fail keeps
  // the coins that were earned.
  if (!coinsCredited_) {
    CreditCoins(LabelInt(shift_.EarnedCoins));
    shift_.engine().prefs.Flush();
  }
  if (shift_.rules.sounds.failCloseClicks)
    if (SoundManager* sound = shift_.sound()) sound->PlayClick();
  Show(shift_.levelFailExtraCustomerDialog, false);
  ResetPanelTween(shift_.levelFailExtraCustomerDialog);
  if (AdsManagerWrapper* a = ads()) {
    a->ShowInterstitial();
    if (shift_.rules.adverts.endPanelsShowRectBanner) a->ShowRectBanner(AdPosition::BottomRight);
  }
  Show(shift_.levelFail, true);
  PlayPanelTween(shift_.levelFail);
  const std::string earned = LabelText(shift_.EarnedCoins, "0");
  SetLabel(shift_.levelFail_EarnedCoins, earned);
  SetLabel(shift_.levelFail_GoalEarnedCoins, earned);
  SetLabel(shift_.levelFail_TargetCoins, LabelText(shift_.targetCoins, "0"));
}

void LevelEnd::OnRewardedClick(Ref<SceneObject> btn) { shift_.rewardedBtnName = btn ? btn->name : std::string(); }

void LevelEnd::OnRewardExtraCustomer() {
  if (shift_.rewardedBtnName == kExtraCustomerButton) {
    GrantExtraCustomer();
  } else if (shift_.rewardedBtnName == kMarketVideoButton) {
    shift_.market.GrantVideoCoins(kVideoRewardCoins);
  }
}

void LevelEnd::GrantExtraCustomer() {
  // One extra customer per shift: the offer is never made twice.
  if (shift_.isExtraCustomer) return;
  shift_.isExtraCustomer = true;
  Show(shift_.BlackBG, false);
  Show(shift_.levelFailExtraCustomerDialog, false);
  ResetPanelTween(shift_.levelFailExtraCustomerDialog);
  SetLabel(shift_.totalCustomers, LabelInt(shift_.totalCustomers) + 1);
  if (!shift_.customers.empty() && shift_.customers[0]) {
    const Ref<SceneObject>& right = shift_.customers[0];
    shift_.windows.ResetCustomer(right);
    if (SceneObject* bar = right->Find("ProgressBar")) bar->SetActive(true);
  }
  shift_.kitchen.fryer.RestartCooking();
  shift_.kitchen.machines.Restart();
}

void LevelEnd::HideRectBannerOfEndPanels() {
  if (!shift_.rules.adverts.endPanelsShowRectBanner) return;
  if (AdsManagerWrapper* a = ads()) a->HideRectBanner();
}

void LevelEnd::OnLevelPassNextButton() {
  HideRectBannerOfEndPanels();
  PrefStore& prefs = shift_.engine().prefs;
  GameManager& gm = shift_.gm();
  if (shift_.rules.progress.opensBurgerShopAtLevel10 && gm.currentLevel == kLastDonutLevel &&
      prefs.GetInt(kBurgerShop.progress.unlockedLevelsKey) == 1 && prefs.GetInt("BurgerSceneOpened") == 0) {
    Show(gm.burgerParticle, true);
    prefs.SetInt("BurgerSceneOpened", 1);
  }
  if (MenuManager* menus = MenuManager::Instance(shift_.engine())) menus->PushMenu(GameManager::GameState::SelectionScene);
}

void LevelEnd::OnReplayButton() {
  HideRectBannerOfEndPanels();
  // Replay goes back to the level list; the player picks the level again.
  if (MenuManager* menus = MenuManager::Instance(shift_.engine())) menus->PushMenu(GameManager::GameState::SelectionScene);
}

void LevelEnd::OnRateUsButton() {
  HideRectBannerOfEndPanels();
  Engine& engine = shift_.engine();
  engine.prefs.SetInt("RateUs", 1);
  engine.prefs.Flush();
  GameSettings settings;
  std::string error;
  if (!GameSettings::Load(GameSettings::FileOf(engine), settings, error)) {
    engine.log.Error("The rating button cannot open the store page: " + error);
    return;
  }
  if (!engine.OpenUrl(settings.storePageUrl))
    engine.log.Error("The store page " + settings.storePageUrl + " could not be opened");
}

void LevelEnd::OnMayBeLaterButton() {
  HideRectBannerOfEndPanels();
  Show(shift_.RateUsDialog, false);
  ResetPanelTween(shift_.RateUsDialog);
}

}  // namespace snack
