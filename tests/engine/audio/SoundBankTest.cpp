#include "engine/audio/SoundBank.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include "AudioTestUtil.h"

namespace snack {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace audiotest;

// One note of a tenth of a beat, so loading it renders very little.
const char* kTone =
    R"({ "instruments": { "a": { "wave": "sine", "gain": 0.5 } }, "tracks": [ { "instrument": "a", "notes": "A4:0.1" } ] })";

class SoundBankFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the test and the process, so test runs side by side do not share it.
    folder_ = std::filesystem::temp_directory_path() /
              ("snack_soundbank_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void Write(const std::string& file, const std::string& text) { std::ofstream(folder_ / file) << text; }

  std::filesystem::path folder_;
};

TEST_F(SoundBankFolderTest, EachRecipeBecomesAClipNamedAfterItsFile) {
  Write("beep.json", kTone);
  Write("boop.json", kTone);
  // Files that are not recipes are passed over without failing the load.
  Write("README.md", "not a recipe");
  SoundBank bank;
  std::string error;
  ASSERT_TRUE(bank.Load(folder_, &error)) << error;
  // ElementsAre also checks the order, so names have to come back sorted.
  EXPECT_THAT(bank.Names(), ElementsAre("beep", "boop"));
  ASSERT_NE(bank.Find("beep"), nullptr);
  EXPECT_EQ(bank.Find("beep")->name, "beep");
  EXPECT_GT(bank.Find("beep")->Frames(), 0);
  EXPECT_EQ(bank.Find("README"), nullptr);
  // The start of a name is not enough for a match.
  EXPECT_EQ(bank.Find("bee"), nullptr);
}

TEST_F(SoundBankFolderTest, ADiskCacheServesTheSameSamplesAndFollowsTheRecipe) {
  Write("beep.json", kTone);
  // The cache lies inside the recipe folder, so Load must also not take it for a recipe.
  const std::filesystem::path cache = folder_ / "cache";
  auto cachedFiles = [&] {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With an error code, a cache folder that does not exist gives an empty list where the plain
    // form would throw.
    for (const auto& e : std::filesystem::directory_iterator(cache, ec)) files.push_back(e.path());
    return files;
  };
  SoundBank rendered, cached;
  std::string error;
  // The third argument is the number of threads, the fourth the cache folder.
  ASSERT_TRUE(rendered.Load(folder_, &error, 1, cache)) << error;
  ASSERT_EQ(cachedFiles().size(), 1u);
  // This bank starts with the entry of the first one in place and has to end up with the same
  // samples and loop flag.
  ASSERT_TRUE(cached.Load(folder_, &error, 1, cache)) << error;
  EXPECT_EQ(cached.Find("beep")->samples, rendered.Find("beep")->samples);
  EXPECT_EQ(cached.Find("beep")->loop, rendered.Find("beep")->loop);

  // A damaged entry is rendered again, never played.
  std::filesystem::path entry = cachedFiles().front();
  // Two bytes shorter, the entry is still there under its name but no longer complete, so finding
  // the file cannot be enough to accept it.
  std::filesystem::resize_file(entry, std::filesystem::file_size(entry) - 2);
  SoundBank repaired;
  ASSERT_TRUE(repaired.Load(folder_, &error, 1, cache)) << error;
  EXPECT_EQ(repaired.Find("beep")->samples, rendered.Find("beep")->samples);

  // An edited recipe misses the cache and gets an entry of its own.
  Write(
      "beep.json",
      R"({ "instruments": { "a": { "wave": "square", "gain": 0.5 } }, "tracks": [ { "instrument": "a", "notes": "A4:0.1" } ] })");
  SoundBank edited;
  ASSERT_TRUE(edited.Load(folder_, &error, 1, cache)) << error;
  EXPECT_NE(edited.Find("beep")->samples, rendered.Find("beep")->samples);
  // The entry of the old recipe stays beside the new one, and the repair above did not add a
  // third.
  EXPECT_EQ(cachedFiles().size(), 2u);
}

TEST_F(SoundBankFolderTest, ABankBegunInTheBackgroundHoldsTheSameSamplesAsOneLoadedWhole) {
  Write("beep.json", kTone);
  Write("hum.json",
        R"({ "loop": true, "length": 1, "instruments": { "a": { "wave": "triangle", "gain": 0.5 } },
             "tracks": [ { "instrument": "a", "notes": "C3:1" } ] })");
  SoundBank whole, begun;
  std::string error;
  ASSERT_TRUE(whole.Load(folder_, &error, 1)) << error;
  ASSERT_TRUE(begun.Begin(folder_, &error)) << error;
  EXPECT_EQ(begun.Names(), whole.Names());
  EXPECT_TRUE(begun.Loops("hum")) << "known from the recipe, before the clip is made";
  EXPECT_FALSE(begun.Loops("beep"));
  // Asked for at once, a clip is made on the spot if the background thread
  // has not got to it; either way it is the same samples.
  for (const std::string& name : whole.Names()) {
    const PcmClip* clip = begun.Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_TRUE(begun.Made(name));
    EXPECT_EQ(clip->samples, whole.Find(name)->samples) << name;
    EXPECT_EQ(clip->loop, whole.Find(name)->loop) << name;
    EXPECT_EQ(begun.Find(name), clip) << "made once, then kept";
  }
  EXPECT_TRUE(begun.Finish(&error)) << error;
  EXPECT_EQ(begun.Problem(), "");
  EXPECT_EQ(begun.Find("nope"), nullptr);
}

TEST_F(SoundBankFolderTest, ABegunBankFindsARecipeThatCannotBeRenderedWhenItsClipIsMade) {
  Write("good.json", kTone);
  Write("loud.json", R"({ "gain": 16, "instruments": { "a": { "wave": "square", "gain": 4 } },
                          "tracks": [ { "instrument": "a", "notes": "C4" } ] })");
  SoundBank bank;
  std::string error;
  ASSERT_TRUE(bank.Begin(folder_, &error)) << "it reads and checks; rendering comes later: " << error;
  EXPECT_EQ(bank.Find("loud"), nullptr);
  EXPECT_TRUE(bank.Made("loud"));
  EXPECT_THAT(bank.Problem(), HasSubstr((folder_ / "loud.json").string() + ": gain: "));
  EXPECT_THAT(bank.Problem(), HasSubstr("would clip"));
  EXPECT_NE(bank.Find("good"), nullptr) << "the other clips are made all the same";
  EXPECT_FALSE(bank.Finish(&error));
  EXPECT_THAT(error, HasSubstr("loud.json"));

  // A recipe that does not read is refused at once, as by Load.
  Write("oops.json", "{ \"tempo\": ");
  SoundBank refused;
  EXPECT_FALSE(refused.Begin(folder_, &error));
  EXPECT_THAT(error, HasSubstr((folder_ / "oops.json").string() + ":1:"));
}

TEST_F(SoundBankFolderTest, TheBackgroundFillsTheDiskCacheUntilTheGameIsAboutToEnd) {
  Write("beep.json", kTone);
  Write("boop.json", kTone);
  const std::filesystem::path cache = folder_ / "cache";
  auto entries = [&] {
    size_t n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(cache, ec)) n += e.path().extension() == ".pcm";
    return n;
  };
  std::string error;
  {
    SoundBank stopped;
    stopped.StopWriting();
    ASSERT_TRUE(stopped.Load(folder_, &error, 1, cache)) << error;
    EXPECT_EQ(entries(), 0u) << "nothing is written once the game is about to end";
  }
  std::vector<int16_t> made;
  {
    SoundBank begun;
    ASSERT_TRUE(begun.Begin(folder_, &error, cache)) << error;
    ASSERT_TRUE(begun.Finish(&error)) << error;
    made = begun.Find("boop")->samples;
  }
  // A bank goes once its thread has written what it made.
  EXPECT_EQ(entries(), 2u);
  SoundBank again;
  ASSERT_TRUE(again.Begin(folder_, &error, cache)) << error;
  EXPECT_EQ(again.Find("boop")->samples, made) << "read back from the cache";
}

TEST_F(SoundBankFolderTest, MusicOnDiskIsLentForEachPlayAndNotHeldBetweenPlays) {
  // Eleven seconds: a long clip.
  Write("tune.json", R"({ "loop": true, "length": 11, "instruments": { "a": { "wave": "sine", "gain": 0.5 } },
                          "tracks": [ { "instrument": "a", "notes": "C4:11" } ] })");
  Write("beep.json", kTone);
  const std::filesystem::path cache = folder_ / "cache";
  SoundBank whole;
  std::string error;
  ASSERT_TRUE(whole.Load(folder_, &error, 1)) << error;
  const PcmClip& expected = *whole.Find("tune");
  EXPECT_FALSE(whole.Lends("tune")) << "a bank loaded whole holds everything";

  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "rendered at its first play" : "on disk from the first start");
    SoundBank bank;
    ASSERT_TRUE(bank.Begin(folder_, &error, cache)) << error;
    EXPECT_TRUE(bank.Lends("tune"));
    EXPECT_FALSE(bank.Lends("beep")) << "effects are held";
    ASSERT_TRUE(bank.Seconds("tune"));
    EXPECT_DOUBLE_EQ(*bank.Seconds("tune"), expected.Seconds());
    std::weak_ptr<const PcmClip> played;
    {
      std::shared_ptr<const PcmClip> a = bank.Hold("tune");
      ASSERT_NE(a, nullptr);
      EXPECT_EQ(a->samples, expected.samples);
      EXPECT_EQ(bank.Hold("tune"), a) << "one copy while it plays";
      played = a;
    }
    EXPECT_TRUE(played.expired()) << "nothing holds it once its player lets go";
    std::shared_ptr<const PcmClip> again = bank.Hold("tune");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->samples, expected.samples) << "read back for the next play";
    // Find holds it for the bank's life, for whoever wants the samples kept.
    const PcmClip* found = bank.Find("tune");
    ASSERT_NE(found, nullptr);
    again.reset();
    EXPECT_EQ(bank.Hold("tune").get(), found);
  }

  SoundBank noCache;
  ASSERT_TRUE(noCache.Begin(folder_, &error)) << error;
  EXPECT_FALSE(noCache.Lends("tune")) << "with nowhere to read it back from, it is held";
  std::weak_ptr<const PcmClip> held = noCache.Hold("tune");
  EXPECT_FALSE(held.expired());
}

TEST_F(SoundBankFolderTest, BrokenRecipesNameTheFileThePlaceAndTheProblem) {
  struct Case {
    std::string text;
    std::string place;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {"{ \"tracks\": [ }", ":1:15: ", "expected"},
      {R"({ "instruments": { "a": { "wave": "sine" } }, "tracks": [ { "instrument": "b", "notes": "C4" } ] })",
       ": tracks[0].instrument: ", "no instrument named 'b'"},
      {R"({ "instruments": { "a": { "wave": "sine" } }, "tracks": [ { "instrument": "a", "notes": "C4 Y4" } ] })",
       ": tracks[0].notes, token 2 'Y4': ", "not a note"},
      {R"({ "instruments": { "a": { "wave": "sine", "gain": -1 } }, "tracks": [] })",
       ": instruments.a.gain: ", "must be from 0 to 4, got -1"},
      {R"({ "gain": 16, "instruments": { "a": { "wave": "square", "gain": 4 } },
            "tracks": [ { "instrument": "a", "notes": "C4" } ] })",
       ": gain: ", "would clip"},
  };
  for (const Case& c : cases) {
    Write("good.json", kTone);
    Write("oops.json", c.text);
    SoundBank bank;
    std::string error;
    EXPECT_FALSE(bank.Load(folder_, &error)) << c.text;
    EXPECT_THAT(error, HasSubstr((folder_ / "oops.json").string() + c.place)) << c.text;
    EXPECT_THAT(error, HasSubstr(c.problem)) << c.text;
  }
}

// A load takes effect as a whole or not at all, so the bank still answers with its earlier clips
// after an error.
TEST_F(SoundBankFolderTest, FailedLoadKeepsTheClipsItHad) {
  Write("beep.json", kTone);
  SoundBank bank;
  std::string error;
  ASSERT_TRUE(bank.Load(folder_, &error)) << error;
  Write("zap.json", "{ not json");
  EXPECT_FALSE(bank.Load(folder_, &error));
  EXPECT_THAT(error, HasSubstr("zap.json"));
  EXPECT_THAT(bank.Names(), ElementsAre("beep"));
}

TEST_F(SoundBankFolderTest, FirstBrokenFileByNameIsReported) {
  // Two files are broken, and the later name is written first, so the order of creation cannot
  // produce the expected answer.
  Write("b_broken.json", "[1, 2");
  Write("a_broken.json", "{ \"tempo\": }");
  Write("c_fine.json", kTone);
  SoundBank bank;
  std::string error;
  EXPECT_FALSE(bank.Load(folder_, &error));
  EXPECT_THAT(error, HasSubstr("a_broken.json"));
}

TEST_F(SoundBankFolderTest, EmptyOrMissingFolderIsAnError) {
  SoundBank bank;
  std::string error;
  EXPECT_FALSE(bank.Load(folder_, &error));
  EXPECT_THAT(error, HasSubstr(folder_.string()));
  EXPECT_THAT(error, HasSubstr("no sound recipes"));
  // A folder that is missing gets a different message from one that holds no recipes.
  EXPECT_FALSE(bank.Load(folder_ / "nope", &error));
  EXPECT_THAT(error, HasSubstr((folder_ / "nope").string()));
  EXPECT_THAT(error, HasSubstr("no such sound folder"));
}

// The game's own bank, rendered once for all the checks below.
class GameSoundBankTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The fixture object is new for every test, so the
  // bank has to be static to be shared. The result of the load is only stored here and reported by
  // SetUp.
  static void SetUpTestSuite() {
    bank_ = new SoundBank;
    std::string error;
    loaded_ = bank_->Load(std::filesystem::path(SNACK_SOURCE_ASSETS) / "audio", &error);
    error_ = new std::string(error);
  }
  static void TearDownTestSuite() {
    delete bank_;
    delete error_;
  }
  // A fatal failure in SetUp keeps the test body from running, so the tests below never work on a
  // bank that did not load.
  void SetUp() override { ASSERT_TRUE(loaded_) << *error_; }

  static const std::vector<std::string>& Effects() {
    static const std::vector<std::string> effects = {
        "button_click",    "tap",     "burnt",        "recipe_complete", "sparkle", "coin_collect",
        "level_completed", "upgrade", "item_trashed", "fry_loop"};
    return effects;
  }
  static const std::vector<std::string>& Music() {
    static const std::vector<std::string> music = {"music_menu", "music_restaurant"};
    return music;
  }

  // Plain pointers, created and deleted by the suite hooks, so no bank is built before main or
  // torn down after it.
  static SoundBank* bank_;
  static bool loaded_;
  static std::string* error_;
};

SoundBank* GameSoundBankTest::bank_ = nullptr;
bool GameSoundBankTest::loaded_ = false;
std::string* GameSoundBankTest::error_ = nullptr;

TEST_F(GameSoundBankTest, EveryClipIsThereWithItsLoopFlagAndLength) {
  struct Case {
    std::string name;
    bool loop;
    double minSeconds, maxSeconds;
  };
  const std::vector<Case> cases = {
      {"button_click", false, 0.01, 0.15},  {"tap", false, 0.01, 0.15},       {"burnt", false, 0.4, 1.5},
      {"recipe_complete", false, 0.4, 2.0}, {"sparkle", false, 0.3, 2.0},     {"coin_collect", false, 0.2, 1.2},
      {"level_completed", false, 2.0, 3.0}, {"upgrade", false, 0.3, 2.0},     {"item_trashed", false, 0.1, 0.8},
      {"fry_loop", true, 2.0, 4.0},         {"music_menu", true, 30.0, 90.0}, {"music_restaurant", true, 30.0, 90.0},
  };
  for (const Case& c : cases) {
    const PcmClip* clip = bank_->Find(c.name);
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_EQ(clip->name, c.name);
    EXPECT_EQ(clip->loop, c.loop) << c.name;
    EXPECT_EQ(clip->channels, 2) << c.name;
    EXPECT_EQ(clip->sampleRate, 44100) << c.name;
    EXPECT_GE(clip->Seconds(), c.minSeconds) << c.name;
    EXPECT_LE(clip->Seconds(), c.maxSeconds) << c.name;
  }
}

TEST_F(GameSoundBankTest, NoClipReachesFullScale) {
  for (const std::string& name : bank_->Names()) {
    const PcmClip* clip = bank_->Find(name);
    // Full scale is 32767, so this leaves about 0.2 dB of room. The lower limit is near -30 dB and
    // catches a clip that rendered as almost nothing.
    EXPECT_LT(PeakSample(*clip), 32000) << name;
    EXPECT_GT(PeakSample(*clip), 1000) << name << " is all but silent";
  }
}

TEST_F(GameSoundBankTest, LoopsWrapWithoutAClick) {
  for (const std::string& name : bank_->Names()) {
    const PcmClip* clip = bank_->Find(name);
    if (!clip->loop) continue;
    // The limit is relative to the clip: the step from the last sample back to the first may be at
    // most 1.5 times the step that 99 of 100 neighbouring samples stay within. A noisy sound may
    // thus jump further than a soft one.
    EXPECT_LT(SeamJumpOverTypicalJump(*clip), 1.5) << name;
  }
}

TEST_F(GameSoundBankTest, EffectsMatchEachOtherAndMusicSitsUnderThem) {
  std::map<std::string, double> loudness;
  for (const std::string& name : bank_->Names()) loudness[name] = LoudnessDb(*bank_->Find(name));
  // Start values beyond both ends of the expected range in dBFS, so the first effect replaces
  // them.
  double loudest = -100, quietest = 0;
  for (const std::string& name : Effects()) {
    loudest = std::max(loudest, loudness[name]);
    quietest = std::min(quietest, loudness[name]);
  }
  EXPECT_LT(loudest - quietest, 6.0) << "effects range from " << quietest << " to " << loudest << " dB";
  // With the quietest effect at -20 dB, for example, all music has to stay below -22 dB. A music
  // name missing from the bank would read as 0 from the map and fail here.
  for (const std::string& name : Music()) EXPECT_LT(loudness[name], quietest - 2) << name;
}

TEST_F(GameSoundBankTest, ClipsCarryNoDcOffset) {
  for (const std::string& name : bank_->Names()) {
    const PcmClip* clip = bank_->Find(name);
    double sum = 0;
    for (int16_t s : clip->samples) sum += s;
    // The mean of all samples, with 30 being about a thousandth of full scale. A larger offset
    // would be heard as a click when the clip starts or stops.
    EXPECT_LT(std::fabs(sum / static_cast<double>(clip->samples.size())), 30.0) << name;
  }
}

// The shared bank was loaded with the default thread count, so exact equality with one thread
// shows that the samples do not depend on how the work was divided.
TEST_F(GameSoundBankTest, RenderingOnOneThreadGivesTheSameSamples) {
  SoundBank single;
  std::string error;
  ASSERT_TRUE(single.Load(std::filesystem::path(SNACK_SOURCE_ASSETS) / "audio", &error, 1)) << error;
  // Stops here if the names differ, because the loop reads through Find in both banks without
  // checking for null.
  ASSERT_EQ(single.Names(), bank_->Names());
  for (const std::string& name : bank_->Names())
    EXPECT_EQ(single.Find(name)->samples, bank_->Find(name)->samples) << name;
}

}  // namespace
}  // namespace snack
