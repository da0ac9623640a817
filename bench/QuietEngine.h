#pragma once

#include <filesystem>
#include <memory>

#include "engine/Engine.h"

namespace snack::bench {

// An engine that logs nothing, on `assets` and `data` (empty: none), as the
// benchmarks build it: a log line costs more than most of what they measure.
inline std::unique_ptr<Engine> QuietEngine(const std::filesystem::path& assets = {},
                                           const std::filesystem::path& data = {}) {
  EngineConfig config;
  config.assetsDir = assets;
  config.dataDir = data;
  config.logToStderr = false;
  config.logToFile = false;
  return std::make_unique<Engine>(config);
}

}  // namespace snack::bench
