#include "app/App.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/AppFixture.h"
#include "backends/headless/HeadlessBackend.h"
#include "engine/audio/SoundBank.h"
#include "engine/ui/AudioSource.h"

namespace snack {
namespace {

using test::IsOk;

// The size is a word where a pair of numbers belongs. The nesting lets the test check that the
// message gives the whole path "Ui/Play" and not just the object's own name.
constexpr const char* kBrokenScene = R"({
  "objects": [
    {"name": "Ui", "children": [
      {"name": "Play", "components": [{"type": "Image", "size": "wide"}]}
    ]}
  ]
})";

class AppStartTest : public ::testing::Test {
 protected:
  // Starts an app on the test's folders; the message when it does not start.
  std::string StartFails(CommandLine cl) {
    // The new App is built before the assignment destroys the one held from an earlier call. The
    // loops below reset app after each case so that two never exist together.
    app = std::make_unique<App>(std::move(cl), test::NoSources());
    std::string error;
    EXPECT_FALSE(app->Start(&error));
    EXPECT_FALSE(error.empty());
    return error;
  }
  CommandLine Line(const std::string& scene = std::string()) {
    return test::HeadlessLine(assets.path(), data.path(), scene);
  }

  test::TempAssets assets;
  test::TempDir data;
  std::unique_ptr<App> app;
};

TEST_F(AppStartTest, BrokenSceneGivesTheLoadersMessageAndLogsIt) {
  assets.WriteScene("Broken", kBrokenScene);
  std::string error = StartFails(Line("Broken"));
  EXPECT_NE(error.find("Broken.scene.json"), std::string::npos) << error;
  EXPECT_NE(error.find("Ui/Play"), std::string::npos) << error;
  EXPECT_NE(error.find("Image.size"), std::string::npos) << error;
  // The same problem must also reach the log file in the data folder, not just the returned
  // message.
  EXPECT_NE(test::ReadFile(data.path() / "log.txt").find("Image.size"), std::string::npos);
}

TEST_F(AppStartTest, MissingSceneIsAnError) {
  std::string error = StartFails(Line("Nowhere"));
  EXPECT_NE(error.find("Nowhere"), std::string::npos) << error;
}

TEST_F(AppStartTest, PictureWithoutASizeStopsTheStart) {
  // Well-formed SVG, but with neither width, height nor viewBox to take a size from.
  test::WriteFile(assets.path() / "art" / "kitchen" / "pan.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  std::string error = StartFails(Line());
  EXPECT_NE(error.find("pan.svg"), std::string::npos) << error;
}

TEST_F(AppStartTest, ABrokenPictureStopsTheStartNamingTheFile) {
  const std::string whole = test::ReadFile(std::filesystem::path(SNACK_SOURCE_ASSETS) / "art" / "ui" / "logo.svg");
  ASSERT_GT(whole.size(), 1000u);
  auto nested = [](int depth) {
    std::string groups;
    for (int i = 0; i < depth; ++i) groups += "<g>";
    for (int i = 0; i < depth; ++i) groups += "</g>";
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">" + groups + "</svg>";
  };
  std::string many = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">";
  for (int i = 0; i < 20001; ++i) many += "<rect width=\"1\" height=\"1\"/>";
  many += "</svg>";
  const struct {
    const char* what;
    std::string text;
    const char* problem;
  } cases[] = {
      {"cut off half way", whole.substr(0, whole.size() / 2), "not a whole SVG document"},
      {"cut off before its last tag", whole.substr(0, whole.rfind("</svg>")), "not a whole SVG document"},
      {"mangled inside",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">\n<rect width=\"10\" <<\n</svg>",
       "line 2: not a whole SVG document"},
      {"with another root", "<html><svg width=\"10\" height=\"10\"/></html>", "the root element is <html>, not <svg>"},
      {"trailing rubbish", "<svg width=\"10\" height=\"10\"/>\n\x89PNG\r\n", "not a whole SVG document"},
      // Which once passed the check and stopped the window at its first draw.
      {"200,000 groups deep", nested(200000), "too much for a picture: its elements nest more than 64 deep"},
      {"65 elements deep", nested(64), "nest more than 64 deep"},
      {"20,002 elements", many, "too much for a picture: it has more than 20000 elements"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteFile(assets.path() / "art" / "kitchen" / "pan.svg", c.text);
    std::string error = StartFails(Line());
    EXPECT_NE(error.find("picture \"kitchen/pan\": "), std::string::npos) << error;
    EXPECT_NE(error.find((assets.path() / "art" / "kitchen" / "pan.svg").string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    app.reset();
  }
  for (const std::string& text : {whole, nested(63)}) {
    test::WriteFile(assets.path() / "art" / "kitchen" / "pan.svg", text);
    App good(Line(), test::NoSources());
    std::string error;
    EXPECT_TRUE(good.Start(&error)) << "a whole picture passes: " << error;
  }
}

#ifdef SNACK_HAVE_SDL
TEST_F(AppStartTest, TheDesktopStartChecksPicturesTheSameWayBeforeItOpensAWindow) {
  test::WriteFile(assets.path() / "art" / "kitchen" / "pan.svg", "<svg width=\"10\" height=\"10\"><g>");
  CommandLine cl = Line();
  cl.headless = false;
  cl.drive = false;
  std::string error = StartFails(cl);
  EXPECT_NE(error.find("picture \"kitchen/pan\": "), std::string::npos) << error;
  EXPECT_NE(error.find("not a whole SVG document"), std::string::npos) << error;
}
#endif

TEST_F(AppStartTest, ABrokenSceneListStopsTheStartNamingTheFile) {
  const std::filesystem::path list = assets.path() / "scenes" / "build.json";
  // Entries are numbered from 0, so in ["Empty", 3] the bad one is scenes[1]. The last row is a
  // valid list whose "Kitchen" has no scene file, because the fixture writes just Empty.
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {R"({"scenes": ["Empty",)", "line 1"},
      {R"({"levels": ["Empty"]})", "\"scenes\" must be a list of scene names"},
      {R"({"scenes": "Empty"})", "\"scenes\" must be a list of scene names"},
      {R"({"scenes": ["Empty", 3]})", "scenes[1] must be a scene name, got 3"},
      {R"({"scenes": [""]})", "scenes[0] must be a scene name"},
      {R"({"scenes": ["Empty", "Kitchen"]})", "scenes[1] \"Kitchen\" has no file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    test::WriteFile(list, c.text);
    // Even a start on another scene: the list is read for every start.
    std::string error = StartFails(Line("Empty"));
    EXPECT_NE(error.find(list.string() + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    app.reset();
  }
}

TEST_F(AppStartTest, BrokenSoundRecipeStopsTheStartNamingTheFile) {
  // The recipe ends after the colon, so it is JSON without a value.
  test::WriteFile(assets.path() / "audio" / "sizzle.json", "{\"tempo\": ");
  std::string error = StartFails(Line());
  EXPECT_NE(error.find("sizzle.json"), std::string::npos) << error;
}

TEST_F(AppStartTest, MissingAssetsFolderIsAnError) {
  CommandLine cl = Line();
  cl.assetsDir = data.path() / "no-assets-here";
  std::string error = StartFails(cl);
  EXPECT_NE(error.find("no-assets-here: no such folder"), std::string::npos) << error;
}

TEST_F(AppStartTest, DataFolderThatCannotBeMadeIsAnError) {
  // A plain file stands where the data folder should be, so no directory can be created at that
  // path.
  test::WriteFile(data.path() / "file", "in the way");
  CommandLine cl = Line();
  cl.dataDir = data.path() / "file";
  std::string error = StartFails(cl);
  EXPECT_NE(error.find("cannot create the data folder"), std::string::npos) << error;
}

TEST_F(AppStartTest, ASecondCopyOnTheSameDataFolderIsRefusedWhileTheFirstRuns) {
  App first(Line(), test::NoSources());
  std::string error;
  ASSERT_TRUE(first.Start(&error)) << error;
  first.engine().log.Warning("the first copy's own line");

  error = StartFails(Line());
  EXPECT_NE(error.find("already running on the data folder " + data.path().string()), std::string::npos) << error;
  EXPECT_NE(error.find("process " + std::to_string(::getpid())), std::string::npos) << error;
  EXPECT_NE(test::ReadFile(data.path() / "log.txt").find("the first copy's own line"), std::string::npos)
      << "the refused copy does not start the first one's log afresh";
  // The lock is the folder's own: the file only names the holder.
  std::filesystem::remove(data.path() / DataFolderLock::kFileName);
  error = StartFails(Line());
  EXPECT_NE(error.find("already running on the data folder " + data.path().string()), std::string::npos)
      << "a deleted lock file lets no second copy in: " << error;

  test::TempDir elsewhere;
  CommandLine other = Line();
  other.dataDir = elsewhere.path();
  App separate(other, test::NoSources());
  EXPECT_TRUE(separate.Start(&error)) << "another folder is another game: " << error;
}

// The headless backend, keeping what the app asks it to show in a message
// box; its Open fails with `openProblem` when one is given.
class BoxRecordingBackend : public HeadlessBackend {
 public:
  BoxRecordingBackend(std::vector<std::string>* shown, std::string openProblem)
      : shown_(shown), openProblem_(std::move(openProblem)) {}
  bool Open(Engine& engine, std::string* error) override {
    if (openProblem_.empty()) return HeadlessBackend::Open(engine, error);
    *error = openProblem_;
    return false;
  }
  void ShowError(const std::string& message) override { shown_->push_back(message); }

 private:
  std::vector<std::string>* shown_;
  std::string openProblem_;
};

TEST_F(AppStartTest, AStartThatFailsShowsItsMessageInABoxWhenAskedToAndOnlyThen) {
  App first(Line(), test::NoSources());
  std::string error;
  ASSERT_TRUE(first.Start(&error)) << error;
  test::TempAssets brokenArt;
  test::WriteFile(brokenArt.path() / "art" / "pan.svg", "<svg width=\"10\" height=\"10\"><g>");
  test::TempDir free;
  struct Case {
    const char* what;
    CommandLine line;
    std::string openProblem;
    std::string expected;
  };
  const Case cases[] = {
      {"a second copy", Line(), "", "already running on the data folder " + data.path().string()},
      {"a broken picture", test::HeadlessLine(brokenArt.path(), free.path()), "", "picture \"pan\""},
      {"no lettering", test::HeadlessLine(assets.path(), free.path()), "cannot draw the game's lettering: no font",
       "cannot draw the game's lettering: no font"},
  };
  for (const Case& c : cases) {
    for (bool boxes : {true, false}) {
      std::vector<std::string> shown;
      App app(c.line, test::NoSources(), std::make_unique<BoxRecordingBackend>(&shown, c.openProblem));
      app.ShowErrorsInBoxes(boxes);
      EXPECT_FALSE(app.Start(&error)) << c.what;
      EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
      if (!boxes) {
        EXPECT_TRUE(shown.empty()) << c.what << ": stderr is a terminal, and the message is there";
        continue;
      }
      ASSERT_EQ(shown.size(), 1u) << c.what;
      EXPECT_EQ(shown[0], "Snack Shift cannot start.\n\n" + error) << c.what;
    }
  }
  std::vector<std::string> shown;
  App fine(test::HeadlessLine(assets.path(), free.path()), test::NoSources(),
           std::make_unique<BoxRecordingBackend>(&shown, ""));
  fine.ShowErrorsInBoxes(true);
  EXPECT_TRUE(fine.Start(&error)) << error;
  EXPECT_TRUE(shown.empty()) << "a start that works shows nothing";
}

TEST_F(AppStartTest, TheDataFolderIsFreeAgainOnceTheGameEnds) {
  std::string error;
  {
    App first(Line(), test::NoSources());
    ASSERT_TRUE(first.Start(&error)) << error;
  }
  // Whether the folder is in use cannot be told from the file existing, since it outlives the
  // game. The next start must succeed with it still there.
  EXPECT_TRUE(std::filesystem::exists(data.path() / DataFolderLock::kFileName)) << "the file stays; the lock goes";
  App next(Line(), test::NoSources());
  EXPECT_TRUE(next.Start(&error)) << error;
}

#ifndef SNACK_HAVE_SDL
TEST_F(AppStartTest, DesktopWithoutTheWindowBackendSaysSo) {
  CommandLine cl = Line();
  cl.headless = false;
  cl.drive = false;
  EXPECT_NE(StartFails(cl).find("desktop window not built"), std::string::npos);
}
#endif

TEST_F(AppStartTest, FirstSceneIsTheOptionThenTheBuildListThenGame) {
  // One run after the other: a data folder has one game at a time.
  assets.WriteScene("Other", R"({"objects": [{"name": "Marker"}]})");
  std::string error;
  {
    App chosen(Line("Other"), test::NoSources());
    ASSERT_TRUE(chosen.Start(&error)) << error;
    EXPECT_EQ(chosen.engine().ActiveSceneName(), "Other");
  }
  {
    App listed(Line(), test::NoSources());
    ASSERT_TRUE(listed.Start(&error)) << error;
    EXPECT_EQ(listed.engine().ActiveSceneName(), "Empty");
  }
  // With the list gone and no scene option, the start falls back to a scene called "Game", which
  // therefore has to be written first. Until here the list named "Empty".
  std::filesystem::remove(assets.path() / "scenes" / "build.json");
  assets.WriteScene("Game", R"({"objects": []})");
  App fallback(Line(), test::NoSources());
  ASSERT_TRUE(fallback.Start(&error)) << error;
  EXPECT_EQ(fallback.engine().ActiveSceneName(), "Game");
}

TEST_F(AppStartTest, SoundsGetTheirRenderedLengthsAndTheSilentDevice) {
  assets.CopyRecipe("tap");
  assets.CopyRecipe("fry_loop");
  assets.CopyRecipe("music_menu");
  App app(Line(), test::NoSources());
  std::string error;
  ASSERT_TRUE(app.Start(&error)) << error;
  SoundBank bank;
  ASSERT_TRUE(bank.Load(assets.path() / "audio", &error)) << error;
  for (const char* name : {"tap", "fry_loop", "music_menu"}) {
    SCOPED_TRACE(name);
    const ClipAsset* clip = app.engine().assets.FindClip(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->loop, bank.Find(name)->loop) << "known before the clip is made";
    // Made when first played, whether or not the background had got to it.
    const ClipAsset& made = app.engine().assets.Made(*clip);
    EXPECT_EQ(&made, clip);
    EXPECT_GT(made.seconds, 0);
    EXPECT_DOUBLE_EQ(made.seconds, bank.Find(name)->Seconds());
    // Effects are held for the whole run; music is lent to whoever plays it.
    const bool music = std::string(name) == "music_menu";
    EXPECT_EQ(made.pcm == nullptr, music);
    EXPECT_EQ(static_cast<bool>(made.hold), music);
    std::shared_ptr<const PcmClip> lent = music ? made.hold() : nullptr;
    const PcmClip* samples = music ? lent.get() : made.pcm;
    ASSERT_NE(samples, nullptr);
    EXPECT_EQ(samples->samples, bank.Find(name)->samples);
  }
  EXPECT_EQ(app.engine().audio(), &static_cast<HeadlessBackend&>(app.backend()).audio());
}

TEST_F(AppStartTest, ASoundTheFirstScenePlaysIsMadeBeforeItsFirstFrame) {
  assets.CopyRecipe("tap");
  assets.CopyRecipe("music_menu");
  assets.WriteScene("Sounding", R"({"objects": [{"name": "Speaker", "components": [
    {"type": "AudioSource", "clip": "tap", "playOnAwake": true}]}]})");
  App app(Line("Sounding"), test::NoSources());
  std::string error;
  ASSERT_TRUE(app.Start(&error)) << error;
  SoundBank bank;
  ASSERT_TRUE(bank.Load(assets.path() / "audio", &error)) << error;
  const double seconds = bank.Find("tap")->Seconds();
  const ClipAsset* clip = app.engine().assets.FindClip("tap");
  ASSERT_NE(clip, nullptr);
  EXPECT_DOUBLE_EQ(clip->seconds, seconds) << "played with its whole length, before any frame ran";
  SceneObject* speaker = app.engine().Find("Speaker");
  ASSERT_NE(speaker, nullptr);
  auto* source = speaker->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  // It sounds for exactly its length, frame by frame, as it would with a
  // bank made in full before the start.
  const int frames = static_cast<int>(seconds * 60);
  for (int f = 0; f < frames; ++f) app.StepFrame();
  EXPECT_TRUE(source->IsPlaying()) << "after " << frames << " frames of a " << seconds << " s clip";
  app.StepFrame();
  app.StepFrame();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AppStartTest, ASoundThatCannotBeRenderedStopsTheGameWhenItIsMade) {
  test::WriteFile(assets.path() / "audio" / "blare.json", R"({ "gain": 16,
    "instruments": { "a": { "wave": "square", "gain": 4 } }, "tracks": [ { "instrument": "a", "notes": "C4" } ] })");
  assets.WriteScene("Blaring", R"({"objects": [{"name": "Speaker", "components": [
    {"type": "AudioSource", "clip": "blare", "playOnAwake": true}]}]})");
  std::string error = StartFails(Line("Blaring"));
  EXPECT_NE(error.find((assets.path() / "audio" / "blare.json").string() + ": gain: "), std::string::npos) << error;
  EXPECT_NE(error.find("would clip"), std::string::npos) << error;
}

TEST_F(AppStartTest, SeedIsTheOptionOrTakenFromTheClock) {
  std::string error;
  {
    App seeded(Line(), test::NoSources());
    ASSERT_TRUE(seeded.Start(&error)) << error;
    // Line() leaves the seed as the helper sets it, and this test counts on that being 7.
    EXPECT_EQ(seeded.engine().config().seed, 7u);
  }
  CommandLine cl = Line();
  // Without a value the app picks a seed itself. Config and Seed() must agree on it, or a run
  // could not be repeated from the seed it reports.
  cl.seed.reset();
  uint64_t firstSeed = 0;
  {
    App first(cl, test::NoSources());
    ASSERT_TRUE(first.Start(&error)) << error;
    EXPECT_EQ(first.engine().config().seed, first.Seed());
    firstSeed = first.Seed();
  }
  App second(cl, test::NoSources());
  ASSERT_TRUE(second.Start(&error)) << error;
  // The first app has ended by now, so its seed was kept in a variable to compare with the second
  // run.
  EXPECT_NE(firstSeed, second.Seed());
}

TEST_F(AppStartTest, FramesWithoutAScreenshotRunThatManyAndExitZero) {
  CommandLine cl = Line();
  // With driving off and a frame count set, RunLoop ends by itself. Twelve frames must move the
  // clock by exactly 12 * kFrameTicks, however long they really took.
  cl.drive = false;
  cl.frames = 12;
  App app(cl, test::NoSources());
  std::string error;
  ASSERT_TRUE(app.Start(&error)) << error;
  EXPECT_EQ(app.RunLoop(), 0);
  EXPECT_EQ(app.engine().time.FrameCount(), 12u);
  EXPECT_EQ(app.engine().time.RealNow(), 12 * HeadlessBackend::kFrameTicks);
}

// The game's own assets start and answer through the driver.
TEST(RealGameTest, StartsHeadlessAndOffersControls) {
  test::TempDir data;
  // No assets folder named: the program finds the game's own from the source tree.
  CommandLine cl = test::HeadlessLine(std::filesystem::path(), data.path());
  cl.seed = 1;
  PathSources from;
  from.sourceAssets = SNACK_SOURCE_ASSETS;
  App app(cl, from);
  std::string error;
  ASSERT_TRUE(app.Start(&error)) << error;
  Json state = app.driver().Execute("state");
  ASSERT_TRUE(IsOk(state)) << state.Dump();
  // Checked before front(), which is undefined on an empty list.
  ASSERT_FALSE(app.engine().BuildScenes().empty());
  EXPECT_EQ(state.Find("scene")->AsString(), app.engine().BuildScenes().front());
  // The scene gets one second of game time before its controls are listed.
  ASSERT_TRUE(IsOk(app.driver().Execute("advance 1")));
  Json controls = app.driver().Execute("controls");
  ASSERT_TRUE(IsOk(controls));
  ASSERT_FALSE(controls.Find("controls")->AsArray().empty()) << "the first screen offers something to press";
  for (const Json& c : controls.Find("controls")->AsArray()) {
    // The path is quoted because object names may hold spaces, and an unquoted space would split
    // it into two arguments.
    Json got = app.driver().Execute("get \"" + c.Find("path")->AsString() + "\"");
    EXPECT_TRUE(IsOk(got)) << got.Dump();
  }
  EXPECT_TRUE(IsOk(app.driver().Execute("quit")));
}

}  // namespace
}  // namespace snack
