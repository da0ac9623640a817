#include "backends/raster/RasterImage.h"

#include <gtest/gtest.h>

#include <cstring>

#include "backends/raster/PixelChecks.h"
#include "backends/raster/TempFolder.h"

namespace snack {
namespace {

TEST(RasterImageTest, PngRoundTripKeepsStraightAlphaExactly) {
  TempFolder folder;
  RasterImage image(3, 2);
  const Rgba pixels[6] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {10, 20, 30, 1},
                          {0, 0, 0, 0},     {200, 100, 50, 64}, {255, 255, 255, 255}};
  for (int i = 0; i < 6; ++i)
    for (int c = 0; c < 4; ++c) image.rgba[i * 4 + c] = static_cast<uint8_t>(pixels[i][c]);

  std::string error;
  auto file = folder.Path() / "round.png";
  ASSERT_TRUE(image.WritePng(file, &error)) << error;
  auto back = RasterImage::ReadPng(file, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->rgba, image.rgba);
}

TEST(RasterImageTest, ReadPngErrorsNameTheFile) {
  TempFolder folder;
  struct Case {
    const char* name;
    bool exists;
    std::string content;
    const char* problem;
  };
  const Case cases[] = {
      {"missing.png", false, "", "not found"},
      {"text.png", true, "this is not a picture", "PNG"},
      {"truncated.png", true, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20), "PNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto file = folder.Path() / c.name;
    if (c.exists) folder.Write(c.name, c.content);
    std::string error;
    EXPECT_FALSE(RasterImage::ReadPng(file, &error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
}

TEST(RasterImageTest, WritePngRefusesEmptyImagesAndBadFolders) {
  TempFolder folder;
  std::string error;
  EXPECT_FALSE(RasterImage().WritePng(folder.Path() / "empty.png", &error));
  EXPECT_NE(error.find("empty.png"), std::string::npos) << error;

  RasterImage one(1, 1);
  auto nowhere = folder.Path() / "no" / "such" / "folder.png";
  EXPECT_FALSE(one.WritePng(nowhere, &error));
  EXPECT_NE(error.find(nowhere.string()), std::string::npos) << error;
}

TEST(RasterImageTest, PremultipliedCairoPixelsBecomeStraightRgba) {
  // Native-endian ARGB32: alpha in the top byte, then red, green, blue.
  const uint32_t argb[4] = {0xFF102030u, 0x80400000u, 0x00000000u, 0x40004040u};
  uint8_t bytes[16];
  std::memcpy(bytes, argb, sizeof bytes);
  RasterImage image = RasterImage::FromPremultipliedArgb32(bytes, 16, 4, 1);
  EXPECT_TRUE(PixelNear(image, 0, 0, {0x10, 0x20, 0x30, 255}, 0));
  EXPECT_TRUE(PixelNear(image, 1, 0, {127, 0, 0, 128}, 1));
  EXPECT_TRUE(PixelNear(image, 2, 0, {0, 0, 0, 0}, 0));
  EXPECT_TRUE(PixelNear(image, 3, 0, {0, 255, 255, 64}, 1));
}

TEST(RasterImageTest, NonPositiveSizeIsEmpty) {
  EXPECT_TRUE(RasterImage(0, 5).Empty());
  EXPECT_TRUE(RasterImage(5, -1).rgba.empty());
  EXPECT_EQ(RasterImage(2, 3).rgba.size(), 24u);
}

}  // namespace
}  // namespace snack
