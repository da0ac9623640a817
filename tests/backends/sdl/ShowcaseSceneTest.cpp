/*
 * Loads the Showcase scene from the source assets and compares what it draws and plays with the
 * full asset catalog. One test collects sprite names from a frame's draw list, the other collects
 * clip names from the sound log after a longer run. Both then walk the catalog, so a new asset
 * fails by name until the scene uses it.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <variant>

#include "support/TestEngine.h"

namespace snack {
namespace {

// The showcase is where the art and the sound are reviewed, so it must keep
// up with them: a picture or a sound added to the assets and not shown there
// fails here.
class ShowcaseSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineConfig config;
    config.assetsDir = SNACK_SOURCE_ASSETS;
    config.dataDir = data.path();
    config.logToStderr = false;
    engine = std::make_unique<Engine>(config);
    ASSERT_EQ(engine->StartupError(), "");
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow("Showcase", &error)) << error;
  }

  test::TempDir data;
  std::unique_ptr<Engine> engine;
};

TEST_F(ShowcaseSceneTest, ShowsEveryPictureOnScreen) {
  // Objects get their Start call within a frame, so one frame runs before the list is built.
  engine->Frame(kTicksPerSecond / 60);
  DrawList list = engine->BuildDrawList();
  std::set<std::string> shown;
  for (const DrawCommand& c : list.commands) {
    const auto* s = std::get_if<DrawSprite>(&c);
    if (!s || !s->sprite) continue;
    EXPECT_GE(s->dst.x, 0) << s->sprite->name;
    EXPECT_GE(s->dst.y, 0) << s->sprite->name;
    // The hundredth of a unit absorbs float rounding for a sprite that ends exactly at the screen
    // edge.
    EXPECT_LE(s->dst.x + s->dst.w, kLogicalWidth + 0.01f) << s->sprite->name;
    EXPECT_LE(s->dst.y + s->dst.h, kLogicalHeight + 0.01f) << s->sprite->name;
    EXPECT_GT(s->dst.w, 8) << s->sprite->name << " is too small to review";
    shown.insert(s->sprite->name);
  }
  for (const SpriteAsset* sprite : engine->assets.Sprites())
    EXPECT_TRUE(shown.contains(sprite->name))
        << sprite->name << " is not in the showcase: give it a showcase/Cell in assets/scenes/Showcase.scene.json";
}

TEST_F(ShowcaseSceneTest, PlaysEverySoundWithTwoOneShotsInOneFrame) {
  Ticks step = kTicksPerSecond / 60;
  // 60 * 12 = 720 frames of a sixtieth of a second: twelve seconds for the scene to get through
  // its sounds.
  for (int i = 0; i < 60 * 12; ++i) engine->Frame(step);
  std::set<std::string> played;
  // The key is the exact time stamp, so two plays are counted together only when their logged
  // times are identical.
  std::map<double, int> perMoment;
  for (const SoundEvent& e : engine->SoundLog()) {
    if (e.kind != "play") continue;
    played.insert(e.clip);
    ++perMoment[e.realTime];
  }
  for (const ClipAsset* clip : engine->assets.Clips())
    EXPECT_TRUE(played.contains(clip->name)) << clip->name << " is not played by the showcase";
  int most = 0;
  for (const auto& [when, count] : perMoment) most = std::max(most, count);
  EXPECT_GE(most, 2);
}

}  // namespace
}  // namespace snack
