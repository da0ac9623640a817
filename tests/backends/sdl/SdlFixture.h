#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "backends/raster/RasterImage.h"
#include "backends/raster/SoftwareRenderer.h"
#include "backends/raster/SvgRasterizer.h"
#include "backends/raster/TextRasterizer.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/Engine.h"
#include "support/ScopedEnv.h"
#include "support/TestEngine.h"

namespace snack::test {

// How far two frames of the same size are apart: pixels with any channel
// more than `tolerance` off.
inline int DifferentPixels(const RasterImage& a, const RasterImage& b, int tolerance) {
  if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
  int count = 0;
  for (size_t i = 0; i + 3 < a.rgba.size(); i += 4)
    for (int c = 0; c < 3; ++c)
      if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > tolerance) {
        ++count;
        break;
      }
  return count;
}

// Pixels that are not `rgb`.
inline int PixelsOtherThan(const RasterImage& image, uint8_t r, uint8_t g, uint8_t b) {
  int count = 0;
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
    if (image.rgba[i] != r || image.rgba[i + 1] != g || image.rgba[i + 2] != b) ++count;
  return count;
}

// An engine over the game's real assets (pictures only: the sound bank is
// not rendered) and a hidden SDL window on the video driver named by
// `videoDriver` (dummy: no display needed), drawing with SDL's software
// renderer and a private raster cache.
class SdlFixture : public ::testing::Test {
 protected:
  explicit SdlFixture(const char* videoDriver = "dummy") : video_("SDL_VIDEODRIVER", videoDriver) {}

  void SetUp() override {
    EngineConfig config;
    config.assetsDir = SNACK_SOURCE_ASSETS;
    config.dataDir = data.path() / "data";
    std::filesystem::create_directories(config.dataDir);
    config.logToStderr = false;
    engine = std::make_unique<Engine>(config);
    ASSERT_EQ(engine->StartupError(), "");
    options.renderer = "software";
    options.hidden = true;
    options.preloadArt = false;
    options.rasterCache = data.path() / "cache";
  }

  void TearDown() override {
    // Sound sources give their voices back to the backend as they go.
    engine.reset();
    backend.reset();
  }

  bool Open(std::string* error = nullptr) {
    backend = std::make_unique<SdlBackend>(options);
    std::string why;
    bool ok = backend->Open(*engine, &why);
    if (error)
      *error = why;
    else
      EXPECT_TRUE(ok) << why;
    return ok;
  }

  const SpriteAsset* Sprite(const char* name) {
    const SpriteAsset* s = engine->assets.FindSprite(name);
    EXPECT_NE(s, nullptr) << name;
    return s;
  }

  // The list as the software renderer draws it, at the window's pixel size.
  RasterImage Reference(const DrawList& list) {
    return reference.Render(list, backend->letterbox().PixelWidth(), backend->letterbox().PixelHeight());
  }

  RasterImage Painted(const DrawList& list) {
    backend->PaintNow(list);
    // Pictures first drawn at a size they had no raster for are shown
    // stretched once; the next paint is the settled picture.
    if (backend->painter().Provisional()) backend->PaintNow(list);
    return backend->ReadPixels();
  }

  ScopedEnv video_;
  ScopedEnv audioDriver_{"SDL_AUDIODRIVER", "dummy"};
  TempDir data;
  SdlOptions options;
  // Declared before the engine so it goes after it.
  std::unique_ptr<SdlBackend> backend;
  std::unique_ptr<Engine> engine;
  SvgRasterizer svg;
  TextRasterizer text{"Comfortaa"};
  SoftwareRenderer reference{svg, text};
};

}  // namespace snack::test
