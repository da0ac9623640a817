#include "backends/web/GamepadTranslator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace snack {
namespace {

uint32_t Bits(std::initializer_list<PadButton> buttons) {
  uint32_t bits = 0;
  for (PadButton b : buttons) bits |= 1u << static_cast<int>(b);
  return bits;
}

std::vector<std::string> Named(const std::vector<InputEvent>& events) {
  std::vector<std::string> names;
  for (const InputEvent& e : events) names.emplace_back(e.type == InputEventType::Pad ? PadButtonName(e.pad) : "?");
  return names;
}

using Names = std::vector<std::string>;

TEST(GamepadTranslator, AButtonGoingDownIsOnePressWhateverItsNeighbours) {
  GamepadTranslator pads;
  // Every button the game answers, in the page's bits.
  pads.Read(0,
            Bits({PadButton::A, PadButton::B, PadButton::Start, PadButton::DpadLeft, PadButton::DpadRight,
                  PadButton::DpadUp, PadButton::DpadDown}),
            0, 0);
  EXPECT_EQ(Named(pads.Take()), (Names{"a", "b", "start", "dpad_left", "dpad_right", "dpad_up", "dpad_down"}));
  // Held, nothing more; let go of B and pressed again, B once; a bit the
  // game has no button for is nothing.
  pads.Read(0, Bits({PadButton::A, PadButton::Start}) | (1u << 20), 0, 0);
  pads.Read(0, Bits({PadButton::A, PadButton::B, PadButton::Start}), 0, 0);
  EXPECT_EQ(Named(pads.Take()), (Names{"b"}));
  // A second controller is its own; one pulled out and back starts with
  // every button up.
  pads.Read(1, Bits({PadButton::A}), 0, 0);
  pads.Forget(0);
  pads.Read(0, Bits({PadButton::A}), 0, 0);
  EXPECT_EQ(Named(pads.Take()), (Names{"a", "a"}));
}

TEST(GamepadTranslator, TheLeftStickIsTheDpadWithTheDesktopsThresholds) {
  GamepadTranslator pads;
  const float push = StickAsDpad::kPush, release = StickAsDpad::kRelease;
  struct Step {
    float x, y;
    Names pressed;
  } steps[] = {
      {push * 0.99f, 0, {}},      // not quite over
      {push, 0, {"dpad_right"}},  // over: one press
      {1, 0, {}},                 // held there
      {release * 1.01f, 0, {}},   // coming back, not yet let go
      {push, 0, {}},              // so no second press
      {release * 0.99f, 0, {}},   // let go
      {push, 0, {"dpad_right"}},  // and pushed again
      {-1, 0, {"dpad_left"}},     // thrown over to the other side
      {-1, -push, {"dpad_up"}},   // the other axis on its own
      {0, 1, {"dpad_down"}},      // straight from up to down
      {0.1f, 0.1f, {}},           // resting a little off the middle
  };
  for (const Step& s : steps) {
    pads.Read(0, 0, s.x, s.y);
    EXPECT_EQ(Named(pads.Take()), s.pressed) << "at " << s.x << ", " << s.y;
  }
}

}  // namespace
}  // namespace snack
