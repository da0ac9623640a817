#include "game/shift/ShiftSetUp.h"

#include "game/shift/ShiftController.h"

namespace snack {

void ShiftSetUp::Register(TypeBuilder<ShiftController>&) {}

void ShiftSetUp::SetUp() {}
void ShiftSetUp::LevelWiseResetValues() {}
void ShiftSetUp::Tutorial() {}
void ShiftSetUp::TutorialPlay() {}
void ShiftSetUp::Briefing() {}
void ShiftSetUp::OnPlay() {}
void ShiftSetUp::OnPause() {}
void ShiftSetUp::OnResume() {}
void ShiftSetUp::OnHomefromPause() {}
void ShiftSetUp::OnBackBtnPress() {}
void ShiftSetUp::CheckUpgrades() {}
void ShiftSetUp::OnScreenGone() {}

}  // namespace snack
