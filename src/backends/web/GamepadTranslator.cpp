#include "backends/web/GamepadTranslator.h"

#include <optional>
#include <utility>

namespace snack {

void GamepadTranslator::Read(int pad, uint32_t buttons, float x, float y) {
  Pad& p = pads_[pad];
  const uint32_t pressed = buttons & ~p.buttons;
  p.buttons = buttons;
  for (PadButton button : kButtons)
    if (pressed & (1u << static_cast<int>(button))) pending_.Push(InputEvent::Pressed(button));
  for (auto [axis, value] : {std::pair{StickAsDpad::Axis::X, x}, std::pair{StickAsDpad::Axis::Y, y}})
    if (std::optional<PadButton> button = p.stick.Move(axis, value)) pending_.Push(InputEvent::Pressed(*button));
}

void GamepadTranslator::Forget(int pad) { pads_.erase(pad); }

std::vector<InputEvent> GamepadTranslator::Take() { return pending_.Take(); }

}  // namespace snack
