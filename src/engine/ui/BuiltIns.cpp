#include "engine/BuiltIns.h"

#include "engine/Engine.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Focus.h"
#include "engine/ui/UiSystem.h"

namespace snack {

namespace {

// Box triggers that are switched on. While there are none (the menus, every
// screen without triggers) the fixed step skips the contact pass, which
// would walk the whole scene to find nothing.
struct SwitchedOnColliders {
  int count = 0;
};

}  // namespace

void InstallBuiltIns(Engine& engine) {
  ui::RegisterTypes(engine.registry);
  int& colliders = engine.Local<SwitchedOnColliders>().count;
  engine.WatchSwitching(engine.registry.Of<BoxCollider2D>(),
                        [&colliders](Component&, bool on) { colliders += on ? 1 : -1; });
  FrameHooks hooks;
  hooks.input = [](Engine& e, const InputEvent& event) {
    ui::FocusInput(e, event);
    if (event.type != InputEventType::Key && event.type != InputEventType::Pad) ui::DispatchPointer(e, event);
  };
  hooks.frameEnd = ui::SettleFocus;
  hooks.fixedStep = [&colliders](Engine& e) {
    if (colliders > 0) ui::PhysicsStep(e);
  };
  hooks.draw = ui::BuildDrawList;
  engine.SetFrameHooks(std::move(hooks));
}

}  // namespace snack
