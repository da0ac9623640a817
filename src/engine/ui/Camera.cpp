#include "engine/ui/Camera.h"

#include "engine/Engine.h"

namespace snack {

void Camera::Describe(TypeBuilder<Camera>& b) {
  b.Base<Component>();
  b.Field("orthographicSize", &Camera::orthographicSize);
  b.Field("backgroundColor", &Camera::backgroundColor);
}

namespace {

// Depth first through active objects, as the draw list walks them, so both
// agree on which camera is the main one.
bool FindCamera(const SceneObject& o, const TypeInfo& type, Camera*& first, Camera*& tagged) {
  if (!o.ActiveInHierarchy() || o.IsDestroyed()) return false;
  for (const auto& c : o.Components()) {
    if (!c->IsEnabled() || !c->Type().IsA(type)) continue;
    auto* cam = static_cast<Camera*>(c.get());
    if (!first) first = cam;
    if (o.tag == "MainCamera") {
      tagged = cam;
      return true;
    }
  }
  for (const auto& child : o.Children())
    if (FindCamera(*child, type, first, tagged)) return true;
  return false;
}

}  // namespace

Camera* Camera::Main(const Engine& engine) {
  const TypeInfo& type = engine.registry.Of<Camera>();
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  for (const auto& root : engine.Roots())
    if (FindCamera(*root, type, first, tagged)) break;
  return tagged ? tagged : first;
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
