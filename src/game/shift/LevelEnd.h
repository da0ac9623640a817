#pragma once

#include <string>

#include "engine/Engine.h"

namespace snack {

class ShiftController;

// The end of a shift: pass or fail against the coin target, coins, stars and
// unlocks, the end panels and their buttons, the extra customer and the
// rating prompt.
// A part of the shift controller: its operations are registered on the
// controller under the names that scheduled calls and scene controls use.
class LevelEnd {
 public:
  explicit LevelEnd(ShiftController& shift) : shift_(shift) {}
  static void Register(TypeBuilder<ShiftController>& b);

  void OnGameEnd();
  void RateUsPanelDelay();
  Routine ShowStar(Ref<SceneObject> Star, float timer);
  void OnCrossBtnOnFail();
  void OnRewardedClick(Ref<SceneObject> btn);
  void OnRewardExtraCustomer();
  void OnLevelPassNextButton();
  void OnReplayButton();
  void OnRateUsButton();
  void OnMayBeLaterButton();

 private:
  ShiftController& shift_;
};

}  // namespace snack
