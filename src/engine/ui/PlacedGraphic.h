#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Types.h"

namespace snack {

class Camera;
class Component;
class Engine;
class Image;
class SceneObject;

namespace ui {

// World-space things (sprites, world canvases, world hit boxes) are drawn
// first; screen-space canvases go over them.
enum class Layer : int32_t { World = 0, Screen = 1 };

// Which graphics a walk collects: what gets drawn, what catches the pointer,
// or every enabled one (for looking up where an object is on screen).
enum class GraphicSet { Drawn, Raycast, Any };

// One picture, label or hit box where it lands on the logical screen.
struct PlacedGraphic {
  enum class Kind { Sprite, Image, Text, Collider };
  Kind kind = Kind::Image;
  const Component* component = nullptr;
  RectF rect;           // logical screen pixels, y down
  float textScale = 1;  // multiplies a label's font size
  bool flipX = false;   // the object's scale is negative on that axis
  bool flipY = false;
  bool scaling = false;  // a scale tween of its object or one above it is playing
  Layer layer = Layer::Screen;
  int32_t order = 0;
};

// What buttons lay on the graphics when they are drawn: the state tint of
// each active button on its target image, and, while a button that tints its
// children (Button::pressedTintsChildren) is pressed, its pressed colour on
// every graphic from its target's object down. The second stays empty
// unless such a press is on.
struct ButtonTints {
  std::unordered_map<const Image*, Color> state;
  std::unordered_map<const Component*, Color> press;
};

// The graphics of the whole scene in drawing order (back first; ties keep
// hierarchy order). With `tints`, also gathers what the buttons lay on them;
// with `camera`, tells the main camera the walk found (the one Camera::Main
// gives).
std::vector<PlacedGraphic> PlaceGraphics(const Engine& engine, GraphicSet set, ButtonTints* tints = nullptr,
                                         const Camera** camera = nullptr);
// The graphics of one object, in component order; empty when the object is
// not shown (inactive, destroyed, or under a disabled canvas).
std::vector<PlacedGraphic> PlaceObjectGraphics(const SceneObject& object, GraphicSet set);

}  // namespace ui
}  // namespace snack
