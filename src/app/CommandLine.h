#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace snack {

// snackshift [--headless] [--drive] [--data-dir DIR] [--seed N] [--scene NAME]
struct CommandLine {
  bool headless = false;
  bool drive = false;
  bool help = false;
  std::filesystem::path dataDir;  // empty: the XDG data home
  std::optional<uint64_t> seed;
  std::string scene;
  std::string screenshot;
};

// Parses argv; false with a message in `error` on a bad option.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);

}  // namespace snack
