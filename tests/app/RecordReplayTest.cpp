#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/App.h"
#include "app/Recording.h"
#include "app/StateDigest.h"
#include "backends/headless/HeadlessBackend.h"
#include "engine/PrefStore.h"
#include "game/ads/AdsManagerWrapper.h"
#include "support/DriverAnswers.h"
#include "support/TestEngine.h"

namespace snack {
namespace {

// A desktop's frames: each covers a slightly different real time.
class UnevenFrames : public HeadlessBackend {
 public:
  Ticks NextFrameDelta() override { return kTicksPerSecond / 60 + (++n_ % 7) * kTicksPerSecond / 1000; }

 private:
  int n_ = 0;
};

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

// The program started headless and quiet on its own data folder, with the
// options `adjust` sets.
class Program {
 public:
  template <class Adjust>
  Program(const std::filesystem::path& data, Adjust adjust, std::unique_ptr<Backend> backend = nullptr) {
    cl_.headless = true;
    cl_.quiet = true;
    cl_.assetsDir = SNACK_SOURCE_ASSETS;
    cl_.dataDir = data;
    adjust(cl_);
    app_ = std::make_unique<App>(cl_, PathSources{}, std::move(backend));
    started_ = app_->Start(&error_);
  }
  bool Started() const { return started_; }
  const std::string& Error() const { return error_; }
  App& app() { return *app_; }
  // The digest after each of `frames` frames.
  std::vector<uint64_t> Step(int frames) {
    std::vector<uint64_t> digests;
    for (int i = 0; i < frames; ++i) {
      app_->StepFrame();
      digests.push_back(StateDigest(app_->engine()));
    }
    return digests;
  }

 private:
  CommandLine cl_;
  std::unique_ptr<App> app_;
  bool started_ = false;
  std::string error_;
};

class RecordReplayTest : public testing::Test {
 protected:
  test::TempDir dir_;
  std::filesystem::path File(const char* name) { return dir_.path() / name; }
  std::filesystem::path Data(const char* name) {
    std::filesystem::create_directories(dir_.path() / name);
    return dir_.path() / name;
  }

  // Records `frames` frames of the autoplayer from the start-up screen on
  // a fresh store; the digests after each frame.
  std::vector<uint64_t> RecordAutoplay(const std::filesystem::path& file, int frames) {
    Program run(Data("recorded"), [&](CommandLine& cl) {
      cl.autoplay = true;
      cl.seed = 11;
      cl.record = file;
    });
    EXPECT_TRUE(run.Started()) << run.Error();
    std::vector<uint64_t> digests = run.Step(frames);
    EXPECT_TRUE(run.app().Shutdown());
    return digests;
  }

  // Replays `file` frame by frame; the digests after each frame.
  std::vector<uint64_t> Replay(const std::filesystem::path& file, size_t frames) {
    Program replay(Data("replayed"), [&](CommandLine& cl) { cl.replay = file; });
    EXPECT_TRUE(replay.Started()) << replay.Error();
    return replay.Step(static_cast<int>(frames));
  }

  // The whole replay as the program runs it: its exit status and what it printed.
  std::pair<int, std::string> RunReplay(const std::filesystem::path& file) {
    Program replay(Data("replayed"), [&](CommandLine& cl) { cl.replay = file; });
    EXPECT_TRUE(replay.Started()) << replay.Error();
    testing::internal::CaptureStdout();
    int status = replay.app().RunLoop();
    return {status, testing::internal::GetCapturedStdout()};
  }
};

TEST_F(RecordReplayTest, AnAutoplayedStretchReplaysToTheSameDigestAfterEveryFrame) {
  // The terms, two adverts, the menu, the level selection and the first
  // shift with its market visit.
  std::vector<uint64_t> recorded = RecordAutoplay(File("run.rec"), 3000);
  Recording rec;
  std::string error;
  ASSERT_TRUE(Recording::Read(File("run.rec"), GameVersion(), &rec, &error)) << error;
  EXPECT_EQ(rec.frames, 3000u);
  EXPECT_EQ(rec.seed, 11u);
  EXPECT_EQ(rec.scene, "Startup");
  EXPECT_EQ(rec.finalDigest, recorded.back());
  size_t events = 0;
  for (const auto& [frame, f] : rec.marked) {
    events += f.events.size();
    if (f.digest) {
      EXPECT_EQ(*f.digest, recorded[frame - 1]) << "frame " << frame;
    }
  }
  EXPECT_GT(events, 20u);

  EXPECT_EQ(Replay(File("run.rec"), recorded.size()), recorded);
  auto [status, printed] = RunReplay(File("run.rec"));
  EXPECT_EQ(status, 0);
  EXPECT_NE(printed.find("3000 frames, final digest " + DigestText(recorded.back()) + ", as recorded"),
            std::string::npos)
      << printed;
}

// Random taps, keys and gamepad buttons through the driver, on frames of
// uneven length as on a desktop: the replay, on even headless frames,
// reproduces the recorded frame times too, and the driver's digest is the
// state digest (which holds where the keyboard focus is).
TEST_F(RecordReplayTest, ARandomTapSessionOnUnevenFramesReplaysToTheSameDigests) {
  // The back key comes as "key back"; Escape and B are the same to the game.
  const char* keys[] = {"key tab", "key shift+tab", "key left",  "key right",      "key up",
                        "key down", "key enter",    "key space", "key m",          "pad a",
                        "pad start", "pad dpad_left", "pad dpad_right", "pad dpad_up", "pad dpad_down"};
  bool focused = false;
  std::map<uint64_t, std::string> seen;  // frame -> the driver's digest
  {
    Program run(
        Data("recorded"),
        [&](CommandLine& cl) {
          cl.drive = true;
          cl.seed = 4;
          cl.scene = "Game";
          cl.record = File("taps.rec");
        },
        std::make_unique<UnevenFrames>());
    ASSERT_TRUE(run.Started()) << run.Error();
    std::mt19937 random(2026);
    for (int step = 0; step < 700; ++step) {
      const int pick = static_cast<int>(random() % 12);
      std::string command = pick < 5   ? "click " + std::to_string(random() % 1280) + " " + std::to_string(random() % 720)
                            : pick < 6 ? "key back"
                            : pick < 9 ? keys[random() % std::size(keys)]
                                       : "frames " + std::to_string(1 + random() % 4);
      Json answer = run.app().driver().Execute(command);
      ASSERT_TRUE(test::IsOk(answer)) << command << " -> " << answer.Dump();
      Json digest = run.app().driver().Execute("digest");
      ASSERT_EQ(digest.Find("digest")->AsString(), DigestText(StateDigest(run.app().engine())));
      seen[static_cast<uint64_t>(digest.Find("frame")->AsNumber())] = digest.Find("digest")->AsString();
      const Json state = run.app().driver().Execute("state");
      if (const Json* focus = state.Find("focus"); focus && focus->IsString()) focused = true;
      if (run.app().engine().QuitRequested()) break;
    }
    ASSERT_TRUE(run.app().Shutdown());
  }
  ASSERT_GT(seen.size(), 200u);
  EXPECT_TRUE(focused) << "the keys moved a focus on screen";
  const std::string text = ReadFile(File("taps.rec"));
  EXPECT_NE(text.find(" key shift+tab\n"), std::string::npos) << "keys are recorded by name";
  EXPECT_NE(text.find(" pad dpad_up\n"), std::string::npos) << "so are gamepad buttons";
  std::vector<uint64_t> replayed = Replay(File("taps.rec"), seen.rbegin()->first);
  for (const auto& [frame, digest] : seen) ASSERT_EQ(DigestText(replayed[frame - 1]), digest) << "frame " << frame;
  EXPECT_EQ(RunReplay(File("taps.rec")).first, 0);
}

TEST_F(RecordReplayTest, OneChangedInputChangesTheDigestFromThatFrameOn) {
  std::vector<uint64_t> recorded = RecordAutoplay(File("run.rec"), 900);
  Recording rec;
  std::string error;
  ASSERT_TRUE(Recording::Read(File("run.rec"), GameVersion(), &rec, &error)) << error;
  // The first release is the terms panel's "No": moved off the button, it
  // answers nothing.
  uint64_t changed = 0;
  for (auto& [frame, f] : rec.marked)
    for (InputEvent& e : f.events)
      if (!changed && e.type == InputEventType::PointerUp) {
        e.screen = Vec2(5, 5);
        changed = frame;
      }
  ASSERT_GT(changed, 0u);
  RecordingWriter writer;
  ASSERT_TRUE(writer.Open(File("changed.rec"), rec, &error)) << error;
  for (const auto& [frame, f] : rec.marked) {
    if (f.delta) writer.Delta(frame, *f.delta);
    for (const InputEvent& e : f.events) writer.Event(frame, e);
    if (f.digest) writer.Digest(frame, *f.digest);
  }
  ASSERT_TRUE(writer.Finish(rec.frames, rec.finalDigest));

  std::vector<uint64_t> replayed = Replay(File("changed.rec"), recorded.size());
  for (uint64_t frame = 1; frame <= recorded.size(); ++frame) {
    if (frame < changed) EXPECT_EQ(replayed[frame - 1], recorded[frame - 1]) << "frame " << frame;
    else EXPECT_NE(replayed[frame - 1], recorded[frame - 1]) << "frame " << frame;
  }
  auto [status, printed] = RunReplay(File("changed.rec"));
  EXPECT_EQ(status, 3);
  EXPECT_NE(printed.find("the game came out differently: the digest first differs after frame 30 (no earlier digest "
                         "agreed); final digest "),
            std::string::npos)
      << printed;
}

// Whether a return to the game asks for an app-open advert depends on the
// game's real time since the last one that did, which the recording carries;
// so a replay comes out alike even when the machine stands still in the
// middle of it. Here the spacing is 3 s instead of 30, so that a real pause
// of 3.5 s, between two returns 2.5 s apart in the game, fits in a test.
TEST_F(RecordReplayTest, ReturnsToTheGameReplayAlikeWhenTheMachinePausesInTheMiddle) {
  constexpr uint64_t kFirstReturn = 2400, kSecondReturn = 2550, kFrames = 2700;
  auto shortSpacing = [](App& app) { AdsManagerWrapper::Statics(app.engine()).appOpenSpacing = 3 * kTicksPerSecond; };
  auto comeBack = [](App& app) {
    app.engine().ApplicationPause(true);
    app.engine().ApplicationPause(false);
  };
  std::vector<uint64_t> recorded;
  {
    Program run(Data("recorded"), [&](CommandLine& cl) {
      cl.autoplay = true;  // it answers the terms and closes each advert
      cl.seed = 5;
      cl.record = File("returns.rec");
    });
    ASSERT_TRUE(run.Started()) << run.Error();
    shortSpacing(run.app());
    AdsManagerWrapper* ads = nullptr;
    int appOpens[2] = {0, 0};
    for (uint64_t frame = 1; frame <= kFrames; ++frame) {
      if (frame == kFirstReturn + 1 || frame == kSecondReturn + 1) {
        ads = AdsManagerWrapper::Instance(run.app().engine());
        ASSERT_NE(ads, nullptr);
        ads->ClearRequests();
        comeBack(run.app());
        for (const std::string& r : ads->Requests()) appOpens[frame > kSecondReturn] += r == "ShowAppOpen";
      }
      std::vector<uint64_t> one = run.Step(1);
      recorded.push_back(one.front());
    }
    EXPECT_EQ(appOpens[0], 1) << "the first return after launch asks";
    EXPECT_EQ(appOpens[1], 0) << "2.5 s of the game later, the second does not";
    ASSERT_TRUE(run.app().Shutdown());
  }
  for (bool pause : {false, true}) {
    SCOPED_TRACE(pause ? "the machine stands still for 3.5 s between the returns" : "replayed at once");
    Program replay(Data(pause ? "paused" : "straight"), [&](CommandLine& cl) { cl.replay = File("returns.rec"); });
    ASSERT_TRUE(replay.Started()) << replay.Error();
    shortSpacing(replay.app());
    std::vector<uint64_t> replayed = replay.Step(static_cast<int>(kFirstReturn + 50));
    if (pause) std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    std::vector<uint64_t> rest = replay.Step(static_cast<int>(kFrames - kFirstReturn - 50));
    replayed.insert(replayed.end(), rest.begin(), rest.end());
    ASSERT_EQ(replayed.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(replayed[i], recorded[i]) << "after frame " << i + 1;
  }
}

struct Spoiled {
  const char* what;
  std::string (*spoil)(const std::string& text);
  const char* reason;
};

TEST_F(RecordReplayTest, ARecordingOfAnotherVersionDamagedOrCutShortIsRefusedNamingTheFileAndTheFault) {
  RecordAutoplay(File("run.rec"), 120);
  const std::string good = ReadFile(File("run.rec"));
  const Spoiled cases[] = {
      {"another version",
       [](const std::string& t) { return std::string(t).replace(t.find("version "), 11, "version 9.9"); },
       "it was made by snackshift 9.9, and this is "},
      {"a changed byte", [](const std::string& t) { return std::string(t).replace(t.find("e 1 down"), 3, "e 1 "); },
       "it is damaged: its checksum does not match its contents"},
      {"cut short", [](const std::string& t) { return t.substr(0, t.size() / 2); }, "it is cut short"},
      {"text after the end", [](const std::string& t) { return t + "e 5 back\n"; },
       "it is damaged: something follows its end line"},
      {"not a recording", [](const std::string&) { return std::string("snackshift-prefs 1\nend 0 0\n"); },
       "it is not a snackshift recording"},
  };
  for (const Spoiled& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(File("spoiled.rec"), c.spoil(good));
    Program replay(Data("replayed"), [&](CommandLine& cl) { cl.replay = File("spoiled.rec"); });
    EXPECT_FALSE(replay.Started());
    EXPECT_NE(replay.Error().find("cannot replay " + File("spoiled.rec").string() + ": " + c.reason), std::string::npos)
        << replay.Error();
  }
  Program missing(Data("replayed"), [&](CommandLine& cl) { cl.replay = File("missing.rec"); });
  EXPECT_FALSE(missing.Started());
  EXPECT_NE(missing.Error().find("missing.rec: it cannot be opened"), std::string::npos) << missing.Error();
}

// Keys and gamepad buttons are read back as they were written; a record
// of a key the game does not know is refused with its line.
TEST_F(RecordReplayTest, KeyAndPadRecordsReadBackAndAnUnknownKeyIsRefused) {
  Recording header;
  header.version = GameVersion();
  header.scene = "Game";
  header.backend = "window";
  RecordingWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Open(File("keys.rec"), header, &error)) << error;
  writer.Delta(1, kTicksPerSecond / 60);
  writer.Event(1, InputEvent::Pressed(Key::ShiftTab));
  writer.Event(2, InputEvent::Pressed(Key::F11));
  writer.Event(2, InputEvent::Pressed(PadButton::DpadRight));
  ASSERT_TRUE(writer.Finish(3, 0x1234));
  Recording rec;
  ASSERT_TRUE(Recording::Read(File("keys.rec"), GameVersion(), &rec, &error)) << error;
  ASSERT_EQ(rec.marked[1].events.size(), 1u);
  EXPECT_EQ(rec.marked[1].events[0].type, InputEventType::Key);
  EXPECT_EQ(rec.marked[1].events[0].key, Key::ShiftTab);
  ASSERT_EQ(rec.marked[2].events.size(), 2u);
  EXPECT_EQ(rec.marked[2].events[0].key, Key::F11);
  EXPECT_EQ(rec.marked[2].events[1].type, InputEventType::Pad);
  EXPECT_EQ(rec.marked[2].events[1].pad, PadButton::DpadRight);

  // The same file with a key of another keyboard, and a checksum that fits.
  std::string text = ReadFile(File("keys.rec"));
  text.replace(text.find("key f11"), 7, "key f12");
  const size_t end = text.rfind("end ");
  uint64_t sum = 1469598103934665603ull;
  for (unsigned char c : text.substr(0, end)) sum = (sum ^ c) * 1099511628211ull;
  char tail[64];
  std::snprintf(tail, sizeof tail, "end 3 %016llx %016llx\n", 0x1234ull, static_cast<unsigned long long>(sum));
  WriteFile(File("keys.rec"), text.substr(0, end) + tail);
  EXPECT_FALSE(Recording::Read(File("keys.rec"), GameVersion(), &rec, &error));
  EXPECT_NE(error.find("\"e FRAME key tab|shift+tab|left|"), std::string::npos) << error;
  EXPECT_NE(error.find("damaged at line"), std::string::npos) << error;
}

TEST_F(RecordReplayTest, AReplayLeavesThePlayersFolderAloneUnlessToldToSave) {
  RecordAutoplay(File("run.rec"), 1200);
  const std::filesystem::path data = Data("player");
  const std::string before = PrefStore::Format({{"TotalCoins", 999}});
  WriteFile(data / "prefs.txt", before);
  {
    Program replay(data, [&](CommandLine& cl) { cl.replay = File("run.rec"); });
    ASSERT_TRUE(replay.Started()) << replay.Error();
    testing::internal::CaptureStdout();
    EXPECT_EQ(replay.app().RunLoop(), 0);
    testing::internal::GetCapturedStdout();
  }
  EXPECT_EQ(ReadFile(data / "prefs.txt"), before);
  EXPECT_FALSE(std::filesystem::exists(data / "log.txt"));

  PrefStore::Entries replayedStore;
  {
    Program replay(data, [&](CommandLine& cl) {
      cl.replay = File("run.rec");
      cl.replaySave = true;
    });
    ASSERT_TRUE(replay.Started()) << replay.Error();
    testing::internal::CaptureStdout();
    EXPECT_EQ(replay.app().RunLoop(), 0);
    testing::internal::GetCapturedStdout();
    replayedStore = replay.app().engine().prefs.All();
  }
  EXPECT_EQ(ReadFile(data / "prefs.txt"), PrefStore::Format(replayedStore));
  EXPECT_EQ(ReadFile(data / "prefs.txt.before-replay"), before);
  EXPECT_NE(ReadFile(data / "prefs.txt").find("TermsShown"), std::string::npos);
}

TEST_F(RecordReplayTest, AnErrorThatStopsTheGameNamesTheRecordingInTheLogAndLeavesItReplayable) {
  const std::filesystem::path data = Data("recorded");
  Program run(data, [&](CommandLine& cl) {
    cl.seed = 2;
    cl.frames = 600;
    cl.record = File("crash.rec");
  });
  ASSERT_TRUE(run.Started()) << run.Error();
  run.Step(30);
  run.app().engine().LoadScene("NoSuchScene");
  EXPECT_EQ(run.app().RunLoop(), 1);
  const std::string log = ReadFile(data / "log.txt");
  EXPECT_NE(log.find("this run was recorded to " + File("crash.rec").string() +
                     "; replay it with: snackshift --replay " + File("crash.rec").string()),
            std::string::npos)
      << log;
  Recording rec;
  std::string error;
  EXPECT_TRUE(Recording::Read(File("crash.rec"), GameVersion(), &rec, &error)) << error;
  EXPECT_EQ(rec.frames, 31u);
}

}  // namespace
}  // namespace snack
