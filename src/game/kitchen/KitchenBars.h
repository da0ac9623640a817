#pragma once

namespace snack {

// The kitchen's bars (cooking, burning, the shake machine, the side machine)
// move by this much a step. From full, 51 steps of it reach exactly empty:
// the 50th leaves about 4e-7, which the 51st clamps to 0.
inline constexpr float kBarStep = 0.02f;
inline constexpr int kBarSteps = 51;

}  // namespace snack
