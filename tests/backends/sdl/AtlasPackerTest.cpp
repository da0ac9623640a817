/*
 * Checks a packer that places rectangles on a square page with padding around them, and that
 * refuses with an empty result what does not fit. One test throws random sizes at it and compares
 * each placement with all earlier ones; the others pin down exact limits, the reset by Clear and
 * the choice of shelf.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "backends/sdl/AtlasPacker.h"

namespace snack {
namespace {

bool Apart(const PixelRect& a, const PixelRect& b, int gap) {
  // One separated axis is enough. With gap 1, a picture at x 1 and 100 wide allows a neighbour
  // from x 102 on.
  return a.x + a.w + gap <= b.x || b.x + b.w + gap <= a.x || a.y + a.h + gap <= b.y || b.y + b.h + gap <= a.y;
}

TEST(AtlasPacker, PlacedPicturesStayOnThePageAndKeepTheirGap) {
  AtlasPacker packer(1024, 1);
  std::mt19937 random(7);
  std::uniform_int_distribution<int> side(4, 180);
  std::vector<PixelRect> placed;
  for (int i = 0; i < 400; ++i) {
    int w = side(random), h = side(random);
    auto r = packer.Place(w, h);
    // A refusal is expected as the page fills up; later, smaller pictures may still fit.
    if (!r) continue;
    EXPECT_EQ(r->w, w);
    EXPECT_EQ(r->h, h);
    EXPECT_GE(r->x, 1);
    EXPECT_GE(r->y, 1);
    EXPECT_LE(r->x + r->w + 1, 1024);
    EXPECT_LE(r->y + r->h + 1, 1024);
    for (const PixelRect& other : placed) ASSERT_TRUE(Apart(*r, other, 1)) << "overlap at picture " << i;
    placed.push_back(*r);
  }
  // Game pictures come in few heights; shelves should use most of the page.
  EXPECT_GT(placed.size(), 40u);
  EXPECT_GT(packer.Used(), 0.5);
}

TEST(AtlasPacker, RefusesWhatCannotFitAndStartsOverAfterClear) {
  AtlasPacker packer(256, 1);
  EXPECT_FALSE(packer.Place(255, 10)) << "no room for the padding on both sides";
  EXPECT_FALSE(packer.Place(0, 10));
  EXPECT_FALSE(packer.Place(10, -1));
  // 254 plus one pixel on each side is exactly 256, while the 255 above would need 257.
  ASSERT_TRUE(packer.Place(254, 254));
  EXPECT_FALSE(packer.Place(1, 1)) << "the page is full";
  packer.Clear();
  EXPECT_EQ(packer.Used(), 0);
  auto again = packer.Place(100, 100);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->x, 1);
  EXPECT_EQ(again->y, 1);
}

TEST(AtlasPacker, AShortPictureTakesTheLowestShelfWithRoom) {
  AtlasPacker packer(512, 1);
  auto tall = packer.Place(300, 200);
  auto wide = packer.Place(300, 50);  // no room beside the tall one: a new shelf
  ASSERT_TRUE(tall && wide);
  EXPECT_GT(wide->y, tall->y);
  // Both shelves have room for it; the 50-pixel one wastes less height.
  auto small = packer.Place(100, 40);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->y, wide->y);
  EXPECT_EQ(small->x, wide->x + wide->w + 1);
}

}  // namespace
}  // namespace snack
