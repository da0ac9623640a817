#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/ManPage.h"
#include "app/StopSignals.h"
#include "game/frame/GameLanguages.h"

namespace snack {
namespace {

// For arguments that must parse. The check is an EXPECT because gtest's ASSERT macros cannot be
// used in a function that returns a value; after a failure the caller goes on with whatever was
// filled in.
CommandLine Parsed(const std::vector<std::string>& args) {
  CommandLine cl;
  std::string error;
  EXPECT_TRUE(ParseCommandLine(args, cl, error)) << error;
  return cl;
}

TEST(CommandLineTest, NothingGivenMeansTheDesktopGameWithDefaults) {
  CommandLine cl = Parsed({});
  EXPECT_FALSE(cl.headless);
  EXPECT_FALSE(cl.drive);
  EXPECT_TRUE(cl.dataDir.empty());
  EXPECT_TRUE(cl.assetsDir.empty());
  EXPECT_FALSE(cl.seed);
  EXPECT_TRUE(cl.scene.empty());
  EXPECT_TRUE(cl.screenshot.empty());
  EXPECT_FALSE(cl.frames);
  EXPECT_FALSE(cl.noAds);
}

TEST(CommandLineTest, EveryOptionIsRead) {
  // The seed is the largest 64-bit value, 2^64 - 1. The capital .PNG shows that the ending is
  // matched without regard to case, and --frames 0 must read as a given zero, not as an option
  // left out.
  CommandLine cl = Parsed({"--headless", "--data-dir", "/tmp/d", "--assets", "/tmp/a", "--seed", "18446744073709551615",
                           "--scene", "Game", "--screenshot", "shot.PNG", "--frames", "0", "--quiet", "--no-ads"});
  EXPECT_TRUE(cl.headless);
  EXPECT_TRUE(cl.quiet);
  EXPECT_TRUE(cl.noAds);
  EXPECT_EQ(cl.dataDir, "/tmp/d");
  EXPECT_EQ(cl.assetsDir, "/tmp/a");
  EXPECT_EQ(cl.seed, UINT64_MAX);
  EXPECT_EQ(cl.scene, "Game");
  EXPECT_EQ(cl.screenshot, "shot.PNG");
  EXPECT_EQ(cl.frames, 0);
}

TEST(CommandLineTest, ValuesMayFollowAnEqualsSign) {
  // 216000 is the top of the allowed range and is still accepted; 216001 is among the bad
  // arguments below.
  CommandLine cl = Parsed({"--seed=42", "--scene=Startup", "--frames=216000"});
  EXPECT_EQ(cl.seed, 42u);
  EXPECT_EQ(cl.scene, "Startup");
  EXPECT_EQ(cl.frames, CommandLine::kMaxFrames);
}

TEST(CommandLineTest, RendererNamesTheWindowsDrawingDriver) {
  EXPECT_EQ(Parsed({"--renderer", "opengl"}).renderer, "opengl");
  EXPECT_EQ(Parsed({"--renderer=software"}).renderer, "software");
  EXPECT_TRUE(Parsed({}).renderer.empty());
}

TEST(CommandLineTest, LanguageTakesACodeOfTheGamesLanguagesInAnyCase) {
  EXPECT_EQ(Parsed({"--language", "de"}).language, "de");
  EXPECT_EQ(Parsed({"--language=pt-BR"}).language, "pt_BR");
  EXPECT_EQ(Parsed({"--language", "PT_br"}).language, "pt_BR");
  EXPECT_EQ(Parsed({"--language", "EN"}).language, "en");
  EXPECT_TRUE(Parsed({}).language.empty());
  for (const GameLanguage& l : kGameLanguages) {
    EXPECT_EQ(Parsed({"--language", l.code}).language, l.code);
    EXPECT_NE(HelpText().find(l.code), std::string::npos) << "--help names " << l.code;
  }
}

TEST(CommandLineTest, DriveImpliesHeadless) {
  CommandLine cl = Parsed({"--drive"});
  EXPECT_TRUE(cl.drive);
  EXPECT_TRUE(cl.headless);
}

TEST(CommandLineTest, HelpAndVersionAreFlags) {
  EXPECT_TRUE(Parsed({"--help"}).help);
  EXPECT_TRUE(Parsed({"-h"}).help);
  EXPECT_TRUE(Parsed({"--version"}).version);
  EXPECT_TRUE(Parsed({"-V"}).version);
  EXPECT_FALSE(Parsed({}).version);
}

TEST(CommandLineTest, DoubleDashEndsTheOptions) {
  CommandLine cl = Parsed({"--headless", "--seed", "7", "--"});
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(cl.seed, 7u);
  EXPECT_FALSE(Parsed({"--"}).headless);
  // What follows is no option, and the game takes no arguments.
  CommandLine after;
  std::string error;
  EXPECT_FALSE(ParseCommandLine({"--", "--headless"}, after, error));
  EXPECT_NE(error.find("unexpected argument \"--headless\" after --"), std::string::npos) << error;
  EXPECT_FALSE(after.headless);
}

TEST(CommandLineTest, VersionIsTheBuildsVersion) {
  EXPECT_EQ(VersionText(), std::string("snackshift ") + SNACK_VERSION + "\n");
  EXPECT_STREQ(Version(), SNACK_VERSION);
}

TEST(CommandLineTest, EveryRowOfTheTableIsAFlagOrReadsAValue) {
  for (const CommandLineOption& o : CommandLineOptions()) {
    ASSERT_TRUE(o.name && o.help) << "a row without a name or help";
    // Comparing the two null tests with != works as an exclusive or: a row with both a flag and a
    // reader fails, and so does a row with neither.
    EXPECT_NE(o.flag == nullptr, o.read == nullptr) << o.name << ": a flag or a value, not both";
    EXPECT_EQ(o.value != nullptr, o.read != nullptr) << o.name << ": the help names a value exactly when it takes one";
    CommandLine cl;
    std::string error;
    if (o.flag) {
      // --replay-save only goes with a replay.
      std::vector<std::string> args{o.name};
      // The flags are pointers to members, so they can be compared to single out this row and,
      // below, be applied to the parsed CommandLine with .* to see whether the right bool was set.
      if (o.flag == &CommandLine::replaySave) args = {"--replay", "run.rec", o.name};
      EXPECT_TRUE(ParseCommandLine(args, cl, error)) << error;
      EXPECT_TRUE(cl.*(o.flag)) << o.name;
      if (o.alias) {
        // The alias is parsed into a fresh CommandLine, as the first one already has the flag set
        // and would hide an alias that does nothing.
        CommandLine byAlias;
        EXPECT_TRUE(ParseCommandLine({o.alias}, byAlias, error)) << error;
        EXPECT_TRUE(byAlias.*(o.flag)) << o.alias;
      }
    } else {
      // An option that takes a value is given last on the line, with nothing after it to read.
      EXPECT_FALSE(ParseCommandLine({o.name}, cl, error)) << o.name;
      EXPECT_EQ(error, std::string(o.name) + " needs a value");
    }
  }
}

// One refused command line and a piece of the message it must give. A piece is enough, so the
// wording around it may change.
struct BadArgs {
  std::vector<std::string> args;
  const char* error;
};

TEST(CommandLineTest, BadArgumentsGiveAMessageNamingTheProblem) {
  const BadArgs cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"-x"}, "unknown option \"-x\""},
      {{"Game"}, "unexpected argument \"Game\""},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-1"}, "--seed needs a whole number"},
      {{"--seed", "12abc"}, "--seed needs a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
      {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
      {{"--frames", "216001"}, "--frames needs a whole number from 0 to 216000"},
      {{"--frames", "1e3"}, "--frames needs a whole number"},
      {{"--frames", ""}, "--frames needs a value, got an empty one"},
      {{"--screenshot", "shot.jpg"}, "give a name ending in .png"},
      {{"--scene="}, "--scene needs a value"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--drive", "--frames", "3"}, "leave out --frames and --screenshot"},
      {{"--drive", "--screenshot", "a.png"}, "leave out --frames and --screenshot"},
      {{"--autoplay", "--drive"}, "--autoplay plays by itself and --drive waits for commands"},
      {{"--autoplay=yes"}, "--autoplay takes no value"},
      {{"--record"}, "--record needs a value"},
      {{"--replay", "a.rec", "--replay", "b.rec"}, "--replay is given twice"},
      {{"--replay-save"}, "--replay-save goes with --replay FILE"},
      {{"--replay", "a.rec", "--seed", "3", "--scene", "Game", "--no-ads"},
       "--replay plays the recording as it was (its seed, first scene, adverts, frames and store); leave out --seed, "
       "--scene, --no-ads"},
      {{"--replay", "a.rec", "--fullscreen"}, "leave out --fullscreen"},
      {{"--replay", "a.rec", "--window"}, "leave out --window"},
      {{"--fullscreen", "--window"}, "--fullscreen and --window ask for opposite things"},
      {{"--replay", "a.rec", "--record", "b.rec"}, "leave out --record"},
      {{"--replay", "a.rec", "--autoplay"}, "leave out --autoplay"},
      {{"--replay", "a.rec", "--frames", "10"}, "leave out --frames"},
      {{"--language", "nl"}, "--language: the game does not speak \"nl\"; give one of en, de, fr, es, it, pt_BR"},
      {{"--language", "fr_FR"}, "give one of en, de, fr, es, it, pt_BR"},
      {{"--language"}, "--language needs a value"},
  };
  for (const BadArgs& c : cases) {
    CommandLine cl;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, cl, error)) << c.args.front();
    EXPECT_NE(error.find(c.error), std::string::npos) << c.args.front() << ": " << error;
  }
}

TEST(CommandLineTest, AutoplayRecordAndReplayAreRead) {
  CommandLine played = Parsed({"--autoplay", "--record", "run.rec", "--headless", "--frames", "600"});
  EXPECT_TRUE(played.autoplay);
  EXPECT_EQ(played.record, "run.rec");
  EXPECT_TRUE(played.replay.empty());
  // --screenshot is allowed beside --replay, unlike --frames, which the table above shows refused.
  CommandLine replayed = Parsed({"--replay=run.rec", "--replay-save", "--screenshot", "end.png"});
  EXPECT_EQ(replayed.replay, "run.rec");
  EXPECT_TRUE(replayed.replaySave);
  EXPECT_FALSE(replayed.autoplay);
}

TEST(CommandLineTest, HelpDocumentsEveryOption) {
  std::string help = HelpText();
  for (const char* option :
       {"--headless",      "--drive",           "--data-dir DIR",     "--assets DIR",  "--seed N",      "--scene NAME",
        "--renderer NAME", "--screenshot FILE", "--frames N",         "--quiet",       "--no-ads",      "--fullscreen",
        "--window",        "--autoplay",        "--record FILE",      "--replay FILE", "--replay-save", "--version, -V",
        "--help, -h",      "Exit status",       "-- ends the options"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  std::istringstream lines(help);
  std::string line;
  while (std::getline(lines, line)) EXPECT_LE(line.size(), 80u) << line;
}

TEST(CommandLineTest, HelpAndManPageNameEverySignalTheGameHandles) {
  ASSERT_FALSE(StopSignals::Handled().empty());
  const std::string help = HelpText();
  const std::string page = ManPage("2026-12-25");
  for (const StopSignal& s : StopSignals::Handled()) {
    EXPECT_NE(help.find(std::string("  ") + s.name), std::string::npos) << s.name;
    EXPECT_NE(page.find(std::string(".TP\n\\fB") + s.name + "\\fR\n" + RoffEscape(s.sent)), std::string::npos)
        << s.name;
    // The orderly exit (status 0) names it too.
    EXPECT_NE(ExitStatuses().front().meaning.find(s.name), std::string::npos) << s.name;
  }
  // SIGHUP (the terminal closed) is one of them.
  EXPECT_NE(StopSignals::Names().find("SIGHUP"), std::string::npos);
}

TEST(ManPageTest, ListsEveryOptionAndExitStatusWithTheirHelp) {
  std::string page = ManPage("2026-12-25");
  EXPECT_EQ(page.rfind(".TH SNACKSHIFT 6 \"2026\\-12\\-25\" \"snackshift " SNACK_VERSION "\"", 0), 0u) << page;
  for (const char* section :
       {".SH NAME", ".SH SYNOPSIS", ".SH OPTIONS", ".SH CONTROLS", ".SH FILES", ".SH EXIT STATUS", ".SH SIGNALS"})
    EXPECT_NE(page.find(section), std::string::npos) << section;
  for (const CommandLineOption& o : CommandLineOptions()) {
    std::string head = "\\fB" + RoffEscape(o.name) + "\\fR";
    if (o.alias) head += ", \\fB" + RoffEscape(o.alias) + "\\fR";
    if (o.value) head += " \\fI" + RoffEscape(o.value) + "\\fR";
    EXPECT_NE(page.find(".TP\n" + head + "\n" + RoffEscape(o.help) + "\n"), std::string::npos) << o.name;
  }
  EXPECT_NE(page.find("\\fB\\-\\-data\\-dir\\fR \\fIDIR\\fR"), std::string::npos);
  for (const ExitStatusRow& row : ExitStatuses())
    EXPECT_NE(page.find(".B " + std::to_string(row.status) + "\n" + RoffEscape(row.meaning)), std::string::npos);
  EXPECT_NE(page.find("\\fBM\\fR\nsound off and on"), std::string::npos) << "the mute key is in the controls";
}

TEST(ManPageTest, RoffEscapeKeepsMinusSignsBackslashesAndLineStarts) {
  const std::pair<const char*, const char*> cases[] = {
      {"--frames", "\\-\\-frames"}, {"a\\b", "a\\eb"},  {".png files", "\\&.png files"},
      {"'quoted'", "\\&'quoted'"},  {"plain", "plain"}, {"", ""},
  };
  for (auto [text, escaped] : cases) EXPECT_EQ(RoffEscape(text), escaped) << text;
}

}  // namespace
}  // namespace snack
