#include <gtest/gtest.h>

#include "SdlFixture.h"
#include "game/campaign/ShiftPlayer.h"
#include "support/ScopedEnv.h"
#include "support/TestEngine.h"

namespace snack {
namespace {

// The desktop window (software renderer, hidden, on SDL's dummy display) run
// with the driver's exact 1/60 s frames. Every few frames it holds the
// window's pixels, as repainted in parts since the last check, against a
// whole repaint of the same frame.
class CheckedWindow : public SdlBackend {
 public:
  static constexpr int kEvery = 7;

  using SdlBackend::SdlBackend;
  Ticks NextFrameDelta() override { return kTicksPerSecond / 60; }

  void Present(const Engine& engine) override {
    int before = FramesPainted();
    SdlBackend::Present(engine);
    if (FramesPainted() > before && LastWasPartial()) ++partial;
    if (++frames_ % kEvery == 0) due_ = true;
    // A picture changing size is shown stretched until it settles, and a
    // whole repaint would make its own raster: that frame is not compared.
    if (!due_ || painter().Provisional()) return;
    due_ = false;
    RasterImage got = ReadPixels();
    PaintNow(engine.BuildDrawList());
    RasterImage want = ReadPixels();
    ++checks;
    int different = test::DifferentPixels(got, want, 0);
    if (different == 0) return;
    if (mismatches++ == 0) {
      firstMismatch = "frame " + std::to_string(frames_) + ": " + std::to_string(different) + " pixels differ (see " +
                      testing::TempDir() + "stale-*.png)";
      got.WritePng(testing::TempDir() + "/stale-window.png", nullptr);
      want.WritePng(testing::TempDir() + "/stale-whole.png", nullptr);
    }
  }

  int checks = 0;
  int mismatches = 0;
  int partial = 0;
  std::string firstMismatch;

 private:
  int frames_ = 0;
  bool due_ = false;
};

TEST(SdlPlayedShift, TheWindowRepaintedInPartsShowsWhatAWholeRepaintShowsThroughAShift) {
  test::ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  test::ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  test::TempDir cache;
  SdlOptions options;
  options.renderer = "software";
  options.hidden = true;
  options.preloadArt = false;
  options.rasterCache = cache.path();
  auto owned = std::make_unique<CheckedWindow>(options);
  CheckedWindow* window = owned.get();
  test::ShiftPlayer p(424242, "Game", false, std::move(owned));
  ASSERT_TRUE(p.Started()) << p.errors.front();
  for (const char* line :
       {"prefs set IsTutorialBurger 1", "prefs set UNLOCKED_LEVELS 10", "prefs set UNLOCKED_LEVELS_BURGER 10",
        "prefs set BurgerSceneOpened 1", "prefs set B_or_HOnTray 4", "prefs set B_or_HOnBurner 4"})
    p.Run(line);
  // Customers walk in and out, bars fill, food moves, labels count, the
  // pass panel pops up and the level selection replaces the shop.
  ASSERT_TRUE(p.StartShift("burger", 3)) << p.Story();
  ASSERT_EQ(p.PlayShift(), test::ShiftPlayer::End::Pass) << p.Story();
  p.Next();
  EXPECT_EQ(p.Run("state").Find("screen")->AsString(), "SelectionScene");
  EXPECT_TRUE(p.errors.empty()) << p.Story();
  EXPECT_GT(window->checks, 100);
  EXPECT_GT(window->partial, 100) << "most frames repaint only parts";
  EXPECT_EQ(window->mismatches, 0) << window->firstMismatch;
}

}  // namespace
}  // namespace snack
