#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace snack {

// A box for trigger contacts and for pointer hits on world objects.
// Each collider remembers what it touches, so a contact reports
// OnTriggerEnter2D once, and again only after the boxes have parted.
class BoxCollider2D : public Component {
 public:
  static void Describe(TypeBuilder<BoxCollider2D>& b);

  // The box in world units (x, y the bottom-left corner, y up).
  RectF WorldRect() const;
  bool IsTouching(const BoxCollider2D& other) const;
  // Contact bookkeeping for the trigger step; both sides always agree.
  static void AddContact(BoxCollider2D& a, BoxCollider2D& b);
  static void RemoveContact(BoxCollider2D& a, BoxCollider2D& b);

  // Contacts end when a collider stops; switching it on again while the
  // boxes overlap is a new contact.
  void OnDisable() override;

  Vec2 size{100, 100};
  Vec2 offset;
  bool isTrigger = true;

 private:
  std::vector<Ref<BoxCollider2D>> touching_;
};

}  // namespace snack
