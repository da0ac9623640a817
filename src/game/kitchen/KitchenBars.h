#pragma once

namespace snack {

// The kitchen's bars (cooking, burning, the shake machine, the side machine)
// move by this much a step, and kBarSteps steps take a bar from full to empty
// or from empty to full (the last one is clamped). The parts count the steps
// as whole numbers; the bar only shows them.
inline constexpr float kBarStep = 0.02f;
inline constexpr int kBarSteps = 51;

}  // namespace snack
