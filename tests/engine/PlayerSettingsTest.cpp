#include "engine/PlayerSettings.h"

#include <gtest/gtest.h>

#include "support/TestEngine.h"

namespace snack {
namespace {

class PlayerSettingsTest : public ::testing::Test {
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
  PlayerSettings Loaded(PrefStore& store) {
    PlayerSettings s(store, log);
    s.Load();
    return s;
  }

  test::TempDir dir;
  std::filesystem::path file = dir.path() / "prefs.txt";
  Log log;
  std::vector<std::string> warnings;
  PrefStore prefs{file, log};
};

TEST_F(PlayerSettingsTest, AFreshStorePlaysAtFullVolumeInAWindowAndGetsNoKeys) {
  PlayerSettings settings = Loaded(prefs);
  EXPECT_EQ(settings.Volume(), 100);
  EXPECT_EQ(settings.MusicVolume(), 100);
  EXPECT_EQ(settings.EffectsVolume(), 100);
  EXPECT_FALSE(settings.Muted());
  EXPECT_FALSE(settings.Fullscreen());
  for (SoundGroup g : kSoundGroups) EXPECT_FLOAT_EQ(settings.Gain(g), 1.0f);
  EXPECT_TRUE(prefs.All().empty());
  EXPECT_FALSE(prefs.Dirty());
}

TEST_F(PlayerSettingsTest, EverySettingHoldsForTheNextRunUnderItsOwnKey) {
  PlayerSettings settings = Loaded(prefs);
  settings.StepVolume(-3);
  settings.SetMusicVolume(40);
  settings.StepEffectsVolume(-8);
  settings.ToggleMute();
  settings.SetFullscreen(true);
  for (SoundGroup g : kSoundGroups) EXPECT_FLOAT_EQ(settings.Gain(g), 0.0f) << "muted";
  ASSERT_TRUE(prefs.Flush());

  PrefStore next = Reloaded();
  EXPECT_EQ(
      next.All(),
      (PrefStore::Entries{
          {"EffectsVolume", 20}, {"Fullscreen", 1}, {"MusicVolume", 40}, {"SoundMuted", 1}, {"SoundVolume", 70}}));
  PlayerSettings again = Loaded(next);
  EXPECT_TRUE(again.Muted());
  EXPECT_TRUE(again.Fullscreen());
  again.ToggleMute();
  EXPECT_FLOAT_EQ(again.Gain(SoundGroup::Music), 0.28f) << "master 70 % x music 40 %";
  EXPECT_FLOAT_EQ(again.Gain(SoundGroup::Effects), 0.14f) << "master 70 % x effects 20 %";
  EXPECT_EQ(next.GetInt("SoundMuted"), 0);
}

// The master's steps end a mute, as a desktop's volume keys do; the panel's
// rows and the fullscreen switch leave it alone.
TEST_F(PlayerSettingsTest, VolumesStayWithinNoneAndFullAndOnlyTheMasterEndsAMute) {
  PlayerSettings settings = Loaded(prefs);
  settings.StepVolume(+1);
  EXPECT_EQ(settings.Volume(), 100);
  settings.StepVolume(-4);
  EXPECT_EQ(settings.Volume(), 60);
  settings.StepVolume(-25);
  EXPECT_EQ(settings.Volume(), 0);
  settings.StepVolume(INT32_MIN);
  EXPECT_EQ(settings.Volume(), 0);
  EXPECT_FALSE(settings.Muted()) << "silent, but not muted";
  settings.SetMusicVolume(250);
  settings.StepEffectsVolume(INT32_MAX);
  EXPECT_EQ(settings.MusicVolume(), 100);
  EXPECT_EQ(settings.EffectsVolume(), 100);

  settings.StepVolume(+3);
  settings.ToggleMute();
  settings.StepMusicVolume(-1);
  settings.SetEffectsVolume(-5);
  settings.ToggleFullscreen();
  EXPECT_TRUE(settings.Muted());
  EXPECT_EQ(settings.MusicVolume(), 90);
  EXPECT_EQ(settings.EffectsVolume(), 0);
  settings.StepVolume(+1);
  EXPECT_FALSE(settings.Muted());
  EXPECT_EQ(settings.Volume(), 40);
  EXPECT_EQ(prefs.GetInt("SoundMuted"), 0);
  EXPECT_EQ(prefs.GetInt("SoundVolume"), 40);
}

TEST_F(PlayerSettingsTest, AStoredVolumeOutOfRangeIsBroughtWithinItWithAWarning) {
  const std::pair<int32_t, int> cases[] = {{250, 100}, {-5, 0}, {INT32_MIN, 0}};
  for (const char* key : {"SoundVolume", "MusicVolume", "EffectsVolume"}) {
    for (auto [stored, used] : cases) {
      warnings.clear();
      prefs.SetInt(key, stored);
      PlayerSettings settings = Loaded(prefs);
      int got = key[0] == 'S' ? settings.Volume() : key[0] == 'M' ? settings.MusicVolume() : settings.EffectsVolume();
      EXPECT_EQ(got, used) << key << " " << stored;
      ASSERT_EQ(warnings.size(), 1u) << key << " " << stored;
      EXPECT_NE(warnings[0].find(key + (" " + std::to_string(stored))), std::string::npos) << warnings[0];
      EXPECT_EQ(prefs.GetInt(key), stored) << "kept until the player changes it";
    }
    prefs.SetInt(key, 40);
  }
  warnings.clear();
  PlayerSettings fine = Loaded(prefs);
  EXPECT_EQ(fine.Volume(), 40);
  EXPECT_TRUE(warnings.empty()) << "no warning for values in range";
}

// The keys' one operation: the change, and the note for the screen, which
// the watchers hear once with it; a key at the end of its range still says
// where it stands.
TEST_F(PlayerSettingsTest, EachKeyChangesItsSettingAndTellsTheWatchersItsNoteOnce) {
  prefs.SetInt("SoundVolume", 90);
  PlayerSettings settings = Loaded(prefs);
  std::vector<std::string> heard;
  int id = settings.Watch([&](const PlayerSettings& s, const std::string& note) {
    heard.push_back(note + " | " + std::to_string(s.Volume()) + (s.Muted() ? " muted" : "") +
                    (s.Fullscreen() ? " fullscreen" : ""));
  });
  const std::pair<SettingsKey, const char*> keys[] = {
      {SettingsKey::VolumeUp, "Volume 100 %"},          {SettingsKey::VolumeUp, "Volume 100 %"},
      {SettingsKey::ToggleMute, "Sound off"},           {SettingsKey::VolumeDown, "Volume 90 %"},
      {SettingsKey::ToggleMute, "Sound off"},           {SettingsKey::ToggleMute, "Sound on"},
      {SettingsKey::ToggleFullscreen, "Fullscreen on"}, {SettingsKey::ToggleFullscreen, "Fullscreen off"},
  };
  for (auto [key, note] : keys) EXPECT_EQ(settings.PressKey(key), note);
  EXPECT_EQ(heard, (std::vector<std::string>{"Volume 100 % | 100", "Volume 100 % | 100", "Sound off | 100 muted",
                                             "Volume 90 % | 90", "Sound off | 90 muted", "Sound on | 90",
                                             "Fullscreen on | 90 fullscreen", "Fullscreen off | 90"}));
  heard.clear();
  settings.SetMusicVolume(30);
  EXPECT_EQ(heard, (std::vector<std::string>{" | 90"})) << "a change by the panel has no note";
  settings.Unwatch(id);
  settings.PressKey(SettingsKey::ToggleMute);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(PlayerSettingsTest, ReadingTheStoreAgainTellsTheWatchersOnlyOfADifference) {
  PlayerSettings settings = Loaded(prefs);
  int told = 0;
  settings.Watch([&](const PlayerSettings&, const std::string&) { ++told; });
  settings.Load();
  EXPECT_EQ(told, 0);
  prefs.SetInt("MusicVolume", 20);
  settings.Load();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(settings.MusicVolume(), 20);
}

}  // namespace
}  // namespace snack
