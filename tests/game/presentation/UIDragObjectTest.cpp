/*
 * Drives UIDragObject with pointer events and checks where the object ends up. A drag converts the
 * pointer's screen position to world space, adds the offset if asked to and keeps the depth. The
 * clamp is separate from dragging: it acts on the local position as frames run, with or without a
 * pointer.
 */
#include <gtest/gtest.h>

#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Camera.h"
#include "game/presentation/PresentationScene.h"
#include "game/presentation/UIDragObject.h"

namespace snack::test {
namespace {

// A draggable object at world (100, 50, 5), seen through a camera on it that
// shows the world at twice its size, so it sits at the screen centre.
struct DragScene : PresentationScene {
  SceneObject* item;
  BoxCollider2D* box;
  UIDragObject* drag;
  DragScene() {
    SceneObject* cam = Make("camera", nullptr, {100, 50});
    cam->tag = "MainCamera";
    // Half the visible height is 180 world units against 360 pixels of screen, so one world unit
    // covers two pixels.
    Add<Camera>(cam)->orthographicSize = 180;
    item = Make("item", nullptr, {100, 50, 5});
    box = Add<BoxCollider2D>(item);
    drag = Add<UIDragObject>(item);
  }
};

TEST(UIDragObject, ADragPutsTheObjectUnderThePointerAndKeepsItsDepth) {
  struct Case {
    bool useOffset;
    Vec3 expected;
  };
  for (const Case c : {Case{false, {150, 50, 5}}, Case{true, {160, 30, 5}}}) {
    DragScene s;
    s.drag->UseOffset = c.useOffset;
    s.drag->offset = {10, -20};
    s.Down(640, 360);
    s.Move(700, 340);
    // The stop on the way leaves no trace: the result follows from the last pointer position
    // alone. The offset of 10 and -20 then turns 150, 50 into 160, 30.
    s.Move(740, 360);  // 100 screen pixels right: 50 world units
    EXPECT_EQ(s.item->Position(), c.expected) << (c.useOffset ? "with offset" : "without offset");
    s.Up(740, 360);
    s.Move(1000, 100);
    EXPECT_EQ(s.item->Position(), c.expected) << "released: it stays";
  }
}

TEST(UIDragObject, NoDragWhileItsColliderIsOff) {
  DragScene s;
  s.Down(640, 360);
  s.box->SetEnabled(false);
  s.Move(740, 360);
  EXPECT_EQ(s.item->Position(), (Vec3{100, 50, 5}));
  s.box->SetEnabled(true);
  // The press from before is still held, so the drag goes on without a new one: 120 pixels right
  // of the centre are 60 units, from 100 to 160.
  s.Move(760, 360);
  EXPECT_EQ(s.item->Position(), (Vec3{160, 50, 5}));
}

TEST(UIDragObject, TheClampKeepsTheLocalPositionInsideItsBoxAndTheMinimumWins) {
  struct Case {
    UIDragObject::ClampType type;
    float minX, maxX, minY, maxY;
    Vec3 at;
    Vec3 expected;
  };
  using T = UIDragObject::ClampType;
  // An axis outside the clamp type keeps its value even beyond its limits, as y 30 does under X.
  // Depth becomes 0 in each clamped case, also when x and y were within bounds. The reversed
  // ranges rule out std::clamp, whose behaviour is undefined when the low bound exceeds the high
  // one.
  const Case cases[] = {
      {T::X, -50, 50, -10, 10, {80, 30, 4}, {50, 30, 0}},
      {T::X, -50, 50, -10, 10, {-80, 30, 4}, {-50, 30, 0}},
      {T::Y, -50, 50, -10, 10, {80, 30, 4}, {80, 10, 0}},
      {T::XY, -50, 50, -10, 10, {80, -30, 4}, {50, -10, 0}},
      {T::XY, -50, 50, -10, 10, {20, 5, 4}, {20, 5, 0}},
      // A minimum above its maximum: the value lands on the minimum.
      {T::X, 50, 10, 0, 0, {30, 0, 0}, {50, 0, 0}},
      {T::X, 50, 10, 0, 0, {0, 0, 0}, {50, 0, 0}},
      {T::XY, 0, 0, 40, -40, {0, 99, 0}, {0, 40, 0}},
  };
  for (const Case& c : cases) {
    PresentationScene s;
    // The parent sits at 300, 300, so a clamp applied to world positions would give other results.
    auto* drag = s.Add<UIDragObject>(s.Make("item", s.Make("panel", nullptr, {300, 300}), c.at));
    drag->isClamped = true;
    drag->clampType = c.type;
    drag->Min_X = c.minX;
    drag->Max_X = c.maxX;
    drag->Min_Y = c.minY;
    drag->Max_Y = c.maxY;
    s.Frames(1);
    EXPECT_EQ(drag->Owner().localPosition, c.expected)
        << "type " << static_cast<int>(c.type) << " from " << c.at.x << "," << c.at.y;
  }
}

TEST(UIDragObject, UnclampedItLeavesThePositionAlone) {
  PresentationScene s;
  auto* drag = s.Add<UIDragObject>(s.Make("item", nullptr, {900, -900, 3}));
  // With isClamped left at its default, a limit alone does nothing: x stays at 900 and the depth
  // of 3 survives.
  drag->Max_X = 10;
  s.Frames(2);
  EXPECT_EQ(drag->Owner().localPosition, (Vec3{900, -900, 3}));
}

}  // namespace
}  // namespace snack::test
