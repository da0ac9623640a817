#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/GameEngine.h"

namespace snack::test {

// The real game scene from the source assets, on an engine with a private
// data folder, run at 60 frames a second.
struct GameScene : GameEngine {
  // `prepare` runs on the fresh engine before the scene loads (a stored
  // progress to start from).
  template <class Prepare>
  explicit GameScene(Prepare prepare) : GameEngine(SNACK_SOURCE_ASSETS) {
    prepare(*engine);
    Load();
  }
  GameScene() : GameEngine(SNACK_SOURCE_ASSETS) { Load(); }

  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

 private:
  void Load() {
    std::string error;
    bool loaded = engine->LoadSceneNow("Game", &error);
    EXPECT_TRUE(loaded) << error;
    Frames(1);
  }
};

}  // namespace snack::test
