#pragma once

#include <optional>
#include <vector>

#include "engine/Types.h"
#include "engine/ui/PlacedGraphic.h"

namespace snack {

class Component;
class Engine;
class SceneObject;
class Text;

// Questions about what is on screen, for the pointer system, tests and the
// driver that plays the game from outside. Screen positions are logical
// pixels (origin top-left, y down).
namespace ui {

// Hit areas narrower or shorter than this are widened around their centre,
// so small icons stay easy to tap.
inline constexpr float kMinHitSize = 48;

// Through the main camera; without one, world (0, 0) is the screen centre
// and one unit is one pixel.
Vec2 WorldToScreen(const Engine& engine, Vec3 world);
Vec3 ScreenToWorld(const Engine& engine, Vec2 screen);

// Where the object shows on screen: its Image, else its Text, else its
// BoxCollider2D, else its SpriteRenderer (the first enabled one of each).
// Empty when it has none or is not shown.
std::optional<RectF> ScreenRect(const SceneObject& object);

// A label as it is drawn now: its box on screen and its font size there.
struct DrawnLabel {
  const Text* text = nullptr;
  RectF rect;
  float fontSize = 0;
  float minFontSize = 0;  // as far as it may shrink there; 0: it never does
};
// Every label drawn in the current state, in drawing order (back first).
std::vector<DrawnLabel> DrawnLabels(const Engine& engine);

// The object of the topmost graphic that catches the pointer at `screen`
// (an Image or Text with raycastTarget, or a BoxCollider2D), or nullptr.
SceneObject* RaycastObject(const Engine& engine, Vec2 screen);

// The components a press at `screen` is offered to, nearest first: those
// that take the pointer, from the hit object up through its parents. The
// walk stops at a control that is switched on but not interactable, which
// swallows the press.
std::vector<Component*> PointerChain(const Engine& engine, Vec2 screen);
// The first of PointerChain: what a press at `screen` reaches, or nullptr.
Component* TopmostHandler(const Engine& engine, Vec2 screen);

// Hit tests against one picture of the scene, for many points at once (the
// free functions above build it for each point).
class HitTest {
 public:
  explicit HitTest(const Engine& engine);
  // From every graphic of the scene (GraphicSet::Any, in drawing order),
  // keeping those that catch the pointer: one walk of the scene serves both.
  explicit HitTest(const std::vector<PlacedGraphic>& all);
  SceneObject* RaycastObject(Vec2 screen) const;
  std::vector<Component*> PointerChain(Vec2 screen) const;
  Component* TopmostHandler(Vec2 screen) const;

 private:
  std::vector<PlacedGraphic> graphics_;  // what catches the pointer, back first
};

// The rectangle ScreenRect gives, chosen among the graphics of one object
// (in component order).
std::optional<RectF> ChosenRect(const std::vector<const PlacedGraphic*>& graphics);

// Whether pressing the middle of the object now reaches one of its own
// components: it is active, has an enabled, interactable control and nothing
// that catches the pointer covers its centre.
bool IsPressable(const SceneObject& object);

}  // namespace ui
}  // namespace snack
