#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <sstream>

#include "app/AppFixture.h"
#include "backends/raster/RasterImage.h"

extern char** environ;

namespace snack {
namespace {

using test::IsOk;

const std::string kProgram = std::string(SNACK_TEST_BINARY_DIR) + "/snackshift";

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::vector<char*> Argv(const std::vector<std::string>& args, std::vector<std::string>& storage) {
  storage = {kProgram};
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  return argv;
}

std::vector<char*> Env(const std::vector<std::string>& extra, std::vector<std::string>& storage) {
  storage.clear();
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    if (entry.rfind("SNACKSHIFT_ASSETS=", 0) == 0 || entry.rfind("XDG_DATA_HOME=", 0) == 0) continue;
    storage.push_back(entry);
  }
  storage.insert(storage.end(), extra.begin(), extra.end());
  std::vector<char*> env;
  for (auto& s : storage) env.push_back(s.data());
  env.push_back(nullptr);
  return env;
}

int ExitStatus(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs the real program with `input` on stdin; stdout and stderr go through
// files so neither can fill up and block.
Outcome RunProgram(const std::vector<std::string>& args, const std::string& input,
                   const std::vector<std::string>& env = {}) {
  EXPECT_TRUE(std::filesystem::exists(kProgram)) << kProgram << " is not built";
  test::TempDir io;
  test::WriteFile(io.path() / "in", input);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, (io.path() / "in").c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, (io.path() / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, (io.path() / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> argStore, envStore;
  std::vector<char*> argv = Argv(args, argStore);
  std::vector<char*> envp = Env(env, envStore);
  pid_t pid = 0;
  Outcome o;
  if (posix_spawn(&pid, kProgram.c_str(), &files, nullptr, argv.data(), envp.data()) == 0) o.status = ExitStatus(pid);
  posix_spawn_file_actions_destroy(&files);
  o.out = test::ReadFile(io.path() / "out");
  o.err = test::ReadFile(io.path() / "err");
  return o;
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.WriteScene("Panel", R"({"objects": [{"name": "Ui", "components": [{"type": "Canvas"}], "children": [
      {"name": "Box", "components": [{"type": "Image", "size": [100, 100], "color": [1, 0, 0]}]}]}]})");
  }
  std::vector<std::string> Folders() {
    return {"--assets", assets.path().string(), "--data-dir", data.path().string()};
  }
  std::vector<std::string> With(std::vector<std::string> args) {
    auto f = Folders();
    args.insert(args.end(), f.begin(), f.end());
    return args;
  }

  test::TempAssets assets;
  test::TempDir data;
};

TEST_F(ProgramTest, BadOptionsExitTwoWithAMessageOnStderr) {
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
                             "--frames", "--quiet", "--help"})
    EXPECT_NE(o.out.find(option), std::string::npos) << option;
}

TEST_F(ProgramTest, BrokenSceneExitsOneWithTheLoadersMessage) {
  assets.WriteScene("Broken", R"({"objects": [{"name": "Ui", "children": [
    {"name": "Play", "components": [{"type": "Button", "onClick": [{"target": "../Nope", "component": "Button", "method": "Press"}]}]}]}]})");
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
  test::WriteFile(picture, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect");
  Outcome o = RunProgram(With({"--headless", "--scene", "Panel", "--screenshot", (data.path() / "x.png").string()}), "");
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find(picture.string()), std::string::npos) << o.err;
  EXPECT_FALSE(std::filesystem::exists(data.path() / "x.png"));

  std::filesystem::remove(picture);
  test::WriteFile(list, R"({"scenes": [Panel]})");
  o = RunProgram(With({"--headless", "--frames", "1"}), "");
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find(list.string()), std::string::npos) << o.err;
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

TEST_F(ProgramTest, DriveAnswersOneJsonLinePerCommandAndNothingElseOnStdout) {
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
  Outcome o = RunProgram(With({"--drive"}), "prefs set coins 9\n");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(test::ReadFile(data.path() / "prefs.txt").find("coins\t9"), std::string::npos);
}

TEST_F(ProgramTest, DataFolderDefaultsToTheXdgDataHome) {
  Outcome o = RunProgram({"--drive", "--assets", assets.path().string()}, "quit\n",
                         {"XDG_DATA_HOME=" + data.path().string()});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(std::filesystem::exists(data.path() / "snackshift" / "log.txt"));
}

// The real program with --drive, fed and read through pipes as a tool would,
// so a test can stop it at any moment.
class DrivenProgram {
 public:
  explicit DrivenProgram(const std::vector<std::string>& args) {
    EXPECT_TRUE(std::filesystem::exists(kProgram)) << kProgram << " is not built";
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
      ADD_FAILURE() << "no pipes";
      return;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&files, fromChild[1], 1);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&files, toChild[1]);
    posix_spawn_file_actions_addclose(&files, fromChild[0]);
    std::vector<std::string> argStore, envStore;
    std::vector<char*> argv = Argv(args, argStore);
    std::vector<char*> envp = Env({}, envStore);
    if (posix_spawn(&pid_, kProgram.c_str(), &files, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&files);
    close(toChild[0]);
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
  }
  ~DrivenProgram() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Wait();
    }
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
  }

  bool Running() const { return pid_ > 0; }
  void Send(const std::string& bytes) {
    EXPECT_EQ(write(in_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // The next answer line, or empty when the program closed its output.
  std::string Answer() {
    std::string answer;
    char c = 0;
    while (read(out_, &c, 1) == 1 && c != '\n') answer += c;
    return answer;
  }
  // Waits until the program has taken in everything sent so far.
  void WaitUntilRead() {
    int pending = 1;
    for (int tries = 0; tries < 5000 && ioctl(in_, FIONREAD, &pending) == 0 && pending > 0; ++tries) usleep(1000);
    EXPECT_EQ(pending, 0) << "the program did not read its input";
  }
  void Signal(int signal) { kill(pid_, signal); }
  int Wait() {
    int status = ExitStatus(pid_);
    pid_ = 0;
    return status;
  }

 private:
  pid_t pid_ = 0;
  int in_ = -1;
  int out_ = -1;
};

TEST_F(ProgramTest, StopSignalsWhileWaitingForACommandSaveAndExitZero) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    DrivenProgram program(With({"--drive"}));
    ASSERT_TRUE(program.Running());
    program.Send("prefs set coins " + std::to_string(signal) + "\n");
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
  program.Send("prefs set coins 1\n");
  std::string answer = program.Answer();
  ASSERT_TRUE(IsOk(ParseJson(answer))) << answer;
  // "prefs set coins 55" is half typed when the terminal goes away.
  program.Send("prefs set coins 5");
  program.WaitUntilRead();
  program.Signal(SIGHUP);
  EXPECT_EQ(program.Wait(), 0);
  EXPECT_EQ(program.Answer(), "") << "nothing was answered for the half line";
  std::string saved = test::ReadFile(data.path() / "prefs.txt");
  EXPECT_NE(saved.find("coins\t1\n"), std::string::npos) << saved;
  std::string log = test::ReadFile(data.path() / "log.txt");
  EXPECT_NE(log.find("a stop signal came in the middle of a command; not running the unfinished line \"prefs set coins 5\""),
            std::string::npos)
      << log;
}

TEST_F(ProgramTest, ASecondCopyOnTheSameDataFolderExitsOneSayingTheGameIsRunning) {
  DrivenProgram first(With({"--drive", "--scene", "Panel"}));
  ASSERT_TRUE(first.Running());
  first.Send("prefs set coins 3\n");
  ASSERT_TRUE(IsOk(ParseJson(first.Answer())));

  Outcome second = RunProgram(With({"--drive", "--scene", "Panel"}), "prefs set coins 4\nquit\n");
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.err.find("the game is already running on the data folder " + data.path().string()),
            std::string::npos)
      << second.err;
  EXPECT_TRUE(second.out.empty()) << "the second copy answers nothing: " << second.out;

  first.Send("quit\n");
  EXPECT_TRUE(IsOk(ParseJson(first.Answer())));
  EXPECT_EQ(first.Wait(), 0);
  EXPECT_NE(test::ReadFile(data.path() / "prefs.txt").find("coins\t3\n"), std::string::npos);
}

}  // namespace
}  // namespace snack
