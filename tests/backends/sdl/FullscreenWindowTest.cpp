#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "XvfbDisplay.h"
#include "app/App.h"
#include "backends/sdl/SdlBackend.h"
#include "support/RealGame.h"
#include "support/ScopedEnv.h"
#include "support/TestEngine.h"

namespace snack {
namespace {

bool OnPath(const char* program) {
  std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// What a command prints, or empty when it fails.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 512> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  return pclose(pipe) == 0 ? out : std::string();
}

// A window manager on the private display, stopped with the object.
class WindowManager {
 public:
  explicit WindowManager(const std::string& display) {
    std::string env = "DISPLAY=" + display;
    char* envp[] = {env.data(), nullptr};
    const char* argv[] = {"openbox", "--sm-disable", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "openbox", &actions, nullptr, const_cast<char**>(argv), envp) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // It manages the screen once it has put up its check window.
    for (int i = 0; pid_ > 0 && i < 250 && !Running(display); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ~WindowManager() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  static bool Running(const std::string& display) {
    return Output("DISPLAY=" + display + " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") !=
           std::string::npos;
  }
  bool Started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// The real game in a real window on Xvfb, under a window manager from
// Debian: --fullscreen opens it fullscreen, the choice holds for the next
// start, and --window undoes it for good.
class FullscreenWindowTest : public ::testing::Test {
 protected:
  static constexpr int kScreenWidth = 1600, kScreenHeight = 1000;

  void SetUp() override {
    for (const char* tool : {"openbox", "xprop"})
      if (!OnPath(tool))
        GTEST_SKIP() << "needs " << tool << " (Debian packages openbox and x11-utils: bash scripts/setup test)";
    ASSERT_TRUE(xvfb_.Ready()) << xvfb_.Problem();
    display_ = std::make_unique<test::ScopedEnv>("DISPLAY", xvfb_.Name().c_str());
    manager_ = std::make_unique<WindowManager>(xvfb_.Name());
    ASSERT_TRUE(manager_->Started() && WindowManager::Running(xvfb_.Name())) << "openbox did not take the screen";
  }

  // Starts the game on the same data folder each time, with --fullscreen
  // (`fullscreen` true), --window (false) or neither, and runs frames until
  // the window manager has settled the window.
  void Start(std::optional<bool> fullscreen) {
    if (app_) {
      ASSERT_TRUE(app_->Shutdown());
    }
    app_.reset();
    CommandLine cl = test::HeadlessLine(SNACK_SOURCE_ASSETS, data_.path(), "Game");
    cl.fullscreen = fullscreen == true;
    cl.window = fullscreen == false;
    SdlOptions options;
    options.renderer = "software";
    options.preloadArt = false;
    options.rasterCache = cache_.path();
    auto backend = std::make_unique<SdlBackend>(options);
    window_ = backend.get();
    app_ = std::make_unique<App>(cl, PathSources{}, std::move(backend));
    std::string error;
    ASSERT_TRUE(app_->Start(&error)) << error;
    for (int i = 0; i < 40; ++i) {
      app_->StepFrame();
      SDL_Delay(10);
    }
  }

  // The window manager's word on the game's window.
  std::string WindowState() { return Output("xprop -name 'Snack Shift' _NET_WM_STATE 2>/dev/null"); }
  bool CoversTheScreen() {
    return window_->letterbox().PixelWidth() == kScreenWidth && window_->letterbox().PixelHeight() == kScreenHeight;
  }

  test::ScopedEnv video_{"SDL_VIDEODRIVER", "x11"};
  test::ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy"};
  test::XvfbDisplay xvfb_{kScreenWidth, kScreenHeight};
  std::unique_ptr<test::ScopedEnv> display_;
  std::unique_ptr<WindowManager> manager_;
  test::TempDir data_, cache_;
  std::unique_ptr<App> app_;
  SdlBackend* window_ = nullptr;
};

TEST_F(FullscreenWindowTest, FullscreenOpensFullscreenAndHoldsUntilWindow) {
  Start(true);
  EXPECT_TRUE(window_->Fullscreen());
  EXPECT_TRUE(CoversTheScreen()) << window_->letterbox().PixelWidth() << "x" << window_->letterbox().PixelHeight();
  EXPECT_NE(WindowState().find("_NET_WM_STATE_FULLSCREEN"), std::string::npos) << WindowState();
  EXPECT_TRUE(app_->driver().Execute("state").Find("settings")->Find("fullscreen")->AsBool());

  Start(std::nullopt);
  EXPECT_TRUE(window_->Fullscreen()) << "the last choice, from the start before";
  EXPECT_NE(WindowState().find("_NET_WM_STATE_FULLSCREEN"), std::string::npos) << WindowState();

  Start(false);
  EXPECT_FALSE(window_->Fullscreen());
  EXPECT_FALSE(CoversTheScreen());
  EXPECT_EQ(WindowState().find("_NET_WM_STATE_FULLSCREEN"), std::string::npos) << WindowState();
  Start(std::nullopt);
  EXPECT_FALSE(window_->Fullscreen()) << "--window holds for the next start too";
  EXPECT_EQ(app_->engine().prefs.GetInt("Fullscreen"), 0);
}

// The panel's switch and F11 work the window the same way, and what they
// leave is what the next start opens.
TEST_F(FullscreenWindowTest, ThePanelsSwitchAndF11TurnTheWindowAndTheNextStartFollows) {
  Start(std::nullopt);
  ASSERT_FALSE(window_->Fullscreen());
  Driver& d = app_->driver();
  d.Execute("advance 2.5");
  d.Execute("press SettingsButton");
  Json pressed = d.Execute("press Fullscreen");
  ASSERT_TRUE(test::IsOk(pressed)) << pressed.Dump();
  for (int i = 0; i < 40 && !CoversTheScreen(); ++i) {
    app_->StepFrame();
    SDL_Delay(10);
  }
  EXPECT_TRUE(window_->Fullscreen());
  EXPECT_TRUE(CoversTheScreen());

  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&f11);
  for (int i = 0; i < 40 && window_->Fullscreen(); ++i) {
    app_->StepFrame();
    SDL_Delay(10);
  }
  EXPECT_FALSE(window_->Fullscreen());
  Json word = d.Execute("get Canvas/Root/MainMenu/Settings/Card/FullscreenRow/Fullscreen/Word");
  EXPECT_NE(word.Dump().find("\"text\":\"Off\""), std::string::npos)
      << "the open panel follows the key: " << word.Dump();

  Start(std::nullopt);
  EXPECT_FALSE(window_->Fullscreen());
}

}  // namespace
}  // namespace snack
