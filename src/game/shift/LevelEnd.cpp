#include "game/shift/LevelEnd.h"

#include "engine/ui/Text.h"
#include "game/ads/AdsManagerWrapper.h"
#include "game/frame/GameSettings.h"
#include "game/frame/MenuManager.h"
#include "game/frame/Saturating.h"
#include "game/frame/SceneHelpers.h"
#include "game/frame/SoundManager.h"
#include "game/frame/StoredKeys.h"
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

// These names are how buttons and scheduled calls reach this part; Pass schedules RateUsPanelDelay
// by the string used here.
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

AdsManagerWrapper* LevelEnd::ads() const { return AdsManagerWrapper::Instance(v_.host.engine()); }

void LevelEnd::CreditCoins(int32_t coins) {
  PrefStore& prefs = v_.host.engine().prefs;
  prefs.SetInt(keys::kTotalCoins, SaturatingAdd(prefs.GetInt(keys::kTotalCoins), coins));
  coinsCredited_ = true;
}

void LevelEnd::OnGameEnd() {
  // Every step of the shift stops: burners, machines, patience, arrivals.
  v_.host.CancelInvoke();
  gm().tickCount = 0;
  // Tips never count toward the target.
  const int32_t earned = LabelInt(v_.labels.EarnedCoins);
  if (earned < LabelInt(v_.labels.targetCoins))
    Fail(earned);
  else
    Pass(earned);
}

void LevelEnd::Fail(int32_t earned) {
  const int32_t total = LabelInt(v_.labels.totalCustomers);
  const int32_t stayed = v_.counters.inLevelServedCustomers;
  // The offer is made once, and only when the count is within one of the total: with a total of 8,
  // counts of 8 and 7 bring it and 6 does not.
  if (!v_.counters.isExtraCustomer && (stayed == total || stayed == total - 1)) {
    // Nothing is credited while the offer is open: taking it plays on.
    Show(v_.panels.BlackBG, true);
    Show(v_.panels.levelFailExtraCustomerDialog, true);
    PlayPanelTween(v_.panels.levelFailExtraCustomerDialog);
    return;
  }
  // Paid before OnCrossBtnOnFail runs, which then finds the flag set and only shows the fail
  // panel.
  CreditCoins(earned);
  v_.host.engine().prefs.RequestFlush();
  Show(v_.panels.BlackBG, true);
  OnCrossBtnOnFail();
}

void LevelEnd::Pass(int32_t earned) {
  GameManager& gm = this->gm();
  PrefStore& prefs = v_.host.engine().prefs;
  if (prefs.GetInt(keys::kRateUs) != 0) {
    Show(v_.panels.RateUsDialog, false);
  } else if (++gm.rateUsCount % 2 == 0) {
    v_.host.Invoke("RateUsPanelDelay", kRateUsDelaySeconds);
  }
  CreditCoins(SaturatingAdd(earned, LabelInt(v_.labels.rewardCoins)));

  Show(v_.panels.BlackBG, true);
  Show(v_.panels.levelPass, true);
  if (AdsManagerWrapper* a = ads()) {
    a->ShowInterstitial();
    if (v_.rules.adverts.endPanelsShowRectBanner) a->ShowRectBanner(AdPosition::BottomRight);
  }
  PlayPanelTween(v_.panels.levelPass);
  SetLabel(v_.panels.levelPass_EarnedCoins, LabelText(v_.labels.EarnedCoins, "0"));

  RecordStars();
  if (v_.rules.sounds.playsLevelCompleted)
    if (SoundManager* sound = SoundManager::Instance(v_.host.engine())) sound->PlayOneShots(sound->LevelCompleted);
  UnlockNextLevel();
  // Stars and unlocks go to disk with the coins, so a crash while the pass
  // panel is up loses none of the pass.
  prefs.RequestFlush();
}

// Takes the result from which progress stars are showing, so they must still be in their final
// state when Pass calls this.
void LevelEnd::RecordStars() {
  PrefStore& prefs = v_.host.engine().prefs;
  const std::string key = v_.rules.StarsKey(gm().currentLevel);
  const Ref<SceneObject>* progress[3] = {&v_.progress.starOne, &v_.progress.starTwo, &v_.progress.starThree};
  const Ref<SceneObject>* panel[3] = {&v_.panels.levelPass_Star1, &v_.panels.levelPass_Star2,
                                      &v_.panels.levelPass_Star3};
  // The progress stars light up in order, so each one earned replays the
  // panel's stars up to its own and the stored count only ever rises.
  for (int earned = 1; earned <= 3; ++earned) {
    if (!Shown(*progress[earned - 1])) continue;
    // With two stars lit, the first round starts star 1 and the second starts stars 1 and 2.
    for (int s = 0; s < earned; ++s) v_.host.StartRoutine(ShowStar(*panel[s], kStarSeconds[s]));
    // A stored 2 is kept when one star is earned; a stored 0 with three lit goes to 1, 2, then 3.
    if (prefs.GetInt(key) <= earned - 1) prefs.SetInt(key, earned);
  }
}

void LevelEnd::UnlockNextLevel() {
  PrefStore& prefs = v_.host.engine().prefs;
  const int level = gm().currentLevel;
  const char* unlockedKey = v_.rules.progress.unlockedLevelsKey;
  // Replaying an older level unlocks nothing.
  if (level != prefs.GetInt(unlockedKey)) return;
  // Passing the last donut level while the burger shop is closed opens that shop's first level
  // instead; the return leaves the donut shop's own count unchanged.
  if (v_.rules.progress.opensBurgerShopAtLevel10 && level == kLastDonutLevel &&
      prefs.GetInt(kBurgerShop.progress.unlockedLevelsKey) == 0) {
    prefs.SetInt(kBurgerShop.progress.unlockedLevelsKey, 1);
    return;
  }
  prefs.SetInt(unlockedKey, SaturatingAdd(level, 1));
}

// The parameters are taken by value, so the coroutine holds its own copies across the wait.
Routine LevelEnd::ShowStar(Ref<SceneObject> Star, float timer) {
  co_await WaitSeconds(timer);
  if (SoundManager* sound = SoundManager::Instance(v_.host.engine()))
    sound->PlayOneShots(v_.rules.sounds.starSoundIsSparkle ? sound->sparkle : sound->CoinCollect);
  Show(Star, true);
}

void LevelEnd::RateUsPanelDelay() {
  Show(v_.panels.RateUsDialog, true);
  PlayPanelTween(v_.panels.RateUsDialog);
}

// Reached from the offer's close button and straight from Fail. Only the first case still has
// coins to pay.
void LevelEnd::OnCrossBtnOnFail() {
  // Declining the extra customer ends the shift as a fail, and a fail keeps
  // the coins that were earned.
  if (!coinsCredited_) {
    CreditCoins(LabelInt(v_.labels.EarnedCoins));
    v_.host.engine().prefs.RequestFlush();
  }
  if (v_.rules.sounds.failCloseClicks)
    if (SoundManager* sound = SoundManager::Instance(v_.host.engine())) sound->PlayClick();
  Show(v_.panels.levelFailExtraCustomerDialog, false);
  ResetPanelTween(v_.panels.levelFailExtraCustomerDialog);
  if (AdsManagerWrapper* a = ads()) {
    a->ShowInterstitial();
    if (v_.rules.adverts.endPanelsShowRectBanner) a->ShowRectBanner(AdPosition::BottomRight);
  }
  Show(v_.panels.levelFail, true);
  PlayPanelTween(v_.panels.levelFail);
  const std::string earned = LabelText(v_.labels.EarnedCoins, "0");
  SetLabel(v_.panels.levelFail_EarnedCoins, earned);
  SetLabel(v_.panels.levelFail_GoalEarnedCoins, earned);
  SetLabel(v_.panels.levelFail_TargetCoins, LabelText(v_.labels.targetCoins, "0"));
}

// The reward call carries no button, so the name is kept here for it. A null button clears the
// name, and then neither reward matches.
void LevelEnd::OnRewardedClick(Ref<SceneObject> btn) { v_.counters.rewardedBtnName = btn ? btn->name : std::string(); }

void LevelEnd::OnRewardExtraCustomer() {
  if (v_.counters.rewardedBtnName == kExtraCustomerButton) {
    GrantExtraCustomer();
  } else if (v_.counters.rewardedBtnName == kMarketVideoButton) {
    v_.market.GrantVideoCoins(kVideoRewardCoins);
  }
}

void LevelEnd::GrantExtraCustomer() {
  // One extra customer per shift: the offer is never made twice.
  if (v_.counters.isExtraCustomer) return;
  // Besides ruling out a second offer, the flag keeps the selector from scheduling Middle and
  // Left, so the extra customer comes to Right.
  v_.counters.isExtraCustomer = true;
  Show(v_.panels.BlackBG, false);
  Show(v_.panels.levelFailExtraCustomerDialog, false);
  ResetPanelTween(v_.panels.levelFailExtraCustomerDialog);
  // Raising the total lets the selector seat someone again: 8 of 8 becomes 8 of 9.
  SetLabel(v_.labels.totalCustomers, SaturatingAdd(LabelInt(v_.labels.totalCustomers), 1));
  if (!v_.windowParts.customers.empty() && v_.windowParts.customers[0]) {
    const Ref<SceneObject>& right = v_.windowParts.customers[0];
    // Books the refill that brings the extra customer about 4 seconds later. OnGameEnd cancelled
    // the earlier scheduled calls, so the shift needs this one to go on.
    v_.windows.ResetCustomer(right);
    // ResetCustomer has just hidden the progress bar, so it is shown again after that call.
    Show(v_.windows.Parts(0).progressBar, true);
  }
  // Cooking and machines stopped with the cancelled calls and have to be started again.
  v_.kitchen.fryer.RestartCooking();
  v_.kitchen.machines.Restart();
}

// Tests the same rule that decided whether the end panels showed the banner.
void LevelEnd::HideRectBannerOfEndPanels() {
  if (!v_.rules.adverts.endPanelsShowRectBanner) return;
  if (AdsManagerWrapper* a = ads()) a->HideRectBanner();
}

void LevelEnd::OnLevelPassNextButton() {
  HideRectBannerOfEndPanels();
  PrefStore& prefs = v_.host.engine().prefs;
  GameManager& gm = this->gm();
  if (v_.rules.progress.opensBurgerShopAtLevel10 && gm.currentLevel == kLastDonutLevel &&
      prefs.GetInt(kBurgerShop.progress.unlockedLevelsKey) == 1 && prefs.GetInt(keys::kBurgerSceneOpened) == 0) {
    Show(gm.burgerParticle, true);
    prefs.SetInt(keys::kBurgerSceneOpened, 1);
  }
  if (MenuManager* menus = MenuManager::Instance(v_.host.engine()))
    menus->PushMenu(GameManager::GameState::SelectionScene);
}

void LevelEnd::OnReplayButton() {
  HideRectBannerOfEndPanels();
  // Replay goes back to the level list; the player picks the level again.
  if (MenuManager* menus = MenuManager::Instance(v_.host.engine()))
    menus->PushMenu(GameManager::GameState::SelectionScene);
}

void LevelEnd::OnRateUsButton() {
  HideRectBannerOfEndPanels();
  Engine& engine = v_.host.engine();
  engine.prefs.SetInt(keys::kRateUs, 1);
  engine.prefs.RequestFlush();
  GameSettings settings;
  std::string error;
  if (!GameSettings::Load(GameSettings::FileOf(engine), settings, error)) {
    engine.log.Error("The rating button cannot open the store page: " + error);
    return;
  }
  if (!engine.OpenUrl(settings.storePageUrl))
    engine.log.Error("The store page " + settings.storePageUrl + " could not be opened");
}

// Leaves RateUs unset, so the dialog can return after later passes.
void LevelEnd::OnMayBeLaterButton() {
  HideRectBannerOfEndPanels();
  Show(v_.panels.RateUsDialog, false);
  ResetPanelTween(v_.panels.RateUsDialog);
}

}  // namespace snack
