#include "backends/raster/SoftwareRenderer.h"

#include <gtest/gtest.h>

#include "backends/raster/PixelChecks.h"
#include "backends/raster/TempFolder.h"

namespace snack {
namespace {

constexpr const char* kWhite = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">
  <rect width="10" height="10" fill="#ffffff"/></svg>)";

// Top-left red, top-right green, bottom-left blue, bottom-right yellow.
constexpr const char* kQuarters = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">
  <rect x="0" y="0" width="5" height="5" fill="#ff0000"/>
  <rect x="5" y="0" width="5" height="5" fill="#00ff00"/>
  <rect x="0" y="5" width="5" height="5" fill="#0000ff"/>
  <rect x="5" y="5" width="5" height="5" fill="#ffff00"/></svg>)";

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255},
    kWhitePx{255, 255, 255, 255}, kBlack{0, 0, 0, 255};
// Frames are cleared to a dark grey so "nothing drawn" differs from black bars.
constexpr Color kClear{0.2f, 0.2f, 0.2f, 1};
// 0.2 * 255 = 51.
constexpr Rgba kClearPx{51, 51, 51, 255};

// Declaration order matters: the renderer is built from svg and text, so both must come before it.
class SoftwareRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    white = {"white", folder.Write("white.svg", kWhite), 10, 10};
    quarters = {"quarters", folder.Write("quarters.svg", kQuarters), 10, 10};
    list.clear = kClear;
  }

  // The command stores only a pointer to the asset, so the asset must stay alive until the list
  // has been drawn.
  DrawSprite Sprite(const SpriteAsset& asset, RectF dst) const {
    DrawSprite s;
    s.sprite = &asset;
    s.dst = dst;
    return s;
  }

  // The default size maps one logical unit to one output pixel, so tests can use the same numbers
  // for both.
  RasterImage Draw(int width = kLogicalWidth, int height = kLogicalHeight) {
    return renderer.Render(list, width, height);
  }

  TempFolder folder;
  SpriteAsset white, quarters;
  SvgRasterizer svg;
  TextRasterizer text{"Comfortaa"};
  SoftwareRenderer renderer{svg, text};
  DrawList list;
};

TEST_F(SoftwareRendererTest, EmptyListIsTheClearColour) {
  RasterImage image = Draw();
  ASSERT_EQ(image.width, 1280);
  ASSERT_EQ(image.height, 720);
  EXPECT_TRUE(PixelNear(image, 0, 0, kClearPx, 0));
  EXPECT_TRUE(PixelNear(image, 1279, 719, kClearPx, 0));
}

TEST_F(SoftwareRendererTest, SpriteCoversItsRectangleExactly) {
  // The rectangle is half-open: columns 100 to 139 and rows 200 to 219 are covered, while column
  // 140 and row 220 are not. The square picture is stretched to 40x20.
  list.commands.push_back(Sprite(quarters, {100, 200, 40, 20}));
  RasterImage image = Draw();
  EXPECT_TRUE(PixelNear(image, 100, 200, kRed));
  EXPECT_TRUE(PixelNear(image, 139, 200, kGreen));
  EXPECT_TRUE(PixelNear(image, 100, 219, kBlue));
  EXPECT_TRUE(PixelNear(image, 139, 219, kYellow));
  EXPECT_TRUE(PixelNear(image, 99, 200, kClearPx, 0));
  EXPECT_TRUE(PixelNear(image, 140, 210, kClearPx, 0));
  EXPECT_TRUE(PixelNear(image, 120, 199, kClearPx, 0));
  EXPECT_TRUE(PixelNear(image, 120, 220, kClearPx, 0));
}

// One partial fill of a white sprite, with sample pixels that must be painted and others that must
// keep the clear colour.
struct FillCase {
  const char* name;
  FillMethod method;
  float amount;
  // The meaning depends on the method. Horizontal: 0 is left and 1 is right. Vertical: 0 is bottom
  // and 1 is top. Radial: 0 starts at the top and 1 at the right.
  int origin;
  bool clockwise;
  std::vector<std::pair<int, int>> painted;  // pixels inside the sprite's 200x200 rectangle
  std::vector<std::pair<int, int>> clear;
};

// GoogleTest finds this by name and uses it to print the parameter in place of its raw bytes.
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class SoftwareRendererFillTest : public SoftwareRendererTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(SoftwareRendererFillTest, KeepsOnlyTheFilledPart) {
  const FillCase& c = GetParam();
  DrawSprite s = Sprite(white, {100, 100, 200, 200});
  s.fill = c.method;
  s.fillAmount = c.amount;
  s.fillOrigin = c.origin;
  s.fillClockwise = c.clockwise;
  list.commands.push_back(s);
  RasterImage image = Draw();
  // Samples are relative to the sprite, whose corner is at 100,100. Painted pixels get a small
  // tolerance, clear ones none, so that even faint spill over the fill edge fails.
  for (auto [x, y] : c.painted) EXPECT_TRUE(PixelNear(image, 100 + x, 100 + y, kWhitePx)) << "should be painted";
  for (auto [x, y] : c.clear) EXPECT_TRUE(PixelNear(image, 100 + x, 100 + y, kClearPx, 0)) << "should be clear";
}

INSTANTIATE_TEST_SUITE_P(
    Fills, SoftwareRendererFillTest,
    ::testing::Values(
        FillCase{"HorizontalFromLeft",
                 FillMethod::Horizontal,
                 0.5f,
                 0,
                 true,
                 {{0, 0}, {99, 100}, {50, 199}},
                 {{100, 100}, {150, 0}, {199, 199}}},
        FillCase{"HorizontalFromRight",
                 FillMethod::Horizontal,
                 0.25f,
                 1,
                 true,
                 {{150, 0}, {199, 100}, {175, 199}},
                 {{149, 100}, {0, 0}, {100, 100}}},
        FillCase{"VerticalFromBottom",
                 FillMethod::Vertical,
                 0.25f,
                 0,
                 true,
                 {{0, 150}, {100, 199}, {199, 175}},
                 {{100, 149}, {0, 0}, {100, 100}}},
        FillCase{"VerticalFromTop",
                 FillMethod::Vertical,
                 0.5f,
                 1,
                 true,
                 {{0, 0}, {100, 99}, {199, 50}},
                 {{100, 100}, {0, 150}, {199, 199}}},
        FillCase{"RadialQuarterClockwise",
                 FillMethod::Radial360,
                 0.25f,
                 0,
                 true,
                 {{150, 50}, {105, 5}, {195, 95}},
                 {{50, 50}, {50, 150}, {150, 150}, {95, 5}, {195, 105}}},
        FillCase{"RadialQuarterCounterClockwise",
                 FillMethod::Radial360,
                 0.25f,
                 0,
                 false,
                 {{50, 50}, {95, 5}},
                 {{150, 50}, {50, 150}, {150, 150}}},
        FillCase{"RadialHalfClockwise",
                 FillMethod::Radial360,
                 0.5f,
                 0,
                 true,
                 {{150, 50}, {150, 150}, {105, 195}},
                 {{50, 50}, {50, 150}, {95, 195}}},
        FillCase{"RadialHalfCounterClockwise",
                 FillMethod::Radial360,
                 0.5f,
                 0,
                 false,
                 {{50, 50}, {50, 150}},
                 {{150, 50}, {150, 150}}},
        FillCase{"RadialThreeQuarters",
                 FillMethod::Radial360,
                 0.75f,
                 0,
                 true,
                 {{150, 50}, {150, 150}, {50, 150}},
                 {{50, 50}}},
        FillCase{"RadialQuarterFromRight",
                 FillMethod::Radial360,
                 0.25f,
                 1,
                 true,
                 {{150, 150}},
                 {{150, 50}, {50, 50}, {50, 150}}},
        FillCase{"NothingAtZero", FillMethod::Horizontal, 0.0f, 0, true, {}, {{0, 0}, {100, 100}, {199, 199}}},
        FillCase{"RadialNothingAtZero", FillMethod::Radial360, 0.0f, 0, true, {}, {{150, 50}, {100, 100}}},
        FillCase{
            "RadialWholeAtOne", FillMethod::Radial360, 1.0f, 0, true, {{0, 0}, {150, 50}, {50, 50}, {199, 199}}, {}},
        FillCase{"VerticalWholeAtOne", FillMethod::Vertical, 1.0f, 0, true, {{0, 0}, {199, 199}}, {}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST_F(SoftwareRendererTest, FillEdgeFallingInsideAPixelIsPartlyCovered) {
  DrawSprite s = Sprite(white, {0, 0, 10, 10});
  s.fill = FillMethod::Horizontal;
  s.fillAmount = 0.35f;  // 3.5 pixels
  // Over black, a white pixel's grey level equals its coverage: half of column 3 gives about 128.
  list.clear = Color::Black();
  list.commands.push_back(s);
  RasterImage image = Draw();
  EXPECT_TRUE(PixelNear(image, 2, 5, kWhitePx));
  EXPECT_TRUE(PixelNear(image, 3, 5, {128, 128, 128, 255}, 2));
  EXPECT_TRUE(PixelNear(image, 4, 5, kBlack, 0));
}

TEST_F(SoftwareRendererTest, TintMultipliesThePicture) {
  struct Case {
    const char* name;
    const SpriteAsset* asset;
    Color tint;
    Rgba expected;  // at the top-left quarter, over black
  };
  // Each channel is picture * tint: 255 * 0.5 gives about 128, and red times a green tint leaves
  // nothing in any channel. Tint alpha fades the sprite towards the black background.
  const Case cases[] = {
      {"orange on white", &white, Color(1, 0.5f, 0, 1), {255, 128, 0, 255}},
      {"half alpha", &white, Color(1, 1, 1, 0.5f), {128, 128, 128, 255}},
      {"red picture tinted green is black", &quarters, Color(0, 1, 0, 1), {0, 0, 0, 255}},
      {"red picture tinted half red", &quarters, Color(0.5f, 1, 1, 1), {128, 0, 0, 255}},
      {"fully transparent tint draws nothing", &white, Color(1, 1, 1, 0), {0, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list.clear = Color::Black();
    list.commands.clear();
    DrawSprite s = Sprite(*c.asset, {10, 10, 100, 100});
    s.tint = c.tint;
    list.commands.push_back(s);
    EXPECT_TRUE(PixelNear(Draw(), 20, 20, c.expected));
  }
}

TEST_F(SoftwareRendererTest, FlipsMirrorThePicture) {
  struct Case {
    bool flipX, flipY;
    Rgba topLeft, bottomRight;
  };
  // Both flips together amount to a half turn, so the yellow corner comes to the top left and the
  // red one to the bottom right.
  const Case cases[] = {
      {false, false, kRed, kYellow},
      {true, false, kGreen, kBlue},
      {false, true, kBlue, kGreen},
      {true, true, kYellow, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.flipX) + std::to_string(c.flipY));
    list.commands.clear();
    DrawSprite s = Sprite(quarters, {300, 300, 100, 100});
    s.flipX = c.flipX;
    s.flipY = c.flipY;
    list.commands.push_back(s);
    RasterImage image = Draw();
    EXPECT_TRUE(PixelNear(image, 305, 305, c.topLeft));
    EXPECT_TRUE(PixelNear(image, 395, 395, c.bottomRight));
    // A flip mirrors about the rectangle's own centre: the edges stay put.
    EXPECT_TRUE(PixelNear(image, 300, 300, c.topLeft));
    EXPECT_TRUE(PixelNear(image, 399, 399, c.bottomRight));
    EXPECT_TRUE(PixelNear(image, 299, 305, kClearPx, 0));
  }
}

TEST_F(SoftwareRendererTest, SpritesPartlyOffScreenAreClipped) {
  // Only the bottom-right quarter, which is yellow, reaches the screen: the sprite spans -50 to
  // 49.
  list.commands.push_back(Sprite(quarters, {-50, -50, 100, 100}));
  // Its centre is the screen's bottom-right corner, so only the red quarter is visible.
  list.commands.push_back(Sprite(quarters, {1230, 670, 100, 100}));
  list.commands.push_back(Sprite(quarters, {2000, 100, 100, 100}));
  // The right edge ends at 0, so nothing shows. The coordinates are far beyond the int range and
  // have to be clipped before any conversion to pixels.
  list.commands.push_back(Sprite(quarters, {-1e30f, 0, 1e30f, 5}));
  RasterImage image = Draw();
  EXPECT_TRUE(PixelNear(image, 10, 10, kYellow));
  EXPECT_TRUE(PixelNear(image, 1260, 700, kRed));
  EXPECT_TRUE(PixelNear(image, 60, 60, kClearPx, 0));
}

TEST_F(SoftwareRendererTest, HugeSpritesDrawOnlyTheirVisiblePart) {
  // 6000x6000 pixels is too large to keep; the screen lies in the top-left
  // quarter except for its right 280 columns.
  DrawSprite s = Sprite(quarters, {-2000, -2000, 6000, 6000});
  list.commands.push_back(s);
  RasterImage image = Draw();
  EXPECT_TRUE(PixelNear(image, 500, 300, kRed));
  EXPECT_TRUE(PixelNear(image, 1100, 300, kGreen));
  // The sprite's middle column falls at -2000 + 3000 = 1000, so 999 is the last red one.
  EXPECT_TRUE(PixelNear(image, 999, 719, kRed));

  list.commands[0] = s;
  // The visible part must now come from the opposite side of the picture. Screen column 500 is
  // sprite column 2500, which mirrors to 3499 and lies in the green half.
  std::get<DrawSprite>(list.commands[0]).flipX = true;
  image = Draw();
  EXPECT_TRUE(PixelNear(image, 500, 300, kGreen));
  EXPECT_TRUE(PixelNear(image, 1100, 300, kRed));
  EXPECT_TRUE(renderer.TakeErrors().empty());
}

TEST_F(SoftwareRendererTest, NullZeroAndBrokenSpritesAreSkipped) {
  SpriteAsset missing{"ghost", folder.Path() / "ghost.svg", 10, 10};
  DrawSprite nothing;
  nothing.dst = {0, 0, 100, 100};
  list.commands.push_back(nothing);
  list.commands.push_back(Sprite(white, {10, 10, 0, 50}));
  list.commands.push_back(Sprite(white, {10, 10, 50, -5}));
  list.commands.push_back(Sprite(white, {10, 10, std::nanf(""), 50}));
  list.commands.push_back(Sprite(missing, {20, 20, 50, 50}));
  list.commands.push_back(Sprite(missing, {20, 20, 60, 60}));
  RasterImage image = Draw();
  for (auto [x, y] : {std::pair{5, 5}, {15, 15}, {30, 30}, {75, 75}}) EXPECT_TRUE(PixelNear(image, x, y, kClearPx, 0));

  auto errors = renderer.TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find((folder.Path() / "ghost.svg").string()), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("not found"), std::string::npos) << errors[0];
  Draw();
  EXPECT_TRUE(renderer.TakeErrors().empty());
}

TEST_F(SoftwareRendererTest, RectsBlendInOrder) {
  list.clear = Color(0, 0, 1, 1);
  // Half red over blue gives about 127.5 in both channels, hence 128 and 127.
  list.commands.push_back(DrawRect{{10, 10, 100, 100}, Color(1, 0, 0, 0.5f)});
  // Overlaps the first rectangle from 60,60 on. Being opaque and later in the list, it must hide
  // it completely.
  list.commands.push_back(DrawRect{{60, 60, 100, 100}, Color(0, 1, 0, 1)});
  RasterImage image = Draw();
  EXPECT_TRUE(PixelNear(image, 20, 20, {128, 0, 127, 255}));
  EXPECT_TRUE(PixelNear(image, 70, 70, kGreen, 0));
  EXPECT_TRUE(PixelNear(image, 5, 5, {0, 0, 255, 255}, 0));
}

TEST_F(SoftwareRendererTest, TransparentFramesComeOutStraightAlpha) {
  list.clear = Color::Clear();
  list.commands.push_back(DrawRect{{0, 0, 10, 10}, Color(1, 0.5f, 0, 0.5f)});
  RasterImage image = Draw();
  // Colour keeps its full strength beside alpha 128; premultiplied output would read 128, 64, 0,
  // 128.
  EXPECT_TRUE(PixelNear(image, 5, 5, {255, 128, 0, 128}));
  EXPECT_TRUE(PixelNear(image, 50, 50, {0, 0, 0, 0}, 0));
}

TEST_F(SoftwareRendererTest, TextInksOnlyInsideItsBox) {
  DrawText t;
  t.text = "Order up! Two glazed and a shake";
  t.box = {400, 300, 200, 60};
  t.size = 60;
  t.wrap = false;
  t.color = Color(1, 1, 0, 1);
  list.commands.push_back(t);
  RasterImage image = Draw();
  int inside = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      bool inBox = t.box.Contains(static_cast<float>(x), static_cast<float>(y));
      bool changed = PixelAt(image, x, y) != kClearPx;
      if (inBox)
        inside += changed;
      else
        ASSERT_FALSE(changed) << "ink at " << x << "," << y;
    }
  }
  EXPECT_GT(inside, 500);
}

TEST_F(SoftwareRendererTest, TextColourTintsCachedInk) {
  DrawText t;
  t.text = "MMMM";
  t.box = {0, 0, 300, 100};
  t.size = 80;
  t.bold = true;
  list.clear = Color::Black();
  // The same text is drawn twice and only the colour changes. If the first colour were kept with
  // the cached ink, the second frame would come out red.
  for (Color c : {Color(1, 0, 0, 1), Color(0, 0, 1, 1)}) {
    t.color = c;
    list.commands = {t};
    RasterImage image = Draw();
    // Counts only fully covered pixels, since antialiased edges are darker than the pure colour.
    int solid = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 300; ++x)
        if (PixelAt(image, x, y) == Rgba{static_cast<int>(c.r * 255), 0, static_cast<int>(c.b * 255), 255}) ++solid;
    EXPECT_GT(solid, 200);
  }
}

TEST_F(SoftwareRendererTest, LetterboxesACentredFrameWithBlackBars) {
  // 1000 / 1280 scales 720 rows to 562.5, leaving 218.75 rows above and below.
  list.commands.push_back(Sprite(white, {0, 0, 1280, 720}));
  // Centred on 640,360, the middle of the logical frame.
  list.commands.push_back(Sprite(quarters, {630, 350, 20, 20}));
  RasterImage image = Draw(1000, 1000);
  ASSERT_EQ(image.width, 1000);
  ASSERT_EQ(image.height, 1000);
  EXPECT_TRUE(PixelNear(image, 500, 100, kBlack, 0));
  // Rows 218 and 781 would each be a quarter covered by the exact frame, 218.75 to 781.25. They
  // must be pure black and their neighbours pure white, so the frame edge is snapped to whole
  // pixels and not blended.
  EXPECT_TRUE(PixelNear(image, 500, 218, kBlack, 0));
  EXPECT_TRUE(PixelNear(image, 0, 219, kWhitePx, 0));
  EXPECT_TRUE(PixelNear(image, 999, 780, kWhitePx, 0));
  EXPECT_TRUE(PixelNear(image, 500, 781, kBlack, 0));
  EXPECT_TRUE(PixelNear(image, 500, 999, kBlack, 0));
  // The logical centre lands on the image centre.
  EXPECT_TRUE(PixelNear(image, 496, 496, kRed));
  EXPECT_TRUE(PixelNear(image, 503, 496, kGreen));
  EXPECT_TRUE(PixelNear(image, 496, 503, kBlue));
  EXPECT_TRUE(PixelNear(image, 503, 503, kYellow));

  // Wider than 16:9: bars on the left and right.
  RasterImage wide = Draw(1600, 720);
  // The height fits at scale 1, which leaves (1600 - 1280) / 2 = 160 columns on each side.
  EXPECT_TRUE(PixelNear(wide, 159, 360, kBlack, 0));
  EXPECT_TRUE(PixelNear(wide, 160, 360, kWhitePx, 0));
  EXPECT_TRUE(PixelNear(wide, 1439, 360, kWhitePx, 0));
  EXPECT_TRUE(PixelNear(wide, 1440, 360, kBlack, 0));
}

TEST_F(SoftwareRendererTest, HighResolutionTargetsScaleEverything) {
  list.commands.push_back(Sprite(quarters, {100, 100, 200, 200}));
  // Twice the logical size, so 100 to 300 becomes 200 to 600, with 599 as the last covered pixel.
  RasterImage image = Draw(2560, 1440);
  EXPECT_TRUE(PixelNear(image, 200, 200, kRed));
  EXPECT_TRUE(PixelNear(image, 599, 599, kYellow));
  EXPECT_TRUE(PixelNear(image, 199, 199, kClearPx, 0));
  EXPECT_TRUE(PixelNear(image, 600, 600, kClearPx, 0));
}

TEST_F(SoftwareRendererTest, TinyTargetsAreHandled) {
  list.commands.push_back(Sprite(quarters, {0, 0, 1280, 720}));
  DrawText t;
  t.text = "hi";
  t.box = {0, 0, 1280, 720};
  list.commands.push_back(t);
  EXPECT_TRUE(Draw(0, 0).Empty());
  EXPECT_TRUE(Draw(-5, 10).Empty());
  // At this scale the frame is only 720 / 1280 = 0.56 of a pixel high. The picture must still come
  // out opaque.
  RasterImage one = Draw(1, 1);
  ASSERT_EQ(one.width, 1);
  ASSERT_EQ(one.height, 1);
  EXPECT_EQ(one.rgba[3], 255);
  RasterImage sliver = Draw(3, 1);
  EXPECT_EQ(sliver.width, 3);
}

TEST_F(SoftwareRendererTest, CacheBudgetEvictsWithoutChangingThePicture) {
  list.commands.push_back(Sprite(quarters, {100, 100, 200, 200}));
  RasterImage first = Draw();
  EXPECT_GT(renderer.CachedBytes(), 0u);
  // With no budget nothing may stay cached after a frame, yet pictures must remain usable while
  // that frame is being drawn.
  renderer.SetCacheBudget(0);
  RasterImage second = Draw();
  EXPECT_EQ(renderer.CachedBytes(), 0u);
  EXPECT_EQ(second.rgba, first.rgba);
  // Starts from an empty cache, so everything is rasterized again and must match byte for byte.
  EXPECT_EQ(Draw().rgba, first.rgba);
}

}  // namespace
}  // namespace snack
