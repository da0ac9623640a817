/*
 * Eases an object back to a remembered local position: Awake fixes that position at once or
 * through a scheduled call, and Update then closes part of the gap each frame.
 */
#include "game/presentation/ToolController.h"

namespace snack {

void ToolController::Describe(TypeBuilder<ToolController>& b) {
  using C = ToolController;
  b.Base<Component>();
  b.Field("startPos", &C::startPos);
  b.Field("BounceBack", &C::BounceBack);
  b.Field("Delayed_Position", &C::Delayed_Position);
  b.Field("Delay_Timer", &C::Delay_Timer);
  b.Method("SetStartPosition", &C::SetStartPosition);
}

void ToolController::Awake() {
  if (Delayed_Position) {
    BounceBack = false;
    // Goes by the name registered in Describe, so both strings must match.
    Invoke("SetStartPosition", Delay_Timer);
  } else {
    SetStartPosition();
  }
}

void ToolController::SetStartPosition() {
  BounceBack = true;
  startPos = Owner().localPosition;
}

void ToolController::Update() {
  if (!BounceBack) return;
  Vec3& p = Owner().localPosition;
  // At 0.08 a gap of 100 becomes 92, then 84.64.
  p.x += (startPos.x - p.x) * kReturnPerFrame;
  p.y += (startPos.y - p.y) * kReturnPerFrame;
}

}  // namespace snack
