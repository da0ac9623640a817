#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/GameTypes.h"
#include "support/TestEngine.h"

namespace snack::test {

// The real game scene from the source assets, on an engine with a private
// data folder, run at 60 frames a second.
struct GameScene {
  TempDir data;
  std::unique_ptr<Engine> engine;

  // `prepare` runs on the fresh engine before the scene loads (a stored
  // progress to start from).
  template <class Prepare>
  explicit GameScene(Prepare prepare) {
    Make();
    prepare(*engine);
    Load();
  }
  GameScene() {
    Make();
    Load();
  }

  Engine* operator->() { return engine.get(); }
  Engine& operator*() { return *engine; }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kTicksPerSecond / 60);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

 private:
  void Make() {
    EngineConfig cfg;
    cfg.assetsDir = SNACK_SOURCE_ASSETS;
    cfg.dataDir = data.path();
    cfg.logToStderr = false;
    cfg.logToFile = false;
    engine = std::make_unique<Engine>(cfg);
    RegisterGameTypes(engine->registry);
  }
  void Load() {
    std::string error;
    bool loaded = engine->LoadSceneNow("Game", &error);
    EXPECT_TRUE(loaded) << error;
    Frames(1);
  }
};

}  // namespace snack::test
