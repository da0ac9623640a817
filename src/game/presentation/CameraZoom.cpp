/*
 * Each Update picks the target view from doZoomIn and either records an arrival or blends position
 * and size from their saved start values. An arrival stores the start of the next move, so
 * consecutive moves join up. While doZoomIn is false and the camera still stands at initialPos,
 * Update counts that as a finished zoom out and destroys the component, so ZoomIn has to come
 * before the first Update.
 */
#include "game/presentation/CameraZoom.h"

#include <algorithm>

namespace snack {

namespace {

// Squared distance under which two positions are the same place.
constexpr float kArrived = 9.9999994e-11f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void CameraZoom::Describe(TypeBuilder<CameraZoom>& b) {
  using C = CameraZoom;
  b.Base<Component>();
  b.Field("toPosition", &C::toPosition);
  b.Field("value", &C::value);
  b.Field("initialPos", &C::initialPos);
  b.Field("initialvalue", &C::initialvalue);
  b.Field("doZoomIn", &C::doZoomIn);
  b.Field("t", &C::t);
  b.Field("pos_t", &C::pos_t);
  b.Field("cache_camera", &C::cache_camera);
  b.Field("init_ortho", &C::init_ortho);
  b.Field("lastPosition", &C::lastPosition);
  b.Method("ZoomIn", &C::ZoomIn);
  b.Method("ZoomOut", &C::ZoomOut);
}

void CameraZoom::Awake() {
  cache_camera = GetComponent<Camera>();
  if (!cache_camera) {
    engine().log.Error(Owner().Path() + ": CameraZoom needs a Camera on its object");
    return;
  }
  initialvalue = init_ortho = cache_camera->orthographicSize;
  initialPos = Owner().Position();
}

void CameraZoom::ZoomIn() {
  t = 0;
  doZoomIn = true;
}

void CameraZoom::ZoomOut() {
  t = 0;
  doZoomIn = false;
}

void CameraZoom::Update() {
  Camera* camera = cache_camera.get();
  if (!camera) return;
  Vec3 target = doZoomIn ? toPosition : initialPos;
  float size = doZoomIn ? value : initialvalue;
  Vec3 here = Owner().Position();
  float dx = target.x - here.x;
  float dy = target.y - here.y;
  // Both sides are squared, which saves a root: about 1e-10 here means roughly 0.00001 units
  // apart.
  if (dx * dx + dy * dy < kArrived) {
    lastPosition = {here.x, here.y, kDepth};
    init_ortho = camera->orthographicSize;
    // While the zoomed-in view is held this branch runs each frame, keeping both progress values
    // at 0 until the target changes.
    t = 0;
    pos_t = 0;
    if (!doZoomIn) engine().Destroy(this);
    return;
  }
  float k = Clamp01(pos_t);
  Owner().SetPosition(
      {lastPosition.x + (target.x - lastPosition.x) * k, lastPosition.y + (target.y - lastPosition.y) * k, kDepth});
  // From size 5 to size 3, a t of 0.5 gives 4.
  camera->orthographicSize = init_ortho + Clamp01(t) * (size - init_ortho);
  float step = kProgressPerSecond * engine().time.DeltaTime();
  t += step;
  pos_t += step;
}

}  // namespace snack
