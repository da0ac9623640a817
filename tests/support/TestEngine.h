#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/Engine.h"

namespace snack::test {

// A fresh, empty folder under the system temp folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("snack-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The settings of an engine in a test: the log is kept in memory only, where
// the test reads it, and the assets folder may be left empty for none.
inline EngineConfig TestConfig(const std::filesystem::path& data, const std::filesystem::path& assets = {}) {
  EngineConfig cfg;
  cfg.assetsDir = assets;
  cfg.dataDir = data;
  cfg.logToStderr = false;
  cfg.logToFile = false;
  return cfg;
}

// An engine with a private data folder, the given assets (none by default)
// and a quiet log.
struct TestEngine {
  TempDir data;
  std::unique_ptr<Engine> engine;
  explicit TestEngine(const std::filesystem::path& assets = {})
      : engine(std::make_unique<Engine>(TestConfig(data.path(), assets))) {}
  Engine* operator->() { return engine.get(); }
  Engine& operator*() { return *engine; }
  // Runs frames at `fps` until `seconds` of real time have passed.
  void Run(double seconds, int fps = 60) {
    Ticks step = kTicksPerSecond / fps;
    Ticks end = engine->time.RealNow() + SecondsToTicks(seconds);
    while (engine->time.RealNow() < end) engine->Frame(step);
  }
};

}  // namespace snack::test
