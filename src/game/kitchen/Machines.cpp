#include "game/kitchen/Machines.h"

#include "game/shift/ShiftController.h"

namespace snack {

void Machines::Register(TypeBuilder<ShiftController>&) {}

void Machines::IceCreamShakeMaking() {}
void Machines::StopIceCreamShake() {}
void Machines::ChocoMaking() {}
void Machines::ItemOneOff(Ref<SceneObject>) {}

}  // namespace snack
