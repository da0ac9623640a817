/*
 * Measures how ToolController pulls its object home: each frame removes 8 percent of the remaining
 * x and y distance to startPos, so after n frames 0.92 to the power n of it is left. Tests
 * displace the object by hand or by a drag, run frames and compare with that formula. With a
 * delayed start the pull is off until SetStartPosition runs and takes the current position as
 * home.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/BoxCollider2D.h"
#include "game/presentation/PresentationScene.h"
#include "game/presentation/ToolController.h"
#include "game/presentation/UIDragObject.h"

namespace snack::test {
namespace {

// The object is made asleep so that the fields are in place before the component wakes, which
// happens at SetActive. On waking it records startPos, or, when delayed, clears BounceBack and
// schedules SetStartPosition.
ToolController* MakeTool(PresentationScene& s, Vec3 at, bool delayed, float delay) {
  SceneObject* o = s.MakeAsleep("tool", nullptr, at);
  auto* tool = s.Add<ToolController>(o);
  tool->Delayed_Position = delayed;
  tool->Delay_Timer = delay;
  tool->BounceBack = true;
  o->SetActive(true);
  return tool;
}

TEST(ToolController, ItSpringsBackEightPerCentOfTheWayEachFrameKeepingItsDepth) {
  PresentationScene s;
  ToolController* tool = MakeTool(s, {10, 20, 3}, false, 0);
  EXPECT_TRUE(tool->BounceBack);
  EXPECT_EQ(tool->startPos, (Vec3{10, 20, 3}));
  SceneObject& o = tool->Owner();
  o.localPosition = {110, -80, 7};
  s.Frames(1);
  // From 110 towards 10: 8 percent of 100 is 8, which gives 102. In the same way y goes from -80
  // to -72.
  EXPECT_FLOAT_EQ(o.localPosition.x, 110 - 100 * 0.08f);
  EXPECT_FLOAT_EQ(o.localPosition.y, -80 + 100 * 0.08f);
  EXPECT_EQ(o.localPosition.z, 7) << "depth is not pulled back";
  s.Frames(9);
  // Ten steps in all, counting the one above: about 43.4 of the 100 are left, so x is near 53.4.
  EXPECT_NEAR(o.localPosition.x, 10 + 100 * std::pow(0.92f, 10.0f), 1e-3);
}

// The same second of game time on a 30 and a 120 frames-a-second screen.
TEST(ToolController, TheReturnIsFasterOnAFasterScreen) {
  float left[2];
  int fps[2] = {30, 120};
  for (int i = 0; i < 2; ++i) {
    PresentationScene s;
    ToolController* tool = MakeTool(s, {0, 0, 0}, false, 0);
    tool->Owner().localPosition = {100, 0, 0};
    // Half a second is 15 steps at 30 frames a second and 60 at 120. That leaves about 28.6 and
    // 0.67 of the 100, because the step does not depend on the frame's length.
    s.RunFor(0.5, fps[i]);
    left[i] = tool->Owner().localPosition.x;
  }
  EXPECT_NEAR(left[0], 100 * std::pow(0.92f, 15.0f), 0.5);
  EXPECT_NEAR(left[1], 100 * std::pow(0.92f, 60.0f), 0.05);
  EXPECT_GT(left[0], left[1] * 10);
}

TEST(ToolController, ADelayedStartStaysPutThenSpringsBackToWhereItWasWhenTheDelayEnded) {
  PresentationScene s;
  ToolController* tool = MakeTool(s, {0, 0, 0}, true, 1);
  SceneObject& o = tool->Owner();
  EXPECT_FALSE(tool->BounceBack) << "cleared at creation";
  EXPECT_TRUE(tool->IsInvoking("SetStartPosition"));
  o.localPosition = {40, 40, 0};  // moved during the delay: no pull back
  s.RunFor(0.9);
  EXPECT_EQ(o.localPosition, (Vec3{40, 40, 0}));
  o.localPosition = {60, 30, 0};
  // Brings the total to 1.1 seconds, past the delay of 1, so the scheduled call has run.
  s.RunFor(0.2);
  EXPECT_TRUE(tool->BounceBack);
  EXPECT_EQ(tool->startPos, (Vec3{60, 30, 0}));
  EXPECT_EQ(o.localPosition, (Vec3{60, 30, 0})) << "it is where it belongs";
  o.localPosition = {160, 30, 0};
  s.Frames(1);
  // The new home is 60, so the first step takes 8 off the distance of 100.
  EXPECT_FLOAT_EQ(o.localPosition.x, 152);
}

// A tool the player drags away and lets go: it comes home by itself.
TEST(ToolController, ADraggedToolComesHomeAfterTheRelease) {
  PresentationScene s;
  ToolController* tool = MakeTool(s, {0, 0, 0}, false, 0);
  SceneObject& o = tool->Owner();
  s.Add<BoxCollider2D>(&o);
  s.Add<UIDragObject>(&o);
  s.Down(640, 360);
  s.Move(840, 260);
  float away = o.localPosition.x;
  // Set well under the 200 pixels of the drag, since the spring may pull during the same frames.
  EXPECT_GT(away, 150);
  s.Up(840, 260);
  s.RunFor(1.5);
  EXPECT_LT(std::fabs(o.localPosition.x), 1);
  EXPECT_LT(std::fabs(o.localPosition.y), 1);
}

}  // namespace
}  // namespace snack::test
