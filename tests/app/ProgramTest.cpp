#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <sstream>

#include "app/AppFixture.h"
#include "app/ProgramRunner.h"
#include "backends/raster/RasterImage.h"

namespace snack {
namespace {

using test::DrivenProgram;
using test::IsOk;
using test::kProgram;
using test::Outcome;
using test::RunProgram;

class ProgramTest : public ::testing::Test {
 protected:
  // The screenshot test expects this red box over the middle of the picture and the drive test
  // looks it up as Box, so a change here affects both.
  void SetUp() override {
    assets.WriteScene("Panel", R"({"objects": [{"name": "Ui", "components": [{"type": "Canvas"}], "children": [
      {"name": "Box", "components": [{"type": "Image", "size": [100, 100], "color": [1, 0, 0]}]}]}]})");
  }
  std::vector<std::string> Folders() {
    return {"--assets", assets.path().string(), "--data-dir", data.path().string()};
  }
  // Puts the test's own options first and the two folders after them. Without --data-dir the
  // program would fall back to a folder under the XDG data home.
  std::vector<std::string> With(std::vector<std::string> args) {
    auto f = Folders();
    args.insert(args.end(), f.begin(), f.end());
    return args;
  }

  test::TempAssets assets;
  test::TempDir data;
};

TEST_F(ProgramTest, BadOptionsExitTwoWithAMessageOnStderr) {
  // The offending option or word stands first in each case, because the message is searched for
  // args.front(). The last case, --scene, lacks its value.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"}, {"--seed", "soon"}, {"--frames", "-1"}, {"--screenshot", "shot.bmp"}, {"Game"}, {"--scene"}};
  for (const auto& args : cases) {
    Outcome o = RunProgram(args, "");
    EXPECT_EQ(o.status, 2) << args.front();
    EXPECT_NE(o.err.find("snackshift: "), std::string::npos) << o.err;
    EXPECT_NE(o.err.find(args.front()), std::string::npos) << o.err;
    EXPECT_TRUE(o.out.empty()) << o.out;
  }
}

TEST_F(ProgramTest, HelpPrintsEveryOptionAndExitsZero) {
  Outcome o = RunProgram({"--help"}, "");
  EXPECT_EQ(o.status, 0);
  for (const char* option : {"--headless", "--drive", "--data-dir", "--assets", "--seed", "--scene", "--screenshot",
                             "--frames", "--quiet", "--version", "--help"})
    EXPECT_NE(o.out.find(option), std::string::npos) << option;
}

TEST_F(ProgramTest, VersionPrintsTheBuildsVersionAndExitsZero) {
  Outcome o = RunProgram({"--version"}, "");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, std::string("snackshift ") + SNACK_VERSION + "\n");
  EXPECT_TRUE(o.err.empty()) << o.err;
}

TEST_F(ProgramTest, BrokenSceneExitsOneWithTheLoadersMessage) {
  // Nothing in the scene is called Nope, so the click target cannot be resolved. The message has
  // to lead to the fault through the file, the object path and the field.
  assets.WriteScene("Broken", R"({"objects": [{"name": "Ui", "children": [
    {"name": "Play", "components": [{"type": "Button", "onClick": [{"target": "../Nope", "component": "Button", "method": "Press"}]}]}]}]})");
  // The assets folder comes through the environment here instead of --assets.
  Outcome o = RunProgram({"--headless", "--scene", "Broken", "--data-dir", data.path().string()}, "",
                         {"SNACKSHIFT_ASSETS=" + assets.path().string()});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("Broken.scene.json"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("Ui/Play"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("Button.onClick"), std::string::npos) << o.err;
}

TEST_F(ProgramTest, BrokenAssetsStopAHeadlessStartWithStatusOneNamingTheFile) {
  const std::filesystem::path picture = assets.path() / "art" / "pan.svg";
  const std::filesystem::path list = assets.path() / "scenes" / "build.json";
  // The markup breaks off inside the rect tag. Panel draws a plain colour and does not use this
  // picture, so the start has to fail even on assets the chosen scene does not need.
  test::WriteFile(picture, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect");
  Outcome o =
      RunProgram(With({"--headless", "--scene", "Panel", "--screenshot", (data.path() / "x.png").string()}), "");
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find(picture.string()), std::string::npos) << o.err;
  EXPECT_FALSE(std::filesystem::exists(data.path() / "x.png"));

  // With the picture gone, the second failure can come from the scene list alone, where Panel
  // lacks its quotes and is not valid JSON.
  std::filesystem::remove(picture);
  test::WriteFile(list, R"({"scenes": [Panel]})");
  o = RunProgram(With({"--headless", "--frames", "1"}), "");
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find(list.string()), std::string::npos) << o.err;
}

// What once crashed the start (an uncaught error from the folder scan, exit
// 134) or hung it: each is a start error naming the file, with status 1,
// whichever backend was asked for.
TEST_F(ProgramTest, OddFilesAnywhereUnderTheAssetsStopTheStartWithStatusOneNamingTheFile) {
  namespace fs = std::filesystem;
  const fs::path root = assets.path();
  test::WriteFile(root / "art" / "ui" / "logo.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\"/>");
  test::WriteFile(data.path() / "outside.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\"/>");
  const struct {
    const char* what;
    fs::path file;
    std::function<void(const fs::path&)> make;
    const char* problem;
  } cases[] = {
      {"a picture linked to itself", root / "art" / "ui" / "loop.svg",
       [](const fs::path& f) { fs::create_symlink(f.filename(), f); }, "a symbolic link that leads nowhere"},
      {"two sounds linked to each other", root / "audio" / "a.json",
       [](const fs::path& f) {
         fs::create_directories(f.parent_path());
         fs::create_symlink("b.json", f);
         fs::create_symlink("a.json", f.parent_path() / "b.json");
       },
       "a symbolic link that leads nowhere"},
      {"a link that leads nowhere", root / "scenes" / "gone.scene.json",
       [](const fs::path& f) { fs::create_symlink("missing.scene.json", f); }, "a symbolic link that leads nowhere"},
      {"a link out of the assets", root / "art" / "outside.svg",
       [&](const fs::path& f) { fs::create_symlink(data.path() / "outside.svg", f); },
       "a symbolic link out of the assets folder"},
      {"a named pipe among the scenes", root / "scenes" / "pipe.scene.json",
       [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); }, "not a file or a folder"},
  };
  std::vector<std::vector<std::string>> backends = {{"--headless", "--frames", "1"}};
#ifdef SNACK_HAVE_SDL
  backends.push_back({"--frames", "1"});
#endif
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make(c.file);
    for (const auto& backend : backends) {
      Outcome o = RunProgram(With(backend), "", {"SDL_VIDEODRIVER=dummy"});
      EXPECT_EQ(o.status, 1) << o.err;
      EXPECT_NE(o.err.find(c.file.string() + ": " + c.problem), std::string::npos) << o.err;
    }
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (fs::is_symlink(entry.symlink_status()) || fs::is_fifo(entry.symlink_status())) fs::remove(entry.path());
  }
  // A link that stays inside is a file like any other.
  fs::remove_all(root / "audio");
  fs::create_symlink("logo.svg", root / "art" / "ui" / "same.svg");
  Outcome o = RunProgram(With({"--headless", "--frames", "1"}), "");
  EXPECT_EQ(o.status, 0) << o.err;
}

TEST_F(ProgramTest, HeadlessScreenshotRunsTheFramesThenWritesAPng) {
  std::filesystem::path shot = data.path() / "panel.png";
  Outcome o = RunProgram(With({"--headless", "--quiet", "--scene", "Panel", "--screenshot", shot.string()}), "");
  ASSERT_EQ(o.status, 0) << o.err;
  std::string error;
  auto image = RasterImage::ReadPng(shot, &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 1280);
  EXPECT_EQ(image->height, 720);
  EXPECT_GT(image->Pixel(640, 360)[0], 200) << "the red box in the middle";
  EXPECT_LT(image->Pixel(640, 360)[1], 60);
  EXPECT_NE(test::ReadFile(data.path() / "log.txt").find("screenshot written"), std::string::npos);
}

#ifndef SNACK_HAVE_SDL
TEST_F(ProgramTest, WithoutHeadlessTheMissingWindowIsReported) {
  Outcome o = RunProgram(Folders(), "");
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("desktop window not built"), std::string::npos) << o.err;
}
#endif

#ifdef SNACK_HAVE_SDL
TEST_F(ProgramTest, WithNoDisplayTheWindowIsNotOpenedUnseenButRefusedWithStatusOne) {
  Outcome o = RunProgram(Folders(), "", {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_NE(o.err.find("no display to open the game window on"), std::string::npos) << o.err;
}
#endif

TEST_F(ProgramTest, DriveAnswersOneJsonLinePerCommandAndNothingElseOnStdout) {
  // Six lines go in and five answers come back: state succeeds, bogus and the blank line fail, get
  // Box and quit succeed, and the state after quit is not answered. A blank line therefore still
  // costs one answer.
  Outcome o = RunProgram(With({"--drive", "--scene", "Panel"}), "state\nbogus\n\nget Box\nquit\nstate\n");
  EXPECT_EQ(o.status, 0) << o.err;
  std::istringstream lines(o.out);
  std::string line;
  std::vector<bool> oks;
  while (std::getline(lines, line)) {
    Json answer = ParseJson(line);
    ASSERT_NE(answer.Find("ok"), nullptr) << line;
    oks.push_back(IsOk(answer));
  }
  EXPECT_EQ(oks, (std::vector<bool>{true, false, false, true, true})) << "quit ends the run: " << o.out;
  EXPECT_NE(o.err.find("[info]"), std::string::npos) << "the log goes to stderr";
}

TEST_F(ProgramTest, EndOfInputSavesThePreferences) {
  // There is no quit here, so the end of the input alone has to trigger the save.
  Outcome o = RunProgram(With({"--drive"}), "prefs set coins 9\n");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(test::ReadFile(data.path() / "prefs.txt").find("coins\t9"), std::string::npos);
}

TEST_F(ProgramTest, TheProgressGoesToTheXdgDataHomeAndTheLogToTheStateHomeInFoldersOfThePlayersOwn) {
  Outcome o = RunProgram(
      {"--drive", "--assets", assets.path().string()}, "prefs set coins 3\nquit\n",
      {"XDG_DATA_HOME=" + (data.path() / "data").string(), "XDG_STATE_HOME=" + (data.path() / "state").string()});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(std::filesystem::exists(data.path() / "data" / "snackshift" / "prefs.txt"));
  EXPECT_FALSE(std::filesystem::exists(data.path() / "data" / "snackshift" / "log.txt"));
  EXPECT_NE(test::ReadFile(data.path() / "state" / "snackshift" / "log.txt").find("snackshift: assets"),
            std::string::npos);
  using std::filesystem::perms;
  for (const char* folder : {"data", "state"})
    for (const auto& made : {data.path() / folder, data.path() / folder / "snackshift"})
      EXPECT_EQ(std::filesystem::status(made).permissions() & perms::all, perms::owner_all) << made;
}

TEST_F(ProgramTest, StopSignalsWhileWaitingForACommandSaveAndExitZero) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    DrivenProgram program(With({"--drive"}));
    ASSERT_TRUE(program.Running());
    // The signal number doubles as the saved value, so a file left by the previous round cannot
    // pass for this one. The newline in the search below matters too: on Linux SIGTERM is 15 and
    // SIGHUP is 1, and "coins\t1" alone would also match 15.
    ASSERT_TRUE(program.Send("prefs set coins " + std::to_string(signal) + "\n"));
    // Reading the answer first makes sure the command has been carried out before the signal
    // arrives.
    std::string answer = program.Answer();
    EXPECT_TRUE(IsOk(ParseJson(answer))) << answer;
    program.Signal(signal);
    EXPECT_EQ(program.Wait(), 0);
    EXPECT_NE(test::ReadFile(data.path() / "prefs.txt").find("coins\t" + std::to_string(signal) + "\n"),
              std::string::npos);
  }
}

TEST_F(ProgramTest, ASignalInTheMiddleOfACommandDropsTheUnfinishedLine) {
  DrivenProgram program(With({"--drive"}));
  ASSERT_TRUE(program.Running());
  ASSERT_TRUE(program.Send("prefs set coins 1\n"));
  std::string answer = program.Answer();
  ASSERT_TRUE(IsOk(ParseJson(answer))) << answer;
  // "prefs set coins 55" is half typed when the terminal goes away.
  ASSERT_TRUE(program.Send("prefs set coins 5"));
  // The half line must have left the pipe before the signal is sent, or the program could stop
  // without having seen it and the log check below would fail.
  program.WaitUntilRead();
  program.Signal(SIGHUP);
  EXPECT_EQ(program.Wait(), 0);
  EXPECT_EQ(program.Answer(), "") << "nothing was answered for the half line";
  std::string saved = test::ReadFile(data.path() / "prefs.txt");
  // Run as it stands, the half line would be a valid command that stores 5, so the value 1 proves
  // it was dropped.
  EXPECT_NE(saved.find("coins\t1\n"), std::string::npos) << saved;
  std::string log = test::ReadFile(data.path() / "log.txt");
  EXPECT_NE(
      log.find("a stop signal came in the middle of a command; not running the unfinished line \"prefs set coins 5\""),
      std::string::npos)
      << log;
}

TEST_F(ProgramTest, ASecondCopyOnTheSameDataFolderExitsOneSayingTheGameIsRunning) {
  DrivenProgram first(With({"--drive", "--scene", "Panel"}));
  ASSERT_TRUE(first.Running());
  ASSERT_TRUE(first.Send("prefs set coins 3\n"));
  // The answer shows that the first copy is up and working on the folder before the second one
  // starts.
  ASSERT_TRUE(IsOk(ParseJson(first.Answer())));

  Outcome second = RunProgram(With({"--drive", "--scene", "Panel"}), "prefs set coins 4\nquit\n");
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.err.find("the game is already running on the data folder " + data.path().string()),
            std::string::npos)
      << second.err;
  EXPECT_TRUE(second.out.empty()) << "the second copy answers nothing: " << second.out;

  ASSERT_TRUE(first.Send("quit\n"));
  EXPECT_TRUE(IsOk(ParseJson(first.Answer())));
  EXPECT_EQ(first.Wait(), 0);
  EXPECT_NE(test::ReadFile(data.path() / "prefs.txt").find("coins\t3\n"), std::string::npos);
}

}  // namespace
}  // namespace snack
