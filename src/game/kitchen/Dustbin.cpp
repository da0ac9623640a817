#include "game/kitchen/Dustbin.h"

#include "game/shift/ShiftController.h"

namespace snack {

void Dustbin::Register(TypeBuilder<ShiftController>&) {}

void Dustbin::IntoTheDustbin(Ref<SceneObject>, Ref<SceneObject>) {}
Routine Dustbin::PlayAnim_CloseDustbin(Ref<SceneObject>) { co_return; }

}  // namespace snack
