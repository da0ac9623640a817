/*
 * Checks the mapping between world units and pixels on a 1280x720 screen, and which camera is
 * chosen as the main one. World y points up and screen y points down, with the camera's position
 * at the screen centre.
 */
#include <gtest/gtest.h>

#include "engine/ui/Camera.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiScene.h"

namespace snack::test {
namespace {

class CameraTest : public ::testing::Test, public UiScene {};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
  SceneObject* o = Make("cam", nullptr, {120, -40});
  auto* cam = Add<Camera>(o);
  cam->orthographicSize = 240;  // 1.5 pixels per unit
  EXPECT_EQ(cam->WorldToScreenPoint({120, -40, 0}), (Vec2{640, 360}));
  // The point is 100 units right of and above the camera: 640 + 150 = 790 and 360 - 150 = 210.
  EXPECT_EQ(cam->WorldToScreenPoint({220, 60, 0}), (Vec2{790, 210}));
  for (Vec2 screen : {Vec2{0, 0}, Vec2{1280, 720}, Vec2{333.5f, 17.25f}}) {
    Vec2 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(screen));
    EXPECT_NEAR(back.x, screen.x, 1e-3);
    EXPECT_NEAR(back.y, screen.y, 1e-3);
  }
}

TEST_F(CameraTest, WithoutACameraTheViewIsTheIdentity) {
  EXPECT_EQ(Camera::Main(engine), nullptr);
  EXPECT_EQ(ui::WorldToScreen(engine, {0, 0, 0}), (Vec2{640, 360}));
  EXPECT_EQ(ui::WorldToScreen(engine, {-640, 360, 0}), (Vec2{0, 0}));
  EXPECT_EQ(ui::ScreenToWorld(engine, {1280, 720}), (Vec3{640, -360, 0}));
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
  // Created first but untagged, so it becomes the main camera only once the tagged one is
  // disabled.
  auto* first = Add<Camera>(Make("first"));
  SceneObject* taggedObj = Make("tagged");
  taggedObj->tag = "MainCamera";
  auto* tagged = Add<Camera>(taggedObj);
  EXPECT_EQ(Camera::Main(engine), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::Main(engine), first);
  first->Owner().SetActive(false);
  EXPECT_EQ(Camera::Main(engine), nullptr);
}

TEST_F(CameraTest, NonPositiveSizeFallsBackToTheDefaultView) {
  auto* cam = Add<Camera>(Make("cam"));
  cam->orthographicSize = 0;
  // The default view is one pixel per unit: 640 + 100 and 360 - 100.
  EXPECT_EQ(cam->WorldToScreenPoint({100, 100, 0}), (Vec2{740, 260}));
}

}  // namespace
}  // namespace snack::test
