#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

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
  // Adds 1 to 6 milliseconds and then 0, over and over: the first frame lasts 1/60 s plus 1 ms,
  // the seventh exactly 1/60 s.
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

// A recording's header and every frame's records, read as a replay reads them.
std::map<uint64_t, Recording::Frame> ReadFrames(const std::filesystem::path& file, Recording* header) {
  std::map<uint64_t, Recording::Frame> frames;
  RecordingReader reader;
  std::string error;
  EXPECT_TRUE(reader.Open(file, GameVersion(), header, &error)) << error;
  uint64_t frame = 0;
  Recording::Frame records;
  while (reader.Next(&frame, &records)) frames[frame] = std::move(records);
  EXPECT_TRUE(reader.Finish(&error)) << error;
  return frames;
}

// The program started headless and quiet on its own data folder, with the
// options `adjust` sets.
class Program {
 public:
  // The defaults are set before `adjust` runs, so a test can override them. A failed start is kept
  // in error_ and does not stop construction, which lets the tests of refused recordings build a
  // Program and then ask why it did not start.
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
      // Frames count from 1 and this list from 0, so the digest after frame n sits at index n - 1.
      // The comparisons below rely on that shift.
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
  // The same name gives the same folder within one test, together with whatever earlier runs left
  // in it.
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
    // The callers read the file as soon as this returns, so the run is shut down here and its
    // success checked.
    EXPECT_TRUE(run.app().Shutdown());
    return digests;
  }

  // Replays `file` frame by frame; the digests after each frame.
  std::vector<uint64_t> Replay(const std::filesystem::path& file, size_t frames) {
    // Only the file is passed on. Seed, scene and input are not repeated, so the replay has to
    // take them from the recording.
    Program replay(Data("replayed"), [&](CommandLine& cl) { cl.replay = file; });
    EXPECT_TRUE(replay.Started()) << replay.Error();
    return replay.Step(static_cast<int>(frames));
  }

  // The whole replay of `file` as the program runs it on the data folder
  // `data` (saving the store with `save`); the store it ended with.
  PrefStore::Entries ReplayOn(const std::filesystem::path& data, const std::filesystem::path& file, bool save) {
    Program replay(data, [&](CommandLine& cl) {
      cl.replay = file;
      cl.replaySave = save;
    });
    EXPECT_TRUE(replay.Started()) << replay.Error();
    if (!replay.Started()) return {};
    testing::internal::CaptureStdout();
    EXPECT_EQ(replay.app().RunLoop(), 0);
    testing::internal::GetCapturedStdout();
    return replay.app().engine().prefs.All();
  }

  // The whole replay as the program runs it: its exit status and what it printed.
  std::pair<int, std::string> RunReplay(const std::filesystem::path& file) {
    Program replay(Data("replayed"), [&](CommandLine& cl) { cl.replay = file; });
    EXPECT_TRUE(replay.Started()) << replay.Error();
    // RunLoop prints its verdict on standard output. The capture has to be closed before another
    // one starts, because GoogleTest allows one at a time.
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
  for (const auto& [frame, f] : ReadFrames(File("run.rec"), &rec)) {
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
  const char* keys[] = {"key tab",   "key shift+tab", "key left",       "key right",   "key up",
                        "key down",  "key enter",     "key space",      "key m",       "pad a",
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
      std::string command = pick < 5 ? "click " + std::to_string(random() % 1280) + " " + std::to_string(random() % 720)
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
  std::map<uint64_t, Recording::Frame> frames = ReadFrames(File("run.rec"), &rec);
  for (auto& [frame, f] : frames)
    for (InputEvent& e : f.events)
      if (!changed && e.type == InputEventType::PointerUp) {
        e.screen = Vec2(5, 5);
        changed = frame;
      }
  ASSERT_GT(changed, 0u);
  RecordingWriter writer;
  ASSERT_TRUE(writer.Open(File("changed.rec"), rec, &error)) << error;
  for (const auto& [frame, f] : frames) {
    if (f.delta) writer.Delta(frame, *f.delta);
    for (const InputEvent& e : f.events) writer.Event(frame, e);
    if (f.digest) writer.Digest(frame, *f.digest);
  }
  ASSERT_TRUE(writer.Finish(rec.frames, rec.finalDigest));

  std::vector<uint64_t> replayed = Replay(File("changed.rec"), recorded.size());
  for (uint64_t frame = 1; frame <= recorded.size(); ++frame) {
    if (frame < changed)
      EXPECT_EQ(replayed[frame - 1], recorded[frame - 1]) << "frame " << frame;
    else
      EXPECT_NE(replayed[frame - 1], recorded[frame - 1]) << "frame " << frame;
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

// One way to ruin a good recording: `what` labels the failure output, `spoil` turns the good text
// into the bad one, and `reason` is the text expected right after the file name. `spoil` is a
// plain function pointer, so the lambdas cannot capture anything.
struct Spoiled {
  const char* what;
  std::string (*spoil)(const std::string& text);
  const char* reason;
};

TEST_F(RecordReplayTest, ARecordingOfAnotherVersionDamagedOrCutShortIsRefusedNamingTheFileAndTheFault) {
  RecordAutoplay(File("run.rec"), 120);
  const std::string good = ReadFile(File("run.rec"));
  // The version case swaps 11 characters, 8 for "version " and 3 for the number, so it suits a
  // game version of three characters. The changed byte case slips one extra space in after "e 1".
  // Both need their search text to be present, because replace throws when find comes back
  // empty-handed.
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
  std::map<uint64_t, Recording::Frame> frames = ReadFrames(File("keys.rec"), &rec);
  ASSERT_EQ(frames[1].events.size(), 1u);
  EXPECT_EQ(frames[1].events[0].type, InputEventType::Key);
  EXPECT_EQ(frames[1].events[0].key, Key::ShiftTab);
  ASSERT_EQ(frames[2].events.size(), 2u);
  EXPECT_EQ(frames[2].events[0].key, Key::F11);
  EXPECT_EQ(frames[2].events[1].type, InputEventType::Pad);
  EXPECT_EQ(frames[2].events[1].pad, PadButton::DpadRight);

  // The same file with a key of another keyboard, and a checksum that fits.
  std::string text = ReadFile(File("keys.rec"));
  text.replace(text.find("key f11"), 7, "key f12");
  const size_t end = text.rfind("end ");
  uint64_t sum = 14695981039346656037ull;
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
  ReplayOn(data, File("run.rec"), false);
  EXPECT_EQ(ReadFile(data / "prefs.txt"), before);
  EXPECT_FALSE(std::filesystem::exists(data / "log.txt"));

  const PrefStore::Entries replayedStore = ReplayOn(data, File("run.rec"), true);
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
  // The scene does not exist, so the next frame, run by RunLoop, fails and the loop returns 1 long
  // before the limit of 600 frames.
  run.app().engine().LoadScene("NoSuchScene");
  EXPECT_EQ(run.app().RunLoop(), 1);
  const std::string log = ReadFile(data / "log.txt");
  EXPECT_NE(log.find("this run was recorded to " + File("crash.rec").string() +
                     "; replay it with: snackshift --replay " + File("crash.rec").string()),
            std::string::npos)
      << log;
  // The App is still alive and was not shut down by the test, so the error path itself has to
  // complete the file. It holds 31 frames: the 30 stepped above and the one that failed.
  Recording rec;
  std::string error;
  EXPECT_TRUE(Recording::Read(File("crash.rec"), GameVersion(), &rec, &error)) << error;
  EXPECT_EQ(rec.frames, 31u);
}

// The text of `recording` in another format, summed as that format sums.
std::string InFormat(const std::string& recording, const char* magic, uint64_t basis) {
  std::string body = recording.substr(recording.find('\n') + 1);
  body = std::string(magic) + "\n" + body.substr(0, body.rfind("end "));
  const std::string endLine = recording.substr(recording.rfind("end "));
  uint64_t sum = basis;
  for (unsigned char c : body) {
    sum ^= c;
    sum *= 1099511628211ull;
  }
  std::istringstream words(endLine);
  std::string end, frames, digest;
  words >> end >> frames >> digest;
  return body + "end " + frames + " " + digest + " " + DigestText(sum) + "\n";
}

// The first builds summed a recording with FNV-1a's steps from a mistaken
// starting value; the sum is now FNV-1a's, under format 2, and recordings of
// format 1 still replay.
TEST_F(RecordReplayTest, ARecordingOfTheFirstFormatStillReplaysAndEachFormatKeepsItsOwnSum) {
  RecordAutoplay(File("run.rec"), 300);
  const std::string written = ReadFile(File("run.rec"));
  ASSERT_EQ(written.substr(0, written.find('\n')), "snackshift-recording 2");
  EXPECT_EQ(InFormat(written, "snackshift-recording 2", 14695981039346656037ull), written)
      << "format 2 sums with FNV-1a, from its own starting value";
  const uint64_t firstBasis = 1469598103934665603ull;
  const struct {
    const char* what;
    std::string text;
    bool replays;
  } cases[] = {
      {"format 1, summed as format 1 was", InFormat(written, "snackshift-recording 1", firstBasis), true},
      {"format 1, summed with FNV-1a", InFormat(written, "snackshift-recording 1", 14695981039346656037ull), false},
      {"format 2, summed as format 1 was", InFormat(written, "snackshift-recording 2", firstBasis), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(File("format.rec"), c.text);
    Program replay(Data("replayed"), [&](CommandLine& cl) { cl.replay = File("format.rec"); });
    ASSERT_EQ(replay.Started(), c.replays) << replay.Error();
    if (!c.replays) {
      EXPECT_NE(replay.Error().find("its checksum does not match"), std::string::npos) << replay.Error();
      continue;
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(replay.app().RunLoop(), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("300 frames, final digest"), std::string::npos);
  }
}

// A recording is looked at before it is read, and never held whole: a file
// past the limit is refused by its size alone (a sparse file of 3 GiB takes
// no disk and would take gigabytes of memory to read).
TEST_F(RecordReplayTest, AHugeRecordingIsRefusedByItsSizeBeforeAnythingIsRead) {
  RecordAutoplay(File("run.rec"), 30);
  const std::filesystem::path huge = File("huge.rec");
  WriteFile(huge, ReadFile(File("run.rec")));
  std::filesystem::resize_file(huge, uint64_t{3} << 30);
  Program replay(Data("replayed"), [&](CommandLine& cl) { cl.replay = huge; });
  EXPECT_FALSE(replay.Started());
  EXPECT_NE(replay.Error().find("cannot replay " + huge.string() +
                                ": it is 3072 MiB, more than the 256 MiB a recording may be; it is not read"),
            std::string::npos)
      << replay.Error();
}

TEST_F(RecordReplayTest, ReplaysThatSaveKeepEveryEarlierStoreUnderANewName) {
  RecordAutoplay(File("run.rec"), 600);
  const std::filesystem::path data = Data("player");
  const std::string original = PrefStore::Format({{"TotalCoins", 999}});
  WriteFile(data / "prefs.txt", original);
  std::vector<std::string> stores = {original};
  for (int round = 0; round < 3; ++round) {
    ReplayOn(data, File("run.rec"), true);
    stores.push_back(ReadFile(data / "prefs.txt"));
  }
  EXPECT_EQ(ReadFile(data / "prefs.txt.before-replay"), original) << "the player's own store is never overwritten";
  EXPECT_EQ(ReadFile(data / "prefs.txt.before-replay-2"), stores[1]);
  EXPECT_EQ(ReadFile(data / "prefs.txt.before-replay-3"), stores[2]);
  EXPECT_FALSE(std::filesystem::exists(data / "prefs.txt.before-replay-4"));
}

// A replay killed before it could remove its folder leaves it in the
// temporary folder; the next replay removes it, and only folders that are
// provably a replay's whose process has ended.
TEST_F(RecordReplayTest, TheNextReplayRemovesTheFoldersOfKilledReplaysOnly) {
  RecordAutoplay(File("run.rec"), 30);
  const std::filesystem::path temp = Data("tmp");
  const char* oldTemp = std::getenv("TMPDIR");
  const std::string savedTemp = oldTemp ? oldTemp : "";
  ::setenv("TMPDIR", temp.c_str(), 1);

  pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::string dead = std::to_string(gone);
  const std::string alive = std::to_string(::getpid());
  auto folder = [&](const std::string& name, std::initializer_list<const char*> files) {
    std::filesystem::create_directories(temp / name);
    for (const char* f : files) WriteFile(temp / name / f, "x");
    return temp / name;
  };
  const std::filesystem::path killed = folder("snackshift-replay-" + dead + "-aB3xYz", {"prefs.txt", "log.txt"});
  WriteFile(temp / "elsewhere.txt", "the player's");
  std::filesystem::create_symlink(temp / "elsewhere.txt", killed / "link");
  const std::filesystem::path running = folder("snackshift-replay-" + alive + "-Qw12er", {"prefs.txt"});
  const std::filesystem::path nested = folder("snackshift-replay-" + dead + "-nested", {"prefs.txt"});
  std::filesystem::create_directories(nested / "inner");
  const std::filesystem::path unnamed = folder("snackshift-replay-kQ2pLm", {"prefs.txt"});
  const std::filesystem::path other = folder("snackshift-replayed-" + dead + "-aB3xYz", {});
  std::filesystem::create_symlink(running, temp / ("snackshift-replay-" + dead + "-linked"));

  EXPECT_EQ(RunReplay(File("run.rec")).first, 0);
  if (oldTemp)
    ::setenv("TMPDIR", savedTemp.c_str(), 1);
  else
    ::unsetenv("TMPDIR");

  EXPECT_FALSE(std::filesystem::exists(killed)) << "a replay's folder whose process has ended goes";
  EXPECT_EQ(ReadFile(temp / "elsewhere.txt"), "the player's") << "a link in it goes as a name only";
  for (const auto& kept : {running, nested, unnamed, other})
    EXPECT_TRUE(std::filesystem::exists(kept / "prefs.txt") || std::filesystem::is_directory(kept)) << kept;
  EXPECT_TRUE(std::filesystem::is_symlink(temp / ("snackshift-replay-" + dead + "-linked")));
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(temp))
    if (entry.path().filename().string().starts_with("snackshift-replay-" + alive + "-") && entry.path() != running)
      left.push_back(entry.path().string());
  EXPECT_TRUE(left.empty()) << "the replay removes its own folder: " << left.front();
}

// --record writes only a recording: never one of the game's own files, never
// over a file that is not a recording, never through a link.
TEST_F(RecordReplayTest, ARecordingReplacesOnlyAnEarlierRecording) {
  const std::filesystem::path data = Data("recorded");
  WriteFile(File("notes.txt"), "the player's notes");
  std::filesystem::create_symlink(File("notes.txt"), File("link.rec"));
  RecordAutoplay(File("earlier.rec"), 30);
  const struct {
    std::filesystem::path file;
    bool written;
    const char* refusal;
  } cases[] = {
      {data / "prefs.txt", false, "one of the game's own files in its data folder"},
      {data / "log.txt", false, "one of the game's own files in its data folder"},
      {data / "snackshift.lock", false, "one of the game's own files in its data folder"},
      {data / "analytics.jsonl", false, "one of the game's own files in its data folder"},
      {File("notes.txt"), false, "a file that is not a recording is there"},
      {File("link.rec"), false, "is a symbolic link"},
      {File("earlier.rec"), true, ""},
      {data / "run.rec", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    Program run(data, [&](CommandLine& cl) {
      cl.seed = 3;
      cl.record = c.file;
    });
    ASSERT_EQ(run.Started(), c.written) << run.Error();
    if (!c.written) {
      EXPECT_NE(run.Error().find("cannot write the recording " + c.file.string() + ": "), std::string::npos)
          << run.Error();
      EXPECT_NE(run.Error().find(c.refusal), std::string::npos) << run.Error();
      continue;
    }
    run.Step(10);
    ASSERT_TRUE(run.app().Shutdown());
    Recording rec;
    std::string error;
    EXPECT_TRUE(Recording::Read(c.file, GameVersion(), &rec, &error)) << error;
    EXPECT_EQ(rec.seed, 3u);
  }
  EXPECT_EQ(ReadFile(File("notes.txt")), "the player's notes");
  EXPECT_TRUE(std::filesystem::is_symlink(File("link.rec")));
  std::string problem;
  EXPECT_TRUE(PrefStore::Parse(ReadFile(data / "prefs.txt"), problem)) << "the store is still a store: " << problem;
}

}  // namespace
}  // namespace snack
