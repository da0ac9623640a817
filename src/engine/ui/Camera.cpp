#include "engine/ui/Camera.h"

#include "engine/Engine.h"

namespace snack {

void Camera::Describe(TypeBuilder<Camera>& b) {
  b.Base<Component>();
  b.Field("orthographicSize", &Camera::orthographicSize);
  b.Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::Main(const Engine& engine) {
  Camera* first = nullptr;
  for (Camera* c : engine.FindObjectsOfType<Camera>()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (c->Owner().tag == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::PixelsPerUnit() const {
  // A size of zero or less would divide by zero; it shows the default view.
  float half = orthographicSize > 0 ? orthographicSize : kLogicalHeight / 2.0f;
  return (kLogicalHeight / 2.0f) / half;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Vec3 eye = Owner().Position();
  float k = PixelsPerUnit();
  return {eye.x + (screen.x - kLogicalWidth / 2.0f) / k, eye.y - (screen.y - kLogicalHeight / 2.0f) / k, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 eye = Owner().Position();
  float k = PixelsPerUnit();
  return {kLogicalWidth / 2.0f + (world.x - eye.x) * k, kLogicalHeight / 2.0f - (world.y - eye.y) * k};
}

}  // namespace snack
