#include <gtest/gtest.h>

#include <sstream>

#include "app/App.h"
#include "app/AppFixture.h"
#include "backends/headless/HeadlessBackend.h"
#include "engine/Engine.h"

namespace snack {
namespace {

// A headless backend whose window the player closes before the frame
// `closeAt` (counting from 1), and which never touches the store itself.
class ClosingBackend : public HeadlessBackend {
 public:
  explicit ClosingBackend(int closeAt) : closeAt_(closeAt) {}
  bool PollEvents(Engine& engine) override {
    ++polls_;
    if (polls_ < closeAt_) return HeadlessBackend::PollEvents(engine);
    storeOnDiskWhenClosed_ = std::filesystem::exists(engine.config().dataDir / "prefs.txt");
    return false;
  }
  int polls() const { return polls_; }
  bool storeOnDiskWhenClosed() const { return storeOnDiskWhenClosed_; }

 private:
  int closeAt_;
  int polls_ = 0;
  bool storeOnDiskWhenClosed_ = false;
};

// Saving is decided by the app alone: a backend reports that the window was
// closed, and the app ends the run and flushes the store.
class AppCloseTest : public ::testing::Test {
 protected:
  App& Start(CommandLine cl, int closeAt) {
    auto backend = std::make_unique<ClosingBackend>(closeAt);
    closing = backend.get();
    app = std::make_unique<App>(std::move(cl), test::NoSources(), std::move(backend));
    std::string error;
    EXPECT_TRUE(app->Start(&error)) << error;
    app->engine().prefs.SetInt("TotalCoins", 1234);
    return *app;
  }
  std::string Stored() const { return test::ReadFile(data.path() / "prefs.txt"); }

  test::TempAssets assets;
  test::TempDir data;
  ClosingBackend* closing = nullptr;
  std::unique_ptr<App> app;
};

TEST_F(AppCloseTest, ClosingTheWindowEndsTheLoopAndTheAppSaves) {
  CommandLine cl = test::HeadlessLine(assets.path(), data.path());
  cl.drive = false;
  App& a = Start(cl, 3);
  EXPECT_EQ(a.RunLoop(), 0);
  EXPECT_EQ(closing->polls(), 3) << "the frame the window closed in is the last";
  EXPECT_FALSE(closing->storeOnDiskWhenClosed()) << "nothing had saved the store before the close";
  EXPECT_NE(Stored().find("1234"), std::string::npos) << Stored();
}

TEST_F(AppCloseTest, ClosingTheWindowWhileDrivenEndsTheCommandsAndTheAppSaves) {
  App& a = Start(test::HeadlessLine(assets.path(), data.path()), 2);
  std::istringstream in("advance 1\nstate\n");
  std::ostringstream out;
  EXPECT_EQ(a.RunDriver(in, out), 0);
  EXPECT_NE(out.str().find("\"quit\":true"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("\"scene\""), std::string::npos) << "no command runs after the close: " << out.str();
  EXPECT_FALSE(closing->storeOnDiskWhenClosed());
  EXPECT_NE(Stored().find("1234"), std::string::npos) << Stored();
}

}  // namespace
}  // namespace snack
