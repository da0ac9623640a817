#pragma once

#include "engine/Engine.h"

namespace snack {

// Pulls its object back to where it started, a fixed share of the way each
// frame (so faster on a faster screen). With Delayed_Position the start is
// taken Delay_Timer seconds after creation, wherever the object is then.
class ToolController : public Component {
 public:
  static void Describe(TypeBuilder<ToolController>& b);

  // Share of the remaining distance covered each frame.
  static constexpr float kReturnPerFrame = 0.08f;

  Vec3 startPos;  // local position to return to
  bool BounceBack = false;
  bool Delayed_Position = false;
  float Delay_Timer = 0;  // seconds of game time

  void Awake() override;
  // Starts returning to the current local position.
  void SetStartPosition();
  void Update() override;
};

}  // namespace snack
