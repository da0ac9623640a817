#include "engine/ui/UiSystem.h"

#include "engine/Engine.h"

namespace snack::ui {

void RegisterTypes(TypeRegistry&) {}
void DispatchPointer(Engine&, const InputEvent&) {}
void PhysicsStep(Engine&) {}
DrawList BuildDrawList(const Engine&) { return {}; }

}  // namespace snack::ui
