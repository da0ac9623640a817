/*
 * Checks how SvgRasterizer turns an SVG file into straight-alpha pixels at a requested size. The
 * tests write short documents into a temporary folder, rasterize them whole or as a region, and
 * sample pixels close to the edges of the shapes. Failures are expected to return nothing and put
 * the file's path in the error string. NaturalSize is static and works from the file alone; its
 * tests cover the sources it accepts for a size.
 */
#include "backends/raster/SvgRasterizer.h"

#include <gtest/gtest.h>

#include "backends/raster/PixelChecks.h"
#include "backends/raster/TempFolder.h"

namespace snack {
namespace {

// Left half opaque red, top right empty, bottom right half-transparent blue.
constexpr const char* kBlocks = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">
  <rect x="0" y="0" width="20" height="20" fill="#ff0000"/>
  <rect x="20" y="10" width="20" height="10" fill="#0000ff" fill-opacity="0.5"/>
</svg>)";

// Has a viewBox but no width or height, so the requested size alone decides the scale.
constexpr const char* kDisc = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
  <circle cx="5" cy="5" r="4" fill="#20c040"/>
</svg>)";

class SvgRasterizerTest : public ::testing::Test {
 protected:
  TempFolder folder;
  SvgRasterizer rasterizer;
  std::string error;
};

TEST_F(SvgRasterizerTest, ScalesTheDocumentToTheRequestedSize) {
  auto file = folder.Write("blocks.svg", kBlocks);
  auto image = rasterizer.Rasterize(file, 80, 40, &error);
  ASSERT_TRUE(image) << error;
  ASSERT_EQ(image->width, 80);
  ASSERT_EQ(image->height, 40);
  // The scale is 2, which puts the shape edges at column 40 and row 20. The samples at 39 and 41,
  // and at 19 and 21, lie close to both sides of them.
  EXPECT_TRUE(PixelNear(*image, 5, 5, {255, 0, 0, 255}));
  EXPECT_TRUE(PixelNear(*image, 39, 39, {255, 0, 0, 255}));
  EXPECT_TRUE(PixelNear(*image, 41, 5, {0, 0, 0, 0}));
  EXPECT_TRUE(PixelNear(*image, 79, 19, {0, 0, 0, 0}));
  // Straight alpha: the blue keeps full strength in its colour channels.
  EXPECT_TRUE(PixelNear(*image, 60, 30, {0, 0, 255, 128}));
  EXPECT_TRUE(PixelNear(*image, 41, 21, {0, 0, 255, 128}));
}

TEST_F(SvgRasterizerTest, StretchesWhenTheAspectRatioDiffers) {
  auto file = folder.Write("blocks.svg", kBlocks);
  // Width keeps scale 1 while height doubles, so the blue block, 10 units down in the document,
  // starts at row 20.
  auto image = rasterizer.Rasterize(file, 40, 40, &error);
  ASSERT_TRUE(image) << error;
  // Without stretching the picture would be letterboxed into rows 10..29.
  EXPECT_TRUE(PixelNear(*image, 10, 1, {255, 0, 0, 255}));
  EXPECT_TRUE(PixelNear(*image, 10, 38, {255, 0, 0, 255}));
  EXPECT_TRUE(PixelNear(*image, 19, 20, {255, 0, 0, 255}));
  EXPECT_TRUE(PixelNear(*image, 20, 20, {0, 0, 255, 128}));
  EXPECT_TRUE(PixelNear(*image, 30, 19, {0, 0, 0, 0}));
}

TEST_F(SvgRasterizerTest, OnePixelTargetWorks) {
  auto file = folder.Write("disc.svg", kDisc);
  auto image = rasterizer.Rasterize(file, 1, 1, &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 1);
  // One pixel has to average the whole disc, so only some coverage is required and no exact
  // colour.
  EXPECT_GT(image->Pixel(0, 0)[3], 0);
}

TEST_F(SvgRasterizerTest, RegionMatchesTheSameCropOfTheWholePicture) {
  auto file = folder.Write("disc.svg", kDisc);
  auto whole = rasterizer.Rasterize(file, 100, 100, &error);
  ASSERT_TRUE(whole) << error;
  // Measured in pixels of the full 100x100 picture, not in SVG units.
  PixelRect region{30, 55, 40, 20};
  auto part = rasterizer.RasterizeRegion(file, 100, 100, region, &error);
  ASSERT_TRUE(part) << error;
  ASSERT_EQ(part->width, 40);
  ASSERT_EQ(part->height, 20);
  // Pixel 0,0 of the part corresponds to 30,55 of the whole. A tolerance of 1 allows for rounding
  // when the picture is drawn at a different offset.
  for (int y = 0; y < region.h; ++y)
    for (int x = 0; x < region.w; ++x)
      ASSERT_TRUE(PixelNear(*part, x, y, PixelAt(*whole, region.x + x, region.y + y), 1));
}

TEST_F(SvgRasterizerTest, BadFilesAreReportedWithTheirName) {
  struct Case {
    const char* name;
    const char* content;  // nullptr: never written
    const char* problem;
  };
  const Case cases[] = {
      {"missing.svg", nullptr, "not found"},
      {"broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"3\"></svg", "cannot read SVG"},
      {"empty.svg", "", "cannot read SVG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case without content only gets a path, so the file really is absent.
    auto file = c.content ? folder.Write(c.name, c.content) : folder.Path() / c.name;
    error.clear();
    EXPECT_FALSE(rasterizer.Rasterize(file, 16, 16, &error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    // Cleared again so that NaturalSize has to write its own message.
    error.clear();
    EXPECT_FALSE(SvgRasterizer::NaturalSize(file, &error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  }
}

TEST_F(SvgRasterizerTest, RefusesEmptyAndAbsurdSizes) {
  auto file = folder.Write("disc.svg", kDisc);
  // 100000x10 is only a million pixels but has one extreme side. 16000x16000 would take
  // 1,024,000,000 bytes at four per pixel.
  const std::pair<int, int> sizes[] = {{0, 0}, {0, 10}, {10, -1}, {100000, 10}, {16000, 16000}};
  for (auto [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    error.clear();
    EXPECT_FALSE(rasterizer.Rasterize(file, w, h, &error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  }
  // Starts inside the picture but ends at 90 + 20 = 110, beyond its width of 100.
  EXPECT_FALSE(rasterizer.RasterizeRegion(file, 100, 100, PixelRect{90, 0, 20, 10}, &error));
  EXPECT_NE(error.find("not inside"), std::string::npos) << error;
}

TEST_F(SvgRasterizerTest, NaturalSizeComesFromWidthHeightOrViewBox) {
  struct Case {
    const char* name;
    const char* root;
    float width, height;
  };
  // Width and height win over the viewBox when they are absolute: 40x20, not 4x2. Inches count as
  // 96 pixels, so 2in is 192. Percentages give no size of their own and fall back to the viewBox,
  // whose origin, 10 10 in the second case, does not affect the result.
  const Case cases[] = {
      {"pixels", R"(width="40" height="20" viewBox="0 0 4 2")", 40, 20},
      {"viewbox only", R"(viewBox="10 10 64 32")", 64, 32},
      {"inches", R"(width="2in" height="1in")", 192, 96},
      {"percent with viewbox", R"(width="100%" height="100%" viewBox="0 0 30 50")", 30, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case overwrites the same path, so a size remembered by file name would fail from the
    // second case on.
    auto file = folder.Write("size.svg", std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + c.root +
                                             "><rect width=\"1\" height=\"1\"/></svg>");
    auto size = SvgRasterizer::NaturalSize(file, &error);
    ASSERT_TRUE(size) << error;
    EXPECT_FLOAT_EQ(size->first, c.width);
    EXPECT_FLOAT_EQ(size->second, c.height);
  }
}

TEST_F(SvgRasterizerTest, NaturalSizeNeedsWidthHeightOrViewBox) {
  auto file =
      folder.Write("unsized.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="1" height="1"/></svg>)");
  EXPECT_FALSE(SvgRasterizer::NaturalSize(file, &error));
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  // The message has to say what the document lacks as well as which file it is.
  EXPECT_NE(error.find("viewBox"), std::string::npos) << error;
}

}  // namespace
}  // namespace snack
