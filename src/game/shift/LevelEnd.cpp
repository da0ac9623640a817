#include "game/shift/LevelEnd.h"

#include "game/shift/ShiftController.h"

namespace snack {

void LevelEnd::Register(TypeBuilder<ShiftController>&) {}

void LevelEnd::OnGameEnd() {}
void LevelEnd::RateUsPanelDelay() {}
Routine LevelEnd::ShowStar(Ref<SceneObject>, float) { co_return; }
void LevelEnd::OnCrossBtnOnFail() {}
void LevelEnd::OnRewardedClick(Ref<SceneObject>) {}
void LevelEnd::OnRewardExtraCustomer() {}
void LevelEnd::OnLevelPassNextButton() {}
void LevelEnd::OnReplayButton() {}
void LevelEnd::OnRateUsButton() {}
void LevelEnd::OnMayBeLaterButton() {}

}  // namespace snack
