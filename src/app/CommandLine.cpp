#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

#include "app/StopSignals.h"
#include "engine/TextWrap.h"

#include "game/frame/GameLanguages.h"

#ifndef SNACK_VERSION
#error "the build gives the game's version as SNACK_VERSION"
#endif

namespace snack {

namespace {

// Accepts plain decimal digits from 0 to max and nothing around them. The first character must be
// a digit, which turns away "", "-1" and " 5"; the end check turns away "12x", and from_chars
// itself reports a number too big for 64 bits. *out is written only on success.
bool ParseWhole(const std::string& text, uint64_t max, uint64_t* out) {
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v > max) return false;
  *out = v;
  return true;
}

bool EndsWithPng(const std::string& name) {
  // Five characters is the shortest name with something before the extension: "a.png" passes,
  // ".png" alone does not.
  if (name.size() < 5) return false;
  std::string ext = name.substr(name.size() - 4);
  // The lambda takes unsigned char because tolower is undefined for negative values, which plain
  // char can hold for bytes above 127.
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
  if (out.fullscreen) clashing.push_back("--fullscreen");
  if (out.window) clashing.push_back("--window");
  if (clashing.empty()) return true;
  std::string list;
  for (const std::string& c : clashing) list += (list.empty() ? "" : ", ") + c;
  error =
      "--replay plays the recording as it was (its seed, first scene, adverts, frames and store); leave out " + list;
  return false;
}

// An option whose value is kept as it is given.
template <auto Field>
bool Keep(const std::string& v, CommandLine& out, std::string&) {
  // Field is a member pointer fixed at compile time, so each use in the table becomes an ordinary
  // function with the signature that read needs. The assignment also converts the text where the
  // field is a path.
  out.*Field = v;
  return true;
}

bool ReadSeed(const std::string& v, CommandLine& out, std::string& error) {
  uint64_t seed = 0;
  if (!ParseWhole(v, UINT64_MAX, &seed)) {
    error = "--seed needs a whole number from 0 to " + std::to_string(UINT64_MAX) + ", got \"" + v + "\"";
    return false;
  }
  // The field is optional, so --seed 0 still counts as given and is not replaced by a seed from
  // the clock.
  out.seed = seed;
  return true;
}

bool ReadScreenshot(const std::string& v, CommandLine& out, std::string& error) {
  // Only the name is checked here; the file is not touched until the screenshot is written.
  if (!EndsWithPng(v)) {
    error = "--screenshot writes a PNG file: give a name ending in .png, got \"" + v + "\"";
    return false;
  }
  out.screenshot = v;
  return true;
}

bool ReadFrames(const std::string& v, CommandLine& out, std::string& error) {
  uint64_t n = 0;
  if (!ParseWhole(v, CommandLine::kMaxFrames, &n)) {
    error =
        "--frames needs a whole number from 0 to " + std::to_string(CommandLine::kMaxFrames) + ", got \"" + v + "\"";
    return false;
  }
  out.frames = static_cast<int>(n);
  return true;
}

// A code of the game's languages, in any case and with - or _ ("pt-BR").
bool ReadLanguage(const std::string& v, CommandLine& out, std::string& error) {
  auto same = [](char a, char b) {
    if (a == '-') a = '_';
    if (b == '-') b = '_';
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  for (const GameLanguage& l : kGameLanguages) {
    const std::string code = l.code;
    if (code.size() == v.size() && std::equal(code.begin(), code.end(), v.begin(), same)) {
      out.language = code;
      return true;
    }
  }
  error = "--language: the game does not speak \"" + v + "\"; give one of " + GameLanguageList();
  return false;
}

const CommandLineOption kOptions[] = {
    {.name = "--headless",
     .help = "run without a window or sound, in frames of exactly 1/60 s",
     .flag = &CommandLine::headless},
    {.name = "--drive",
     .help = "read driver commands on stdin, one a line, and answer one JSON object a line on stdout (implies "
             "--headless; the commands are in README.md)",
     .flag = &CommandLine::drive},
    {.name = "--data-dir",
     .value = "DIR",
     .help = "the folder of the preferences (prefs.txt), and of the log (log.txt) too; default "
             "$XDG_DATA_HOME/snackshift (else ~/.local/share/snackshift), with the log in $XDG_STATE_HOME/snackshift "
             "(else ~/.local/state/snackshift)",
     .read = Keep<&CommandLine::dataDir>},
    {.name = "--assets",
     .value = "DIR",
     .help = "the game's assets folder; default $SNACKSHIFT_ASSETS, else <exe dir>/assets, "
             "<exe dir>/../share/snackshift/assets, else (but for a Release build) the source tree's assets",
     .read = Keep<&CommandLine::assetsDir>},
    {.name = "--seed",
     .value = "N",
     .help = "seed of the game's random choices (0 to 2^64-1); default taken from the clock and written to the log",
     .read = ReadSeed},
    {.name = "--scene",
     .value = "NAME",
     .help = "the first scene (assets/scenes/NAME.scene.json); default the first scene of assets/scenes/build.json, "
             "else \"Game\"",
     .read = Keep<&CommandLine::scene>},
    {.name = "--renderer",
     .value = "NAME",
     .help = "how the window draws: an SDL render driver (software, opengl, opengles2) or auto, the fastest here "
             "(default)",
     .read = Keep<&CommandLine::renderer>},
    {.name = "--screenshot",
     .value = "FILE",
     .help = "after the frames, write the screen to FILE (a .png of 1280x720) and exit",
     .read = ReadScreenshot},
    {.name = "--frames",
     .value = "N",
     .help = "run N frames (0 to 216000), then exit; with --screenshot the default is 30",
     .read = ReadFrames},
    {.name = "--language",
     .value = "CODE",
     .help = "show the game in language CODE for this run: en, de, fr, es, it or pt_BR; default the language "
             "chosen in the game, else the system's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), else en",
     .read = ReadLanguage},
    {.name = "--quiet", .help = "keep the log off stderr (it still goes to log.txt)", .flag = &CommandLine::quiet},
    {.name = "--no-ads", .help = "no adverts at all: the advert service is never started", .flag = &CommandLine::noAds},
    {.name = "--fullscreen",
     .help = "open the window fullscreen, and at every later start too, until --window, F11 or the settings "
             "change it",
     .flag = &CommandLine::fullscreen},
    {.name = "--window",
     .help = "open a window that does not fill the screen, and at every later start too",
     .flag = &CommandLine::window},
    {.name = "--autoplay",
     .help = "the game plays itself through taps on the screen, from wherever it is; your first tap or key takes "
             "over. With --headless it exits once both shops' levels are passed",
     .flag = &CommandLine::autoplay},
    {.name = "--record",
     .value = "FILE",
     .help = "write the run's seed, frame times and input to FILE",
     .read = Keep<&CommandLine::record>},
    {.name = "--replay",
     .value = "FILE",
     .help = "play a recording back and check the game comes out the same (exit status 3 when it does not)",
     .read = Keep<&CommandLine::replay>},
    {.name = "--replay-save",
     .help = "let a replay write the store (prefs.txt) like a run",
     .flag = &CommandLine::replaySave},
    {.name = "--version", .alias = "-V", .help = "print the version and exit", .flag = &CommandLine::version},
    {.name = "--help", .alias = "-h", .help = "print the options and exit", .flag = &CommandLine::help},
};

const CommandLineOption* FindOption(const std::string& name) {
  for (const CommandLineOption& o : kOptions)
    if (name == o.name || (o.alias && name == o.alias)) return &o;
  return nullptr;
}

}  // namespace

std::span<const CommandLineOption> CommandLineOptions() { return kOptions; }

std::span<const ExitStatusRow> ExitStatuses() {
  static const std::vector<ExitStatusRow> rows = {
      {0, "an orderly exit: the game quits, the quit command, the end of input with --drive, " + StopSignals::Names() +
              "; the preferences are saved once more first"},
      {1,
       "the game could not start, or it stopped on an error (the message is on stderr and in the log; started "
       "from the desktop, in a message box too)"},
      {2, "a bad command line (the message is on stderr)"},
      {3, "a replay did not come out as recorded (the first frame that differs is named)"},
  };
  return rows;
}

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  std::set<std::string> seen;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string option = args[i];
    if (option == "--") {
      // The game takes no arguments, so nothing may follow the options' end.
      if (i + 1 < args.size()) {
        error = "unexpected argument \"" + args[i + 1] + "\" after -- (the game takes no arguments)";
        return false;
      }
      break;
    }
    std::optional<std::string> inlineValue;
    if (option.rfind("--", 0) == 0) {
      if (size_t eq = option.find('='); eq != std::string::npos) {
        inlineValue = option.substr(eq + 1);
        option = option.substr(0, eq);
      }
    }
    const CommandLineOption* row = FindOption(option);
    if (!row) {
      if (option.rfind("-", 0) == 0)
        error = "unknown option \"" + option + "\" (see --help)";
      else
        error = "unexpected argument \"" + option + "\" (options start with --; see --help)";
      return false;
    }
    if (row->flag) {
      if (inlineValue) {
        error = option + " takes no value";
        return false;
      }
      out.*(row->flag) = true;
      continue;
    }
    if (!seen.insert(row->name).second) {
      error = option + " is given twice";
      return false;
    }
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      error = option + " needs a value";
      return false;
    }
    if (value.empty()) {
      error = option + " needs a value, got an empty one";
      return false;
    }
    if (!row->read(value, out, error)) return false;
  }
  if (out.drive && (!out.screenshot.empty() || out.frames)) {
    error = "--drive runs frames and takes screenshots by command; leave out --frames and --screenshot";
    return false;
  }
  if (out.fullscreen && out.window) {
    error = "--fullscreen and --window ask for opposite things; give one of them";
    return false;
  }
  if (!CheckPlayOptions(out, error)) return false;
  if (out.drive) out.headless = true;
  return true;
}

const char* Version() { return SNACK_VERSION; }

std::string VersionText() { return std::string("snackshift ") + Version() + "\n"; }

std::string HelpText() {
  constexpr size_t kWidth = 80;
  constexpr size_t kTextColumn = 22;
  std::string out =
      "Usage: snackshift [options]\n\n"
      "Runs Snack Shift. Without --headless the game opens its desktop window.\n\n"
      "Options:\n";
  for (const CommandLineOption& o : kOptions) {
    std::string head = std::string("  ") + o.name;
    if (o.alias) head += std::string(", ") + o.alias;
    if (o.value) head += std::string(" ") + o.value;
    if (head.size() + 2 > kTextColumn)
      head += "\n" + std::string(kTextColumn, ' ');
    else
      head.resize(kTextColumn, ' ');
    out += head + WrapText(o.help, kTextColumn, kTextColumn, kWidth) + "\n";
  }
  out += "\nOptions that take a value also accept --option=VALUE; -- ends the options.\n\nExit status:\n";
  for (const ExitStatusRow& row : ExitStatuses())
    out += "  " + std::to_string(row.status) + "  " + WrapText(row.meaning, 5, 5, kWidth) + "\n";
  out += "\nSignals: each saves the progress and ends the game with exit status 0.\n";
  for (const StopSignal& s : StopSignals::Handled()) {
    std::string head = std::string("  ") + s.name;
    head.resize(11, ' ');
    out += head + WrapText(s.sent, head.size(), head.size(), kWidth) + "\n";
  }
  return out;
}

}  // namespace snack
