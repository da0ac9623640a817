#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace snack {

// What the player or a tool asked for on the command line.
struct CommandLine {
  bool headless = false;
  bool drive = false;
  bool help = false;
  bool quiet = false;
  bool noAds = false;               // no advert service at all
  std::filesystem::path dataDir;    // empty: $XDG_DATA_HOME/snackshift
  std::filesystem::path assetsDir;  // empty: searched for (see AppPaths.h)
  std::optional<uint64_t> seed;     // empty: taken from the clock
  std::string scene;                // empty: the first scene of the build list
  std::string renderer;             // the window's SDL render driver; empty: the fastest here
  std::filesystem::path screenshot;
  std::optional<int> frames;
  bool autoplay = false;             // the game plays itself
  std::filesystem::path record;      // write the run's input to this file
  std::filesystem::path replay;      // play a recording back
  bool replaySave = false;           // a replay writes the store like a run

  // A run of frames long enough for any check, short enough to never look hung.
  static constexpr int kMaxFrames = 60 * 60 * 60;
  // Frames before the screenshot when --frames is not given.
  static constexpr int kDefaultScreenshotFrames = 30;
};

// Parses the arguments after the program name. False with a one-line message
// in `error` (what was wrong, and with which option) on bad input; the
// program then exits with status 2.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);

// The --help text.
std::string HelpText();

}  // namespace snack
