#pragma once

#include "engine/Engine.h"
#include "engine/ui/Camera.h"

namespace snack {

// Glides its camera between the view it had at creation and a zoomed-in view
// (toPosition, orthographic size `value`): ZoomIn and ZoomOut start a move,
// and each frame covers 0.8 x the frame time more of it, so a move takes
// 1.25 s. A zoom out that has arrived removes this component. The camera
// moves at depth -10; arrival is judged in the x-y plane.
class CameraZoom : public Component {
 public:
  static void Describe(TypeBuilder<CameraZoom>& b);

  // Progress added per second of game time to `t` and `pos_t`.
  static constexpr float kProgressPerSecond = 0.8f;
  static constexpr float kDepth = -10;

  Vec3 toPosition;
  float value = 0;  // orthographic size of the zoomed-in view
  Vec3 initialPos;
  float initialvalue = 0;
  bool doZoomIn = false;
  float t = 0;      // progress of the size, clamped to 0..1 when used
  float pos_t = 0;  // progress of the position, clamped to 0..1 when used
  Ref<Camera> cache_camera;
  float init_ortho = 0;  // size at the start of the current move
  Vec3 lastPosition;     // start of the current move; zero until the first arrival

  void Awake() override;
  void ZoomIn();
  void ZoomOut();
  void Update() override;
};

}  // namespace snack
