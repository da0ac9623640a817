/*
 * Passes enable, disable, start and tagged trigger entries on to scene listeners, with a wait
 * before the trigger ones.
 */
#include "game/presentation/PositionTrigger.h"

namespace snack {

void PositionTrigger::Describe(TypeBuilder<PositionTrigger>& b) {
  using C = PositionTrigger;
  b.Base<Component>();
  b.Field("tagToTrigger", &C::tagToTrigger);
  b.Field("Enable", &C::Enable);
  b.Field("Disable", &C::Disable);
  b.Field("start", &C::start);
  b.Field("TriggerEnter", &C::TriggerEnter);
  b.Field("delayTrigger", &C::delayTrigger);
  b.Field("delayEnable", &C::delayEnable);
  b.Field("delayStart", &C::delayStart);
}

void PositionTrigger::OnTriggerEnter2D(SceneObject& other) {
  if (other.tag == tagToTrigger) StartRoutine(DelayedEnter());
}

// Each entry runs its own wait, so two entries within delayTrigger seconds call the listeners
// twice; the tag is not checked again afterwards.
Routine PositionTrigger::DelayedEnter() {
  co_await WaitSeconds(delayTrigger);
  engine().Call(TriggerEnter);
}

}  // namespace snack
