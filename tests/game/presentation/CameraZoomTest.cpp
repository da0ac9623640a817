/*
 * Follows a CameraZoom through a whole move in, the way back and its own removal. The scene sets
 * the target while the camera sleeps, then wakes it, which is when the component records the
 * starting view. Size and position advance by separate progress values, `t` and `pos_t`, and
 * several tests depend on that split. Time passes only through the frames each test runs.
 */
#include <gtest/gtest.h>

#include "engine/ui/Camera.h"
#include "game/presentation/CameraZoom.h"
#include "game/presentation/PresentationScene.h"

namespace snack::test {
namespace {

// A camera at rest at (0, 0, -10) with its default size 360, set to zoom in
// on (200, 100) at size 180.
struct ZoomScene : PresentationScene {
  SceneObject* cam;
  Camera* camera;
  CameraZoom* zoom;
  explicit ZoomScene(Vec3 at = {0, 0, -10}) {
    cam = MakeAsleep("camera", nullptr, at);
    camera = Add<Camera>(cam);
    zoom = Add<CameraZoom>(cam);
    zoom->toPosition = {200, 100, -10};
    zoom->value = 180;
    zoom->doZoomIn = true;
    cam->SetActive(true);
  }
};

TEST(CameraZoom, AtCreationItRemembersTheViewItStartsFrom) {
  // An unusual start position shows that the view is read from the camera and is not a default.
  ZoomScene s({30, 40, -10});
  EXPECT_EQ(s.zoom->cache_camera.get(), s.camera);
  EXPECT_EQ(s.zoom->initialvalue, 360);
  EXPECT_EQ(s.zoom->init_ortho, 360);
  EXPECT_EQ(s.zoom->initialPos, (Vec3{30, 40, -10}));
  EXPECT_EQ(s.zoom->lastPosition, Vec3()) << "zero until the first arrival";
}

TEST(CameraZoom, ZoomingInGlidesToTheViewInAboutOneAndAQuarterSeconds) {
  ZoomScene s;
  s.zoom->ZoomIn();
  s.Frames(1);
  // The first frame draws with no progress yet, then adds 0.8 x 1/60.
  EXPECT_EQ(s.cam->Position(), (Vec3{0, 0, -10}));
  EXPECT_EQ(s.camera->orthographicSize, 360);
  EXPECT_FLOAT_EQ(s.zoom->t, 0.8f / 60);
  EXPECT_FLOAT_EQ(s.zoom->pos_t, 0.8f / 60);
  // At 0.8 per second, 0.6 s gives a progress of about 0.48, so x should be near 96 of 200.
  s.RunFor(0.6);
  Vec3 half = s.cam->Position();
  EXPECT_GT(half.x, 80);
  EXPECT_LT(half.x, 120);
  EXPECT_FLOAT_EQ(half.y, half.x / 2) << "on the straight line to the target";
  EXPECT_EQ(half.z, -10);
  EXPECT_GT(s.camera->orthographicSize, 180);
  EXPECT_LT(s.camera->orthographicSize, 360);
  // A full move takes 1 / 0.8 = 1.25 s, and by now a little over 1.3 s have run.
  s.RunFor(0.7);
  EXPECT_EQ(s.cam->Position(), (Vec3{200, 100, -10}));
  EXPECT_EQ(s.camera->orthographicSize, 180);
  EXPECT_EQ(s.zoom->lastPosition, (Vec3{200, 100, -10})) << "the arrival is recorded";
  // On arrival the size reached becomes the start of the next move, and both progress values
  // return to zero for it.
  EXPECT_EQ(s.zoom->init_ortho, 180);
  EXPECT_EQ(s.zoom->t, 0);
  EXPECT_EQ(s.zoom->pos_t, 0);
  EXPECT_EQ(s.cam->GetComponent<CameraZoom>(), s.zoom) << "a zoom in stays";
}

TEST(CameraZoom, ZoomingOutReturnsToTheStartAndThenRemovesItself) {
  ZoomScene s;
  s.zoom->ZoomIn();
  s.RunFor(1.5);
  // The component removes itself later, which leaves `s.zoom` dangling, so the test asks this
  // reference instead.
  Ref<CameraZoom> ref(s.zoom);
  s.zoom->ZoomOut();
  EXPECT_FALSE(s.zoom->doZoomIn);
  s.RunFor(0.6);
  EXPECT_LT(s.cam->Position().x, 200);
  EXPECT_GT(s.camera->orthographicSize, 180);
  s.RunFor(1);
  EXPECT_EQ(s.cam->Position(), (Vec3{0, 0, -10}));
  EXPECT_EQ(s.camera->orthographicSize, 360);
  EXPECT_FALSE(ref) << "gone once it is back";
  EXPECT_EQ(s.cam->GetComponent<CameraZoom>(), nullptr);
  EXPECT_NE(s.cam->GetComponent<Camera>(), nullptr);
}

TEST(CameraZoom, LeftZoomingOutAtItsStartItRemovesItselfOnItsFirstFrame) {
  ZoomScene s;
  // Changed before any frame has run, so the first frame already finds a zoom out with no distance
  // left to go.
  s.zoom->doZoomIn = false;
  Ref<CameraZoom> ref(s.zoom);
  s.Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(s.cam->Position(), (Vec3{0, 0, -10}));
}

TEST(CameraZoom, ANewMoveRestartsTheSizeButNotThePosition) {
  ZoomScene s;
  s.zoom->ZoomIn();
  s.RunFor(0.5);
  // After 0.5 s this is about 0.4. No frame runs between the calls below, so any difference would
  // come from the calls themselves.
  float posProgress = s.zoom->pos_t;
  s.zoom->ZoomOut();
  EXPECT_EQ(s.zoom->t, 0);
  EXPECT_EQ(s.zoom->pos_t, posProgress);
  s.zoom->ZoomIn();
  EXPECT_EQ(s.zoom->pos_t, posProgress);
}

TEST(CameraZoom, ZoomInAndOutAreReachedByName) {
  ZoomScene s;
  s.zoom->Invoke("ZoomOut", 0.5f);
  s.RunFor(0.4);
  EXPECT_TRUE(s.zoom->doZoomIn);
  s.RunFor(0.2);
  EXPECT_FALSE(s.zoom->doZoomIn);
}

}  // namespace
}  // namespace snack::test
