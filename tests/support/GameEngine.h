#pragma once

#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "game/GameTypes.h"
#include "support/TestEngine.h"

namespace snack::test {

// A test engine that knows the game's types, for game pieces built in code
// (no assets by default) or loaded from an assets folder.
struct GameEngine : TestEngine {
  explicit GameEngine(const std::filesystem::path& assets = {}) : TestEngine(assets) {
    RegisterGameTypes(engine->registry);
    InstallGameHooks(*engine);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kTicksPerSecond / 60);
  }
  // Log lines of at least `level` that contain `part`.
  int LogCount(LogLevel level, const std::string& part) const {
    int n = 0;
    for (const auto& [l, msg] : engine->log.Recent(level))
      if (l == level && msg.find(part) != std::string::npos) ++n;
    return n;
  }
};

}  // namespace snack::test
