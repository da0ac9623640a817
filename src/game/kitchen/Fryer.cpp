#include "game/kitchen/Fryer.h"

#include "game/shift/ShiftController.h"

namespace snack {

void Fryer::Register(TypeBuilder<ShiftController>&) {}

void Fryer::OnDonutStageOne(Ref<SceneObject>, Ref<SceneObject>) {}
void Fryer::CookingStep(int) {}
void Fryer::BurnStep(int) {}
void Fryer::OnDonutGoesToTray(Ref<SceneObject>) {}
void Fryer::SetDonutOnTray(Ref<SceneObject>) {}
void Fryer::BurgerToPlate(Ref<SceneObject>, Ref<SceneObject>) {}
void Fryer::OnDonutGoesToTrayN(int, Ref<SceneObject>) {}
void Fryer::SetDonutOnTrayN(int, Ref<SceneObject>) {}

}  // namespace snack
