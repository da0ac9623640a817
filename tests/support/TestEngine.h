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
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// An engine with a private data folder, no assets and a quiet log.
struct TestEngine {
  TempDir data;
  std::unique_ptr<Engine> engine;
  TestEngine() {
    EngineConfig cfg;
    cfg.dataDir = data.path();
    cfg.logToStderr = false;
    engine = std::make_unique<Engine>(cfg);
  }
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
