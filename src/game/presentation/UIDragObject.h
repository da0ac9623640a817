#pragma once

#include "engine/Engine.h"

namespace snack {

// Follows the pointer while it drags the object through the object's 2D
// collider, and keeps the object's local position inside a box.
class UIDragObject : public Component {
 public:
  enum class ClampType : int32_t { X = 0, Y = 1, XY = 2 };

  static void Describe(TypeBuilder<UIDragObject>& b);

  bool UseOffset = false;
  Vec2 offset;  // added to the pointer's world x and y with UseOffset
  bool isClamped = false;
  ClampType clampType = ClampType::X;
  // Local coordinates. When a minimum exceeds its maximum the minimum wins.
  float Min_X = 0;
  float Max_X = 0;
  float Min_Y = 0;
  float Max_Y = 0;

  bool HandlesPointer() const override { return IsActiveAndEnabled(); }
  bool OnPointerDown(const PointerEvent&) override { return true; }
  // Moves the object to the pointer's world position through the main
  // camera, keeping its depth, while its BoxCollider2D is enabled.
  bool OnDrag(const PointerEvent& e) override;
  void Update() override;
};

}  // namespace snack
