/*
 * Turns drag events into object positions and keeps the object within its limits. OnDrag writes
 * the pointer's world position without clamping it; Update then limits the local position on each
 * frame, dragged or not.
 */
#include "game/presentation/UIDragObject.h"

#include <algorithm>

#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/UiQuery.h"

namespace snack {

namespace {

// Not std::clamp: a box whose minimum lies above its maximum puts the value
// on the minimum.
float KeepWithin(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

void UIDragObject::Describe(TypeBuilder<UIDragObject>& b) {
  using C = UIDragObject;
  b.Base<Component>();
  b.Field("UseOffset", &C::UseOffset);
  b.Field("offset", &C::offset);
  b.Field("isClamped", &C::isClamped);
  b.Enum("clampType", &C::clampType, {{"X", ClampType::X}, {"Y", ClampType::Y}, {"XY", ClampType::XY}});
  b.Field("Min_X", &C::Min_X);
  b.Field("Max_X", &C::Max_X);
  b.Field("Min_Y", &C::Min_Y);
  b.Field("Max_Y", &C::Max_Y);
}

bool UIDragObject::OnDrag(const PointerEvent& e) {
  BoxCollider2D* collider = GetComponent<BoxCollider2D>();
  // Without an enabled collider the drag still counts as handled, but the object stays put.
  if (!collider || !collider->IsEnabled()) return true;
  Vec3 world = ui::ScreenToWorld(engine(), e.screen);
  Vec3 at{world.x, world.y, Owner().Position().z};
  if (UseOffset) {
    at.x += offset.x;
    at.y += offset.y;
  }
  Owner().SetPosition(at);
  return true;
}

void UIDragObject::Update() {
  if (!isClamped) return;
  // The limits are local while OnDrag sets a world position, so a moved or scaled parent shifts
  // the box with it.
  Vec3& p = Owner().localPosition;
  if (clampType == ClampType::X || clampType == ClampType::XY) p.x = KeepWithin(p.x, Min_X, Max_X);
  if (clampType == ClampType::Y || clampType == ClampType::XY) p.y = KeepWithin(p.y, Min_Y, Max_Y);
  // Local z is forced to 0 whichever axis is clamped.
  p.z = 0;
}

}  // namespace snack
