/*
 * Works out a collider's world box and keeps contact lists in step. AddContact and RemoveContact
 * edit both sides, and OnDisable uses RemoveContact to take this collider out of the lists of
 * those it touched.
 */
#include "engine/ui/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"

namespace snack {

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& b) {
  b.Base<Component>();
  b.Field("size", &BoxCollider2D::size);
  b.Field("offset", &BoxCollider2D::offset);
  b.Field("isTrigger", &BoxCollider2D::isTrigger);
}

// A negative scale mirrors the offset but never the size: position 10, offset 5, size 100 and
// scale -2 give centre 0, width 200 and left edge -100.
RectF BoxCollider2D::WorldRect() const {
  Vec3 p = Owner().Position();
  Vec3 s = Owner().LossyScale();
  float cx = p.x + offset.x * s.x;
  float cy = p.y + offset.y * s.y;
  float w = std::fabs(size.x * s.x);
  float h = std::fabs(size.y * s.y);
  return {cx - w / 2, cy - h / 2, w, h};
}

bool BoxCollider2D::IsTouching(const BoxCollider2D& other) const {
  return std::any_of(touching_.begin(), touching_.end(),
                     [&](const Ref<BoxCollider2D>& r) { return r.get() == &other; });
}

void BoxCollider2D::OnDisable() {
  std::vector<Ref<BoxCollider2D>> was;
  // Emptied first because RemoveContact erases from touching_, which would invalidate a loop
  // running over it.
  was.swap(touching_);
  for (auto& r : was)
    if (BoxCollider2D* other = r.get()) RemoveContact(*other, *this);
}

void BoxCollider2D::AddContact(BoxCollider2D& a, BoxCollider2D& b) {
  if (!a.IsTouching(b)) a.touching_.emplace_back(&b);
  if (!b.IsTouching(a)) b.touching_.emplace_back(&a);
}

void BoxCollider2D::RemoveContact(BoxCollider2D& a, BoxCollider2D& b) {
  auto drop = [](std::vector<Ref<BoxCollider2D>>& list, const BoxCollider2D& x) {
    // Empty references are swept out along with x.
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const Ref<BoxCollider2D>& r) { return !r || r.get() == &x; }),
        list.end());
  };
  drop(a.touching_, b);
  drop(b.touching_, a);
}

}  // namespace snack
