#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/GameTypes.h"
#include "support/TestEngine.h"

namespace snack::test {

inline InputEvent BackKeyEvent() {
  InputEvent e;
  e.type = InputEventType::Back;
  return e;
}

// An engine with the game's types and no assets, for frame pieces built in code.
struct GameEngine : TestEngine {
  GameEngine() { RegisterGameTypes(engine->registry); }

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
