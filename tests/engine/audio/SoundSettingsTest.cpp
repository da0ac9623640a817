#include "engine/audio/SoundSettings.h"

#include <gtest/gtest.h>

#include "support/TestEngine.h"

namespace snack {
namespace {

class SoundSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.SetStderr(false);
    log.AddSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
  }

  // The store as the next run of the game reads it.
  PrefStore Reloaded() {
    PrefStore next(file, log);
    next.Load();
    return next;
  }

  test::TempDir dir;
  std::filesystem::path file = dir.path() / "prefs.txt";
  Log log;
  std::vector<std::string> warnings;
  PrefStore prefs{file, log};
};

TEST_F(SoundSettingsTest, AFreshStorePlaysAtFullVolumeAndGetsNoKeys) {
  SoundSettings sound(prefs, log);
  EXPECT_EQ(sound.Volume(), 100);
  EXPECT_FALSE(sound.Muted());
  EXPECT_FLOAT_EQ(sound.Gain(), 1.0f);
  EXPECT_FALSE(prefs.HasKey(SoundSettings::kVolumeKey));
  EXPECT_FALSE(prefs.HasKey(SoundSettings::kMutedKey));
  EXPECT_FALSE(prefs.Dirty());
}

TEST_F(SoundSettingsTest, MuteAndVolumeHoldForTheNextRun) {
  SoundSettings sound(prefs, log);
  sound.StepVolume(-3);
  sound.ToggleMute();
  EXPECT_EQ(sound.Describe(), "sound muted");
  EXPECT_FLOAT_EQ(sound.Gain(), 0.0f);
  ASSERT_TRUE(prefs.Flush());

  PrefStore next = Reloaded();
  EXPECT_EQ(next.GetInt("SoundVolume"), 70);
  EXPECT_EQ(next.GetInt("SoundMuted"), 1);
  SoundSettings again(next, log);
  EXPECT_TRUE(again.Muted());
  EXPECT_EQ(again.Volume(), 70);
  again.ToggleMute();
  EXPECT_FLOAT_EQ(again.Gain(), 0.7f);
  EXPECT_EQ(again.Describe(), "sound volume 70 %");
  EXPECT_EQ(next.GetInt("SoundMuted"), 0);
}

TEST_F(SoundSettingsTest, VolumeStaysWithinNoneAndFullAndAChangeEndsTheMute) {
  SoundSettings sound(prefs, log);
  sound.StepVolume(+1);
  EXPECT_EQ(sound.Volume(), 100);
  sound.StepVolume(-4);
  EXPECT_EQ(sound.Volume(), 60);
  sound.StepVolume(-25);
  EXPECT_EQ(sound.Volume(), 0);
  EXPECT_FLOAT_EQ(sound.Gain(), 0.0f);
  EXPECT_FALSE(sound.Muted()) << "silent, but not muted";

  sound.StepVolume(+2);
  sound.ToggleMute();
  sound.StepVolume(+1);
  EXPECT_FALSE(sound.Muted());
  EXPECT_EQ(sound.Volume(), 30);
  EXPECT_EQ(prefs.GetInt("SoundMuted"), 0);
  EXPECT_EQ(prefs.GetInt("SoundVolume"), 30);
}

TEST_F(SoundSettingsTest, AStoredVolumeOutOfRangeIsBroughtWithinItWithAWarning) {
  const std::pair<int32_t, int> cases[] = {{250, 100}, {-5, 0}, {INT32_MIN, 0}};
  for (auto [stored, used] : cases) {
    warnings.clear();
    prefs.SetInt("SoundVolume", stored);
    SoundSettings sound(prefs, log);
    EXPECT_EQ(sound.Volume(), used) << stored;
    ASSERT_EQ(warnings.size(), 1u) << stored;
    EXPECT_NE(warnings[0].find("SoundVolume " + std::to_string(stored)), std::string::npos) << warnings[0];
    EXPECT_EQ(prefs.GetInt("SoundVolume"), stored) << "kept until the player changes it";
  }
  prefs.SetInt("SoundVolume", 40);
  SoundSettings fine(prefs, log);
  EXPECT_EQ(fine.Volume(), 40);
  EXPECT_EQ(warnings.size(), 1u) << "no new warning for a value in range";
}

}  // namespace
}  // namespace snack
