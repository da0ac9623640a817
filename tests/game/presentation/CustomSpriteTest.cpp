/*
 * Checks how CustomSprite turns a wanted size in pixels into its object's scale. The picture is
 * measured during a frame, so a test must run one before the scale can change, and again after
 * swapping the picture. PixelPerfect takes the picture's own size as the wanted one, while
 * CustomPixel uses whatever the test has set.
 */
#include <gtest/gtest.h>

#include "engine/ui/SpriteRenderer.h"
#include "game/presentation/CustomSprite.h"
#include "game/presentation/PresentationScene.h"

namespace snack::test {
namespace {

// The 100x50 picture on an object drawn at twice its size.
struct SpriteScene : PresentationScene {
  CustomSprite* custom;
  SpriteRenderer* sr;
  SpriteScene() {
    SceneObject* o = Make("sign");
    // Starting at 2 keeps an untouched scale distinct from the 1 that PixelPerfect produces.
    o->localScale = {2, 2, 1};
    // The renderer goes on first, because CustomSprite already holds it before any frame has run.
    sr = Add<SpriteRenderer>(o);
    sr->sprite = Sprite{box};
    custom = Add<CustomSprite>(o);
  }
};

TEST(CustomSprite, BeforeItsFirstFrameItKnowsNoSizeAndLeavesTheScaleAlone) {
  SpriteScene s;
  EXPECT_EQ(s.custom->_sp.get(), s.sr);
  EXPECT_EQ(s.custom->s_width, 0);
  s.custom->customPixelVector = {300, 300};
  s.custom->CustomPixel();
  s.custom->PixelPerfect();
  EXPECT_EQ(s.custom->Owner().localScale, (Vec3{2, 2, 1}));
  EXPECT_EQ(s.custom->customPixelVector, (Vec2{100, 50})) << "PixelPerfect still measures the picture";
}

TEST(CustomSprite, PixelPerfectShowsThePictureAtItsOwnSize) {
  SpriteScene s;
  s.Frames(1);
  EXPECT_EQ(s.custom->s_width, 100);
  EXPECT_EQ(s.custom->s_height, 50);
  s.custom->PixelPerfect();
  EXPECT_EQ(s.custom->width, 100);
  EXPECT_EQ(s.custom->height, 50);
  EXPECT_EQ(s.custom->customPixelVector, (Vec2{100, 50}));
  EXPECT_EQ(s.custom->Owner().localScale, (Vec3{1, 1, 1}));
}

TEST(CustomSprite, CustomPixelShowsThePictureAtTheWantedPixels) {
  struct Case {
    Vec2 wanted;
    float pixelPerUnit;
    Vec3 scale;
  };
  // Each axis is wanted / measured x 100 / pixels per unit. For 200x50 at 50 that is 200 / 100 x 2
  // = 4 across and 50 / 50 x 2 = 2 down.
  const Case cases[] = {{{200, 50}, 100, {2, 1, 1}}, {{50, 100}, 100, {0.5f, 2, 1}}, {{200, 50}, 50, {4, 2, 1}}};
  for (const Case& c : cases) {
    SpriteScene s;
    s.custom->pixel_per_unit = c.pixelPerUnit;
    s.custom->customPixelVector = c.wanted;
    s.Frames(1);
    std::string error;
    ASSERT_TRUE(s.e().CallMethod(*s.custom, "CustomPixel", {}, &error)) << error;
    EXPECT_EQ(s.custom->Owner().localScale, c.scale) << c.wanted.x << "x" << c.wanted.y << " at " << c.pixelPerUnit;
  }
}

TEST(CustomSprite, ANewPictureIsMeasuredOnTheNextFrame) {
  SpriteScene s;
  s.Frames(1);
  const SpriteAsset* wide = s.e().assets.AddSprite("wide", "/nonexistent.svg", 400, 50);
  s.sr->sprite = Sprite{wide};
  s.Frames(1);
  EXPECT_EQ(s.custom->s_width, 400);
  // The new picture is 400 wide, so 200 wanted pixels give 0.5. The old width of 100 would give 2.
  s.custom->customPixelVector = {200, 50};
  s.custom->CustomPixel();
  EXPECT_EQ(s.custom->Owner().localScale, (Vec3{0.5f, 1, 1}));
}

}  // namespace
}  // namespace snack::test
