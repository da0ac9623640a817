#pragma once

#include "engine/Input.h"
#include "engine/Render.h"

namespace snack {

class Engine;
class TypeRegistry;

// The engine's built-in components (pictures, text, buttons, tweens,
// animators, sound sources, camera, triggers) and the systems that serve
// them: pointer hit testing, trigger contacts and the draw list.
namespace ui {

void RegisterTypes(TypeRegistry& registry);
// Phase 1 of a frame: one pointer event, delivered through hit testing to the
// topmost active graphic under the pointer and up to its nearest handler; the
// other handlers on that handler's object hear the same press, release, click
// and drags.
void DispatchPointer(Engine& engine, const InputEvent& event);
// Each fixed step: box triggers that started to overlap report
// OnTriggerEnter2D to both objects.
void PhysicsStep(Engine& engine);
DrawList BuildDrawList(const Engine& engine);

}  // namespace ui
}  // namespace snack
