#include <gtest/gtest.h>

#include "backends/sdl/Letterbox.h"

namespace snack {
namespace {

struct FitCase {
  const char* name;
  int windowW, windowH, pixelW, pixelH;
  double scale;
  RectF view;
};

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, ScalesUniformlyAndCentres) {
  const FitCase& c = GetParam();
  Letterbox box(c.windowW, c.windowH, c.pixelW, c.pixelH);
  EXPECT_DOUBLE_EQ(box.Scale(), c.scale);
  EXPECT_EQ(box.View(), c.view);
  // The logical screen's corners land on the view's corners.
  PixelRect whole = box.Snap(RectF{0, 0, kLogicalWidth, kLogicalHeight});
  EXPECT_EQ(whole.x, static_cast<int>(c.view.x));
  EXPECT_EQ(whole.y, static_cast<int>(c.view.y));
  EXPECT_EQ(whole.w, static_cast<int>(c.view.w));
  EXPECT_EQ(whole.h, static_cast<int>(c.view.h));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxFit,
    ::testing::Values(FitCase{"exact", 1280, 720, 1280, 720, 1.0, {0, 0, 1280, 720}},
                      FitCase{"hidpi", 1280, 720, 2560, 1440, 2.0, {0, 0, 2560, 1440}},
                      FitCase{"square_bars_top_bottom", 1000, 1000, 1000, 1000, 1000.0 / 1280, {0, 219, 1000, 562}},
                      FitCase{"wide_bars_left_right", 2000, 720, 2000, 720, 1.0, {360, 0, 1280, 720}},
                      FitCase{"hidpi_wide", 1000, 300, 2000, 600, 600.0 / 720, {467, 0, 1066, 600}}),
    [](const auto& info) { return info.param.name; });

TEST(Letterbox, MousePointsMapThroughPixelDensityAndBars) {
  // A HiDPI window of 1000x1000 points drawn at 2000x2000 pixels: the view
  // is 2000x1125 pixels starting 437.5 pixels down.
  Letterbox box(1000, 1000, 2000, 2000);
  Vec2 centre = box.PointToLogical(500, 500);
  EXPECT_NEAR(centre.x, 640, 1e-3);
  EXPECT_NEAR(centre.y, 360, 1e-3);
  Vec2 topLeftOfView = box.PointToLogical(0, 437.5f / 2);
  EXPECT_NEAR(topLeftOfView.x, 0, 1e-3);
  EXPECT_NEAR(topLeftOfView.y, 0, 1e-3);
  // Touches are given as 0..1 of the window.
  Vec2 touch = box.NormalizedToLogical(0.25f, 0.5f);
  EXPECT_NEAR(touch.x, 320, 1e-3);
  EXPECT_NEAR(touch.y, 360, 1e-3);
}

TEST(Letterbox, PointsOnTheBarsClampToTheNearestEdge) {
  Letterbox box(1000, 1000, 1000, 1000);
  Vec2 above = box.PointToLogical(500, 10);
  EXPECT_NEAR(above.x, 640, 1e-3);
  EXPECT_EQ(above.y, 0);
  Vec2 below = box.PointToLogical(-50, 995);
  EXPECT_EQ(below.x, 0);
  EXPECT_LT(below.y, kLogicalHeight);
  EXPECT_GT(below.y, kLogicalHeight - 0.01f);
}

TEST(Letterbox, DegenerateWindowsAreEmptyAndNeverDivideByZero) {
  for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 720}, std::pair{-5, 10}}) {
    Letterbox box(w, h, w, h);
    EXPECT_TRUE(box.Empty()) << w << "x" << h;
    EXPECT_EQ(box.View(), RectF{});
    Vec2 p = box.PointToLogical(10, 10);
    EXPECT_EQ(p, Vec2(0, 0));
  }
  // One pixel still shows the screen, very small.
  Letterbox tiny(1, 1, 1, 1);
  EXPECT_FALSE(tiny.Empty());
  Vec2 p = tiny.PointToLogical(0.5f, 0.5f);
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(Letterbox, SnappedNeighboursShareTheirEdge) {
  // Rounding each edge (not each size) keeps tiles touching at any scale.
  Letterbox box(1000, 563, 1000, 563);
  PixelRect left = box.Snap(RectF{100.3f, 50, 33.3f, 20});
  PixelRect right = box.Snap(RectF{133.6f, 50, 33.3f, 20});
  EXPECT_EQ(left.x + left.w, right.x);
  // Far-away rectangles are pulled into int range instead of overflowing.
  PixelRect far = box.Snap(RectF{-1e20f, 0, 2e20f, 10});
  EXPECT_GT(far.w, 0);
  EXPECT_LT(far.x, 0);
}

}  // namespace
}  // namespace snack
