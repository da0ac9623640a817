#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace snack {
namespace {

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

TEST(CommandLineTest, DriveImpliesHeadless) {
  CommandLine cl = Parsed({"--drive"});
  EXPECT_TRUE(cl.drive);
  EXPECT_TRUE(cl.headless);
}

TEST(CommandLineTest, HelpIsAFlag) {
  EXPECT_TRUE(Parsed({"--help"}).help);
  EXPECT_TRUE(Parsed({"-h"}).help);
}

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
       "--replay plays the recording as it was (its seed, first scene, adverts and frames); leave out --seed, --scene, "
       "--no-ads"},
      {{"--replay", "a.rec", "--record", "b.rec"}, "leave out --record"},
      {{"--replay", "a.rec", "--autoplay"}, "leave out --autoplay"},
      {{"--replay", "a.rec", "--frames", "10"}, "leave out --frames"},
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
  CommandLine replayed = Parsed({"--replay=run.rec", "--replay-save", "--screenshot", "end.png"});
  EXPECT_EQ(replayed.replay, "run.rec");
  EXPECT_TRUE(replayed.replaySave);
  EXPECT_FALSE(replayed.autoplay);
}

TEST(CommandLineTest, HelpDocumentsEveryOption) {
  std::string help = HelpText();
  for (const char* option : {"--headless", "--drive", "--data-dir DIR", "--assets DIR", "--seed N", "--scene NAME",
                             "--renderer NAME", "--screenshot FILE", "--frames N", "--quiet", "--no-ads", "--autoplay",
                             "--record FILE", "--replay FILE", "--replay-save", "--help",
                             "Exit status"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace snack
