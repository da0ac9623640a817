#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

namespace snack {

namespace {

bool ParseWhole(const std::string& text, uint64_t max, uint64_t* out) {
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v > max) return false;
  *out = v;
  return true;
}

bool EndsWithPng(const std::string& name) {
  if (name.size() < 5) return false;
  std::string ext = name.substr(name.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".png";
}

// --autoplay, --record, --replay and --replay-save against the rest.
bool CheckPlayOptions(const CommandLine& out, std::string& error) {
  if (out.autoplay && out.drive) {
    error = "--autoplay plays by itself and --drive waits for commands; give one of them";
    return false;
  }
  if (out.replaySave && out.replay.empty()) {
    error = "--replay-save goes with --replay FILE";
    return false;
  }
  if (out.replay.empty()) return true;
  std::vector<std::string> clashing;
  if (out.drive) clashing.push_back("--drive");
  if (out.autoplay) clashing.push_back("--autoplay");
  if (!out.record.empty()) clashing.push_back("--record");
  if (out.seed) clashing.push_back("--seed");
  if (!out.scene.empty()) clashing.push_back("--scene");
  if (out.noAds) clashing.push_back("--no-ads");
  if (out.frames) clashing.push_back("--frames");
  if (clashing.empty()) return true;
  std::string list;
  for (const std::string& c : clashing) list += (list.empty() ? "" : ", ") + c;
  error = "--replay plays the recording as it was (its seed, first scene, adverts and frames); leave out " + list;
  return false;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  std::set<std::string> seen;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string option = args[i];
    std::optional<std::string> inlineValue;
    if (option.rfind("--", 0) == 0) {
      if (size_t eq = option.find('='); eq != std::string::npos) {
        inlineValue = option.substr(eq + 1);
        option = option.substr(0, eq);
      }
    }
    auto flag = [&](bool& target) {
      if (inlineValue) {
        error = option + " takes no value";
        return false;
      }
      target = true;
      return true;
    };
    auto value = [&](std::string& v) {
      if (!seen.insert(option).second) {
        error = option + " is given twice";
        return false;
      }
      if (inlineValue) {
        v = *inlineValue;
      } else if (i + 1 < args.size()) {
        v = args[++i];
      } else {
        error = option + " needs a value";
        return false;
      }
      if (v.empty()) {
        error = option + " needs a value, got an empty one";
        return false;
      }
      return true;
    };

    std::string v;
    if (option == "--headless") {
      if (!flag(out.headless)) return false;
    } else if (option == "--drive") {
      if (!flag(out.drive)) return false;
    } else if (option == "--quiet") {
      if (!flag(out.quiet)) return false;
    } else if (option == "--no-ads") {
      if (!flag(out.noAds)) return false;
    } else if (option == "--help" || option == "-h") {
      if (!flag(out.help)) return false;
    } else if (option == "--data-dir") {
      if (!value(v)) return false;
      out.dataDir = v;
    } else if (option == "--assets") {
      if (!value(v)) return false;
      out.assetsDir = v;
    } else if (option == "--seed") {
      if (!value(v)) return false;
      uint64_t seed = 0;
      if (!ParseWhole(v, UINT64_MAX, &seed)) {
        error = "--seed needs a whole number from 0 to " + std::to_string(UINT64_MAX) + ", got \"" + v + "\"";
        return false;
      }
      out.seed = seed;
    } else if (option == "--scene") {
      if (!value(out.scene)) return false;
    } else if (option == "--renderer") {
      if (!value(out.renderer)) return false;
    } else if (option == "--screenshot") {
      if (!value(v)) return false;
      if (!EndsWithPng(v)) {
        error = "--screenshot writes a PNG file: give a name ending in .png, got \"" + v + "\"";
        return false;
      }
      out.screenshot = v;
    } else if (option == "--frames") {
      if (!value(v)) return false;
      uint64_t n = 0;
      if (!ParseWhole(v, CommandLine::kMaxFrames, &n)) {
        error = "--frames needs a whole number from 0 to " + std::to_string(CommandLine::kMaxFrames) + ", got \"" +
                v + "\"";
        return false;
      }
      out.frames = static_cast<int>(n);
    } else if (option == "--autoplay") {
      if (!flag(out.autoplay)) return false;
    } else if (option == "--record") {
      if (!value(v)) return false;
      out.record = v;
    } else if (option == "--replay") {
      if (!value(v)) return false;
      out.replay = v;
    } else if (option == "--replay-save") {
      if (!flag(out.replaySave)) return false;
    } else if (option.rfind("-", 0) == 0) {
      error = "unknown option \"" + option + "\" (see --help)";
      return false;
    } else {
      error = "unexpected argument \"" + option + "\" (options start with --; see --help)";
      return false;
    }
  }
  if (out.drive && (!out.screenshot.empty() || out.frames)) {
    error = "--drive runs frames and takes screenshots by command; leave out --frames and --screenshot";
    return false;
  }
  if (!CheckPlayOptions(out, error)) return false;
  if (out.drive) out.headless = true;
  return true;
}

std::string HelpText() {
  return R"(Usage: snackshift [options]

Runs Snack Shift. Without --headless the game opens its desktop window.

Options:
  --headless          run without a window or sound; every frame is exactly 1/60 s
  --drive             read driver commands on stdin, one a line, and answer one
                      JSON object a line on stdout (implies --headless; see README.md)
  --data-dir DIR      where the preferences (prefs.txt) and the log (log.txt) live;
                      default $XDG_DATA_HOME/snackshift, else ~/.local/share/snackshift
  --assets DIR        the game's assets folder; default $SNACKSHIFT_ASSETS, else
                      <exe dir>/assets, <exe dir>/../share/snackshift/assets, else
                      the source tree's assets
  --seed N            seed of the game's random choices (0 to 2^64-1); default
                      taken from the clock and written to the log
  --scene NAME        the first scene (assets/scenes/NAME.scene.json); default the
                      first scene of assets/scenes/build.json, else "Game"
  --renderer NAME     how the window draws: an SDL render driver (software,
                      opengl, opengles2) or auto, the fastest here (default)
  --screenshot FILE   after the frames, write the screen to FILE (a .png of
                      1280x720) and exit
  --frames N          run N frames (0 to 216000), then exit; with --screenshot
                      the default is 30
  --quiet             keep the log off stderr (it still goes to log.txt)
  --no-ads            no adverts at all: the advert service is never started
  --autoplay          the game plays itself through taps on the screen, from
                      wherever it is; your first tap or key takes over. With
                      --headless it exits once both shops' levels are passed
  --record FILE       write the run's seed, frame times and input to FILE
  --replay FILE       play a recording back and check the game comes out the
                      same (exit status 3 when it does not)
  --replay-save       let a replay write the store (prefs.txt) like a run
  --help, -h          show this text and exit

Options that take a value also accept --option=VALUE.

Exit status: 0 after an orderly exit (the game quits, the quit command, end of
input with --drive, SIGINT or SIGTERM); 1 when the game cannot start or stops on
an error; 2 for a bad command line; 3 when a replay did not come out as recorded.
)";
}

}  // namespace snack
