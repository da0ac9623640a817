#include "backends/raster/TextRasterizer.h"

#include <gtest/gtest.h>

#include "backends/raster/PixelChecks.h"

namespace snack {
namespace {

class TextRasterizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure in SetUp skips the test body, so a missing font shows up as its own error
    // and not as a row of wrong ink counts.
    ASSERT_TRUE(text.Ready(&error)) << error;
  }

  static DrawText Label(std::string s, RectF box) {
    DrawText t;
    t.text = std::move(s);
    t.box = box;
    t.size = 24;
    t.color = Color::White();
    return t;
  }

  TextRasterizer text{"Comfortaa"};
};

TEST(TextRasterizerFamilyTest, MissingFamilyIsReportedAndNothingIsDrawn) {
  TextRasterizer missing("Snack Shift No Such Face");
  std::string error;
  EXPECT_FALSE(missing.Ready(&error));
  EXPECT_NE(error.find("\"Snack Shift No Such Face\""), std::string::npos) << error;
  EXPECT_NE(error.find("not installed"), std::string::npos) << error;

  DrawText t;
  t.text = "Hello";
  t.box = {0, 0, 100, 40};
  // Rendering without a font still gives an image of the box's size, only blank, so the size
  // checks hold next to an ink count of zero.
  RasterImage image = missing.Render(t, 1);
  EXPECT_EQ(image.width, 100);
  EXPECT_EQ(image.height, 40);
  EXPECT_EQ(InkCount(image), 0);

  TextRasterizer unnamed("");
  EXPECT_FALSE(unnamed.Ready(&error));
}

TEST(TextRasterizerFamilyTest, FamilyNameIsCaseInsensitive) {
  TextRasterizer lower("comfortaa");
  std::string error;
  EXPECT_TRUE(lower.Ready(&error)) << error;
}

TEST_F(TextRasterizerTest, ImageIsTheBoxTimesScaleWithInkInTheTextColour) {
  DrawText t = Label("Donuts", {50, 60, 200, 50});
  t.color = Color(1, 0.5f, 0, 1);
  t.size = 40;
  for (float scale : {1.0f, 2.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    RasterImage image = text.Render(t, scale);
    // The box's position (50, 60) plays no part in the image size: scale 0.5 gives 100 by 25.
    EXPECT_EQ(image.width, static_cast<int>(200 * scale));
    EXPECT_EQ(image.height, static_cast<int>(50 * scale));
    EXPECT_GT(InkCount(image), 0);
  }
  RasterImage image = text.Render(t, 1);
  int solid = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.Pixel(x, y)[3] == 255) {
        ++solid;
        // Only fully opaque pixels are compared, since glyph edges are partly covered. Green 0.5
        // is 127.5 of 255, hence 128 with a tolerance of 1.
        EXPECT_TRUE(PixelNear(image, x, y, {255, 128, 0, 255}, 1));
      }
  // Without this the colour check could pass by never meeting a solid pixel.
  EXPECT_GT(solid, 20);
}

TEST_F(TextRasterizerTest, AlignmentMovesTheInk) {
  RectF box{0, 0, 300, 120};
  auto bounds = [&](HAlign h, VAlign v) {
    DrawText t = Label("Hi", box);
    t.halign = h;
    t.valign = v;
    return InkBounds(text.Render(t, 1));
  };
  auto left = bounds(HAlign::Left, VAlign::Top);
  auto center = bounds(HAlign::Center, VAlign::Middle);
  auto right = bounds(HAlign::Right, VAlign::Bottom);
  ASSERT_GE(left[0], 0);
  ASSERT_GE(center[0], 0);
  ASSERT_GE(right[0], 0);

  EXPECT_LT(left[0], 10);
  EXPECT_LT(left[1], 20);
  EXPECT_GT(right[2], 290);
  EXPECT_GT(right[3], 100);
  // Centred ink sits in the middle, give or take the glyphs' side bearings.
  EXPECT_NEAR((center[0] + center[2]) / 2.0, 150, 4);
  EXPECT_NEAR((center[1] + center[3]) / 2.0, 60, 8);
  // The same text, only moved.
  EXPECT_EQ(left[2] - left[0], right[2] - right[0]);
  EXPECT_EQ(left[3] - left[1], right[3] - right[1]);
}

TEST_F(TextRasterizerTest, WrappingBreaksAtTheBoxWidth) {
  DrawText t = Label("fresh glazed donuts every morning", {0, 0, 120, 300});
  t.halign = HAlign::Left;
  Vec2 wrapped = text.Measure(t);
  t.wrap = false;
  Vec2 oneLine = text.Measure(t);
  EXPECT_LE(wrapped.x, 120);
  EXPECT_GT(oneLine.x, 120);
  // More than 2.5 times the height of one line rules out a wrap into just two lines.
  EXPECT_GT(wrapped.y, oneLine.y * 2.5f);

  t.wrap = true;
  RasterImage image = text.Render(t, 1);
  auto ink = InkBounds(image);
  EXPECT_GT(ink[3] - ink[1], oneLine.y * 2);
}

TEST_F(TextRasterizerTest, MeasureScalesWithSizeAndBoldIsWider) {
  DrawText t = Label("Burger", {0, 0, 1000, 200});
  Vec2 small = text.Measure(t);
  t.size = 48;
  Vec2 big = text.Measure(t);
  EXPECT_GT(small.x, 0);
  // Size 48 is twice Label's 24, so both measures should double; the 5 % leaves room for metrics
  // that do not scale exactly.
  EXPECT_NEAR(big.x, small.x * 2, small.x * 0.05f);
  EXPECT_NEAR(big.y, small.y * 2, small.y * 0.05f);
  t.bold = true;
  EXPECT_GT(text.Measure(t).x, big.x);

  t.bold = false;
  int regularInk = InkCount(text.Render(t, 1));
  t.bold = true;
  EXPECT_GT(InkCount(text.Render(t, 1)), regularInk);
}

TEST_F(TextRasterizerTest, TextTooBigForTheBoxIsClipped) {
  DrawText t = Label("An order far too long to ever fit", {0, 0, 60, 20});
  t.size = 80;
  t.wrap = false;
  RasterImage image = text.Render(t, 1);
  EXPECT_EQ(image.width, 60);
  EXPECT_EQ(image.height, 20);
  EXPECT_GT(InkCount(image), 0);
}

TEST_F(TextRasterizerTest, DegenerateInputDoesNotCrash) {
  DrawText t = Label("Hello", {0, 0, 0, 0});
  EXPECT_TRUE(text.Render(t, 1).Empty());
  t.box = {0, 0, -5, 20};
  EXPECT_TRUE(text.Render(t, 1).Empty());
  t.box = {0, 0, 100, 30};
  EXPECT_TRUE(text.Render(t, 0).Empty());
  EXPECT_EQ(InkCount(text.Render(Label("", t.box), 1)), 0);
  // The bytes 0xff and 0xfe never occur in valid UTF-8; the readable part must still leave ink.
  t.text = std::string("bad \xff\xfe bytes");
  EXPECT_GT(InkCount(text.Render(t, 1)), 0);
  t.size = -3;
  // These two calls pass by returning. A size of 1e30 is a valid float but far outside the range
  // of int.
  text.Render(t, 1);
  t.size = 1e30f;
  text.Render(t, 1);
  EXPECT_EQ(text.Measure(Label("", t.box)), Vec2());
}

// A label fits when its lines are no wider than its box, their ink is inside
// it and no word is cut in two; one that may shrink is set at the largest
// size that fits, and drawn at that size.
TEST_F(TextRasterizerTest, FitsItsBoxOrSaysWhyAndShrinksAsFarAsItMay) {
  struct Case {
    const char* what;
    const char* words;
    RectF box;
    bool wrap;
    float minSize;
    bool fits;
    const char* problem;
  };
  const Case cases[] = {
      {"short words", "Play", {0, 0, 200, 50}, true, 0, true, ""},
      {"a long line, unwrapped", "Willkommen bei Snack Shift", {0, 0, 200, 50}, false, 0, false, "wide"},
      {"wrapped onto too many lines", "one two three four five six seven", {0, 0, 120, 40}, true, 0, false, "tall"},
      {"a word wider than the box", "Nutzungsbedingungen", {0, 0, 120, 90}, true, 0, false, "breaks a word"},
      {"a word that fits when set smaller", "Nutzungsbedingungen", {0, 0, 200, 40}, true, 10, true, ""},
      {"not even at the smallest size", "Nutzungsbedingungen", {0, 0, 60, 40}, true, 20, false, "tall"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawText t = Label(c.words, c.box);
    t.wrap = c.wrap;
    t.minSize = c.minSize;
    const TextRasterizer::Fit fit = text.FitOf(t);
    EXPECT_EQ(fit.fits, c.fits) << fit.problem;
    EXPECT_NE(fit.problem.find(c.problem), std::string::npos) << fit.problem;
    if (c.fits) {
      EXPECT_LE(fit.size, t.size);
      EXPECT_GE(fit.size, c.minSize);
      EXPECT_GE(fit.rect.x, -1);
      EXPECT_LE(fit.rect.x + fit.rect.w, c.box.w + 1);
    }
  }
  // The size found is the largest that fits, to a quarter pixel.
  DrawText t = Label("Nutzungsbedingungen", {0, 0, 200, 40});
  t.minSize = 10;
  const float size = text.FitOf(t).size;
  EXPECT_LT(size, 24);
  DrawText larger = t;
  larger.size = size + 0.5f;
  larger.minSize = 0;
  EXPECT_FALSE(text.FitOf(larger).fits);
  // Rendering sets it at that size: its ink stays inside the image.
  RasterImage image = text.Render(t, 1);
  const auto bounds = InkBounds(image);
  EXPECT_GT(bounds[0], 0);
  EXPECT_LT(bounds[2], image.width - 1);
}

TEST_F(TextRasterizerTest, SaysWhichCharactersTheFamilyLacks) {
  std::string missing;
  EXPECT_TRUE(text.Covers("Äöüß éèçœ «»„“ ñ¡¿ ãõ … –", &missing)) << missing;
  EXPECT_FALSE(text.Covers("fin\u202f! 漢", &missing));
  EXPECT_NE(missing.find("U+202F"), std::string::npos) << missing;
  EXPECT_NE(missing.find("U+6F22"), std::string::npos) << missing;
}

}  // namespace
}  // namespace snack
