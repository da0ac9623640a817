// The gallery (tools/gallery) run as a reviewer runs it: it writes its shots,
// its index and its marker into the folder it is given and nowhere else, and it
// refuses a folder that holds anything it did not write there itself.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/TestEngine.h"
#include "support/TestFiles.h"

extern char** environ;

namespace snack::test {
namespace {

namespace fs = std::filesystem;

const fs::path kGallery = fs::path(SNACK_SOURCE_ASSETS).parent_path() / "tools" / "gallery" / "gallery.py";
const fs::path kGame = fs::path(SNACK_TEST_BINARY_DIR) / "snackshift";

struct Outcome {
  int status = -1;
  std::string err;
};

bool HavePython() { return std::system("command -v python3 >/dev/null 2>&1") == 0; }

// The names in a folder, sorted.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

class GalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HavePython()) GTEST_SKIP() << "python3 is not installed";
    ASSERT_TRUE(fs::exists(kGame)) << kGame << " is not built";
  }

  // Runs the gallery for the main menu's two shots into `folder`, with a home
  // and per-user folders of its own, so that anything written there shows.
  Outcome Run(const fs::path& folder, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {"python3",   kGallery.string(), folder.string(), "--only",
                                     "main-menu", "--game",          kGame.string()};
    args.insert(args.end(), more.begin(), more.end());
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      std::string entry = *e;
      if (entry.rfind("HOME=", 0) == 0 || entry.rfind("XDG_", 0) == 0 || entry.rfind("TMPDIR=", 0) == 0) continue;
      env.push_back(entry);
    }
    for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "TMPDIR"})
      env.push_back(std::string(var) + "=" + home_.path().string());
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, (io_.path() / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Outcome o;
    pid_t pid = 0;
    if (posix_spawnp(&pid, "python3", &files, nullptr, argv.data(), envp.data()) == 0) {
      int status = 0;
      if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) o.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&files);
    o.err = ReadFile(io_.path() / "err");
    return o;
  }

  TempDir place_;  // where the gallery's folders go
  TempDir home_;
  TempDir io_;
};

TEST_F(GalleryTest, WritesItsShotsIndexAndMarkerIntoANewFolderAndNothingElseAnywhere) {
  const fs::path folder = place_.path() / "look";
  Outcome o = Run(folder);
  ASSERT_EQ(o.status, 0) << o.err;
  const std::set<std::string> expected = {".snackshift-gallery", "index.html", "main-menu.png", "main-menu-exit.png"};
  EXPECT_EQ(Names(folder), expected) << "the games' data and caches stay in a work folder that goes at the end";
  EXPECT_EQ(ReadFile(folder / "main-menu.png").substr(1, 3), "PNG");
  EXPECT_NE(ReadFile(folder / "index.html").find("main-menu-exit.png"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(home_.path())) << "the games wrote into the home folder";
  EXPECT_EQ(Names(place_.path()), std::set<std::string>{"look"});
  EXPECT_FALSE(fs::exists(kGallery.parent_path() / "__pycache__"));

  // Its own folder from before is taken again, its old shots replaced.
  WriteFile(folder / "main-menu.png", "an old shot");
  o = Run(folder);
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(Names(folder), expected);
  EXPECT_EQ(ReadFile(folder / "main-menu.png").substr(1, 3), "PNG");
}

TEST_F(GalleryTest, TakesEachShotInEachLanguageAskedFor) {
  const fs::path folder = place_.path() / "languages";
  Outcome o = Run(folder, {"--language", "en,de"});
  ASSERT_EQ(o.status, 0) << o.err;
  const std::set<std::string> expected = {".snackshift-gallery",   "index.html",
                                          "main-menu.en.png",      "main-menu.de.png",
                                          "main-menu-exit.en.png", "main-menu-exit.de.png"};
  EXPECT_EQ(Names(folder), expected);
  EXPECT_NE(ReadFile(folder / "main-menu.en.png"), ReadFile(folder / "main-menu.de.png")) << "the menu says Spielen";
  const std::string index = ReadFile(folder / "index.html");
  EXPECT_NE(index.find("main-menu-exit.de.png"), std::string::npos);
  EXPECT_NE(index.find("class=\"row\""), std::string::npos) << "the languages side by side";

  o = Run(place_.path() / "unknown", {"--language", "nl"});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("en, de, fr, es, it, pt_BR"), std::string::npos) << o.err;
  EXPECT_FALSE(fs::exists(place_.path() / "unknown"));
}

TEST_F(GalleryTest, RefusesAFolderHoldingWhatItDidNotWriteAndLeavesItAlone) {
  struct Case {
    const char* name;
    bool gallery;  // the folder was a gallery's before the stranger came
  };
  for (const Case& c : {Case{"notes.txt", false}, Case{"notes.txt", true}, Case{"main-menu.png", true}}) {
    SCOPED_TRACE(std::string(c.name) + (c.gallery ? " in a gallery" : " in a plain folder"));
    TempDir root;
    const fs::path folder = root.path() / "look";
    if (c.gallery) {
      ASSERT_EQ(Run(folder).status, 0);
    }
    const fs::path outside = root.path() / "precious.txt";
    WriteFile(outside, "keep me");
    // A stranger file, or a link in the place of one of the gallery's own files.
    fs::remove(folder / c.name);
    if (std::string(c.name) == "main-menu.png") {
      fs::create_symlink(outside, folder / c.name);
    } else {
      WriteFile(folder / c.name, "mine");
    }
    const std::set<std::string> before = Names(folder);

    Outcome o = Run(folder);
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find(c.gallery ? (folder / c.name).string() : std::string(c.name)), std::string::npos) << o.err;
    EXPECT_EQ(Names(folder), before);
    EXPECT_EQ(ReadFile(outside), "keep me");
    if (!fs::is_symlink(folder / c.name)) {
      EXPECT_EQ(ReadFile(folder / c.name), "mine");
    }
  }
}

TEST_F(GalleryTest, MakesOnlyTheFolderItIsGiven) {
  Outcome o = Run(place_.path() / "missing" / "look");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("does not exist"), std::string::npos) << o.err;
  EXPECT_TRUE(fs::is_empty(place_.path()));

  WriteFile(place_.path() / "a-file", "x");
  o = Run(place_.path() / "a-file");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("is not a folder"), std::string::npos) << o.err;
  EXPECT_EQ(ReadFile(place_.path() / "a-file"), "x");
}

}  // namespace
}  // namespace snack::test
