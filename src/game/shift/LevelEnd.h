#pragma once

#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "game/frame/GameManager.h"
#include "game/shift/ShiftParts.h"

namespace snack {

class ShiftController;
class AdsManagerWrapper;
class CustomerWindows;
class Kitchen;
class Market;
struct ShopRules;

// The end of a shift: pass or fail against the coin target, coins, stars and
// unlocks, the end panels and their buttons, the extra customer and the
// rating prompt.
// A part of the shift controller: its operations are registered on the
// controller under the names that scheduled calls and scene controls use.
class LevelEnd {
 public:
  // The rating prompt comes this long after every second pass of a run.
  static constexpr float kRateUsDelaySeconds = 5;
  // When the pass-panel stars appear after the pass.
  static constexpr float kStarSeconds[3] = {0.4f, 1.3f, 2.2f};
  // Coins of the market's video reward.
  static constexpr int32_t kVideoRewardCoins = 20;
  // The last donut level; its first pass opens the burger shop.
  static constexpr int kLastDonutLevel = 10;
  // What the level end works on, and the parts it calls.
  struct View {
    Component& host;  // runs the star routines and the rating prompt's delay
    const ShopRules& rules;
    ShiftPanels& panels;
    ShiftLabels& labels;
    ShiftCounters& counters;
    ProgressParts& progress;
    WindowParts& windowParts;
    CustomerWindows& windows;
    Kitchen& kitchen;
    Market& market;
  };

  explicit LevelEnd(View view) : v_(view) {}
  static void Register(TypeBuilder<ShiftController>& b);

  // Called by the customer selector once every customer has come and gone.
  void OnGameEnd();
  void RateUsPanelDelay();
  // Waits `timer` game seconds, then plays the star sound and shows `Star`.
  Routine ShowStar(Ref<SceneObject> Star, float timer);
  // Shows the fail panel; as the offer dialog's close control it also
  // credits the shift's coins, which the fail without an offer already did.
  void OnCrossBtnOnFail();
  void OnRewardedClick(Ref<SceneObject> btn);
  // Grants what the reward button named by rewardedBtnName promises: the
  // extra customer ("VideoBtn") or the market's coins ("RewardedVideo").
  void OnRewardExtraCustomer();
  void OnLevelPassNextButton();
  void OnReplayButton();
  void OnRateUsButton();
  void OnMayBeLaterButton();

  // The shift's coins went into "TotalCoins" (a pass, a fail, a declined offer).
  bool CoinsCredited() const { return coinsCredited_; }

 private:
  void Fail(int32_t earned);
  void Pass(int32_t earned);
  void RecordStars();
  void UnlockNextLevel();
  void CreditCoins(int32_t coins);
  void GrantExtraCustomer();
  void HideRectBannerOfEndPanels();
  AdsManagerWrapper* ads() const;
  GameManager& gm() const { return GameManager::Running(v_.host.engine()); }

  View v_;
  bool coinsCredited_ = false;
};

}  // namespace snack
