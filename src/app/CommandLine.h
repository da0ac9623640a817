#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace snack {

// What the player or a tool asked for on the command line.
struct CommandLine {
  bool headless = false;
  bool drive = false;
  bool help = false;
  bool version = false;
  bool quiet = false;
  bool noAds = false;               // no advert service at all
  bool fullscreen = false;          // the window fills the screen, from now on
  bool window = false;              // the window does not fill the screen, from now on
  std::filesystem::path dataDir;    // empty: $XDG_DATA_HOME/snackshift
  std::filesystem::path assetsDir;  // empty: searched for (see AppPaths.h)
  std::optional<uint64_t> seed;     // empty: taken from the clock
  std::string scene;                // empty: the first scene of the build list
  std::string renderer;             // the window's SDL render driver; empty: the fastest here
  std::filesystem::path screenshot;
  std::optional<int> frames;
  bool autoplay = false;         // the game plays itself
  std::filesystem::path record;  // write the run's input to this file
  std::filesystem::path replay;  // play a recording back
  bool replaySave = false;       // a replay writes the store like a run
  std::string language;          // a code of kGameLanguages for this run; empty: the stored choice, else the system's

  // A run of frames long enough for any check, short enough to never look hung.
  static constexpr int kMaxFrames = 60 * 60 * 60;
  // Frames before the screenshot when --frames is not given.
  static constexpr int kDefaultScreenshotFrames = 30;
};

// One option of the command line. The parser, --help and the man page all
// read the same rows, so a new option is one new row.
struct CommandLineOption {
  const char* name = nullptr;   // "--seed"
  const char* alias = nullptr;  // a second spelling ("-h"), or none
  const char* value = nullptr;  // the value's name in the help ("N"); none for a flag
  const char* help = nullptr;   // one paragraph, wrapped by whoever shows it
  // A flag sets this field.
  bool CommandLine::*flag = nullptr;
  // An option with a value hands it (never empty) to this; false with the
  // message in `error` when the value is not acceptable.
  bool (*read)(const std::string& value, CommandLine& out, std::string& error) = nullptr;
};

// Every option, in the order --help lists them.
std::span<const CommandLineOption> CommandLineOptions();

// Parses the arguments after the program name. False with a one-line message
// in `error` (what was wrong, and with which option) on bad input; the
// program then exits with status 2.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);

// The game's version, as the build gives it ("0.1").
const char* Version();
// The --version text.
std::string VersionText();
// The --help text.
std::string HelpText();

// What the program's exit status means, one row per status.
struct ExitStatusRow {
  int status = 0;
  std::string meaning;
};
std::span<const ExitStatusRow> ExitStatuses();

}  // namespace snack
