#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "engine/Engine.h"

namespace snack::bench {

namespace fs = std::filesystem;

// The real game, headless, with the burger shop open and every level
// unlocked, driven through the driver as a tool would.
struct Game {
  fs::path data;
  std::unique_ptr<App> app;
  std::string error;

  Game() {
    CommandLine cl;
    cl.headless = true;
    cl.drive = true;
    cl.seed = 7;
    cl.scene = "Game";
    if (!Open(cl)) return;
    for (const char* line : {"prefs set UNLOCKED_LEVELS 10", "prefs set UNLOCKED_LEVELS_BURGER 10",
                             "prefs set IsTutorialDonut 1", "prefs set IsTutorialBurger 1"})
      Run(line);
  }
  // The game started with `cl` on a fresh data folder of its own, as it is,
  // in `backend` (none: the one `cl` asks for).
  explicit Game(CommandLine cl, std::unique_ptr<Backend> backend = nullptr) { Open(std::move(cl), std::move(backend)); }
  bool Open(CommandLine cl, std::unique_ptr<Backend> backend = nullptr) {
    std::string pattern = "/tmp/snack-shift-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
      error = "cannot create a folder under /tmp";
      return false;
    }
    data = pattern;
    cl.dataDir = data;
    app = std::make_unique<App>(cl, PathSources::FromProcess(), std::move(backend));
    return app->Start(&error);
  }
  ~Game() {
    app.reset();
    std::error_code ec;
    fs::remove_all(data, ec);
  }
  bool Run(const std::string& line) {
    Json answer = app->driver().Execute(line);
    const Json* ok = answer.Find("ok");
    if (ok && ok->IsBool() && ok->AsBool()) return true;
    const Json* why = answer.Find("error");
    error = line + ": " + (why && why->IsString() ? why->AsString() : answer.Dump());
    return false;
  }
  bool Started() const { return app && error.empty(); }
};

}  // namespace snack::bench
