/*
 * Checks the backend that runs without a window and the writer that turns a draw list into a PNG.
 * The backend is opened on an engine and stepped for a simulated minute to show that its clock
 * does not drift. The writer's files are read back with RasterImage and single pixels compared,
 * and its failures are checked through the error text and the log.
 */
#include "backends/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include "backends/headless/ScreenshotWriter.h"
#include "backends/raster/RasterImage.h"
#include "engine/Engine.h"
#include "support/TestEngine.h"

namespace snack {
namespace {

TEST(HeadlessBackendTest, FramesAreExactlyOneSixtiethOfASecond) {
  HeadlessBackend backend;
  // Holds only if a second's ticks divide by 60 without remainder, since a rounded frame would add
  // up to an error over time.
  EXPECT_EQ(backend.NextFrameDelta() * 60, kTicksPerSecond);
  test::TestEngine engine;
  std::string error;
  ASSERT_TRUE(backend.Open(*engine, &error)) << error;
  EXPECT_EQ(engine->audio(), &backend.audio());
  // 3600 frames at 60 a second make 60 seconds.
  for (int i = 0; i < 3600; ++i) {
    ASSERT_TRUE(backend.PollEvents(*engine));
    engine->Frame(backend.NextFrameDelta());
  }
  EXPECT_EQ(engine->time.RealNow(), 60 * kTicksPerSecond) << "a minute of frames is a minute, with no drift";
  EXPECT_EQ(engine->time.Seconds(), 60.0);
}

TEST(ScreenshotWriterTest, WritesTheDrawListAsA1280x720Png) {
  test::TempDir dir;
  Log log;
  log.SetStderr(false);
  ScreenshotWriter writer(log);
  DrawList list;
  list.clear = Color(0, 0, 1);
  // The rectangle covers x 100 to 300 and y 50 to 150, so (150, 100) is red and (1000, 600) shows
  // the blue clear colour.
  list.commands.emplace_back(DrawRect{RectF{100, 50, 200, 100}, Color(1, 0, 0)});
  std::string error;
  ASSERT_TRUE(writer.Write(list, dir.path() / "shot.png", &error)) << error;
  auto image = RasterImage::ReadPng(dir.path() / "shot.png", &error);
  ASSERT_TRUE(image) << error;
  ASSERT_EQ(image->width, 1280);
  ASSERT_EQ(image->height, 720);
  const uint8_t* inside = image->Pixel(150, 100);
  EXPECT_EQ(inside[0], 255);
  EXPECT_EQ(inside[2], 0);
  const uint8_t* outside = image->Pixel(1000, 600);
  EXPECT_EQ(outside[0], 0);
  EXPECT_EQ(outside[2], 255);
}

TEST(ScreenshotWriterTest, UnwritablePlaceIsAnErrorNamingTheFile) {
  Log log;
  log.SetStderr(false);
  ScreenshotWriter writer(log);
  std::string error;
  EXPECT_FALSE(writer.Write(DrawList{}, "/nonexistent-folder/shot.png", &error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

TEST(ScreenshotWriterTest, MissingPictureIsLoggedAndTheRestIsDrawn) {
  test::TempDir dir;
  Log log;
  log.SetStderr(false);
  ScreenshotWriter writer(log);
  SpriteAsset gone{"kitchen/gone", dir.path() / "gone.svg", 64, 64};
  DrawList list;
  DrawSprite sprite;
  // The command holds a pointer, so `gone` has to outlive the Write call. Its file is never
  // created.
  sprite.sprite = &gone;
  sprite.dst = RectF{0, 0, 64, 64};
  list.commands.emplace_back(sprite);
  list.commands.emplace_back(DrawRect{RectF{600, 300, 50, 50}, Color(0, 1, 0)});
  std::string error;
  ASSERT_TRUE(writer.Write(list, dir.path() / "shot.png", &error)) << error;
  auto warnings = log.Recent(LogLevel::Warning);
  ASSERT_FALSE(warnings.empty());
  EXPECT_NE(warnings.back().second.find("gone.svg"), std::string::npos) << warnings.back().second;
  auto image = RasterImage::ReadPng(dir.path() / "shot.png", &error);
  ASSERT_TRUE(image) << error;
  // The green square covers x 600 to 650 and y 300 to 350, drawn after the sprite that failed.
  EXPECT_EQ(image->Pixel(620, 320)[1], 255);
}

}  // namespace
}  // namespace snack
