#pragma once

#include "engine/Component.h"

namespace snack {

class Engine;

// An orthographic view of the world, centred on its object. At the default
// size (half the logical height) one world unit is one logical pixel.
class Camera : public Component {
 public:
  static void Describe(TypeBuilder<Camera>& b);

  // The first active camera, preferring one tagged "MainCamera"; nullptr
  // when there is none (the view is then the identity).
  static Camera* Main(const Engine& engine);

  // Screen: logical pixels, origin top-left, y down. World: y up.
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  // Logical pixels per world unit.
  float PixelsPerUnit() const;

  float orthographicSize = 360;
  Color backgroundColor = Color::Black();
};

}  // namespace snack
