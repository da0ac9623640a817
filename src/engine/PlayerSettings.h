#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/i18n/Phrase.h"

namespace snack {

// The keys that change a setting from anywhere in the game: M, - and +,
// and F11 on a desktop.
enum class SettingsKey { ToggleMute, VolumeDown, VolumeUp, ToggleFullscreen };
// The settings key a key press is (M, -, +, F11), if it is one.
std::optional<SettingsKey> SettingsKeyOf(const InputEvent& e);

// The player's settings of the machine the game runs on: how loud it plays
// and whether its window fills the screen. The settings panel, the keys and
// the command line change them through these operations; both backends read
// them (the sound gains, the window).
//
// Sound is three volumes in per cent (0 to 100) and a mute switch.
// "SoundVolume" is the master volume, the one the - and + keys step;
// "MusicVolume" and "EffectsVolume" are the panel's two rows, and each scales
// its own group under the master: a group plays at master x group (both 100:
// as loud as the game asks). Mute ("SoundMuted") silences both groups and
// leaves every volume as it was, so sound comes back at the levels there
// were. A step of the master also ends a mute, as a desktop's volume keys
// do; the panel's rows leave the mute alone, since the panel shows it.
//
// Fullscreen ("Fullscreen", 1 on) is what the player last asked for: the
// desktop window follows it, at the start and on every change, and it holds
// for the next start. Headless it is only kept.
//
// A missing key reads as its default (every volume 100, sounding, in a
// window) and is written only when the player changes it. Every change is
// set in the store at once (saved with the game's next save), written to the
// log, and told to every watcher.
class PlayerSettings {
 public:
  static constexpr const char* kVolumeKey = "SoundVolume";
  static constexpr const char* kMutedKey = "SoundMuted";
  static constexpr const char* kMusicVolumeKey = "MusicVolume";
  static constexpr const char* kEffectsVolumeKey = "EffectsVolume";
  static constexpr const char* kFullscreenKey = "Fullscreen";
  static constexpr int kMaxVolume = 100;
  // One step of a volume (a press of - or +, or of a panel button).
  static constexpr int kStep = 10;

  // Hears every change; `note` is the short text to put on screen when one
  // of the settings keys made it ("Volume 70 %"), else empty.
  using Watcher = std::function<void(const PlayerSettings& settings, const std::string& note)>;

  PlayerSettings(PrefStore& prefs, Log& log);

  // Reads the stored settings again (the engine does once the store is
  // loaded; the driver after writing the store). A stored volume outside 0
  // to 100 is brought within it, with a warning; the store keeps it until
  // the player changes it. Watchers hear it when anything differs.
  void Load();

  void ToggleMute();
  void SetMuted(bool muted);
  // Moves the master volume by `steps` steps (negative: down), within 0 to
  // 100, and ends a mute.
  void StepVolume(int steps);
  void StepMusicVolume(int steps);
  void StepEffectsVolume(int steps);
  void SetMusicVolume(int percent);
  void SetEffectsVolume(int percent);
  void ToggleFullscreen();
  void SetFullscreen(bool on);

  // What a settings key does, wherever the game is: the one operation the
  // keys call (the desktop's keys, and any other device's). It changes the
  // setting and returns the note to show for it ("Sound off", "Sound on",
  // "Volume 70 %", "Fullscreen on", "Fullscreen off"), which the watchers
  // hear with the change.
  std::string PressKey(SettingsKey key);
  // The last key's note as a phrase, to show it in the player's language.
  const Phrase& Note() const { return note_; }

  int Volume() const { return volume_; }
  int MusicVolume() const { return music_; }
  int EffectsVolume() const { return effects_; }
  bool Muted() const { return muted_; }
  bool Fullscreen() const { return fullscreen_; }
  // What every sound of `group` is multiplied by: 0 when muted, else the
  // master volume times the group's.
  float Gain(SoundGroup group) const;

  // Watchers are called in the order they were added; the id removes one.
  int Watch(Watcher watcher);
  void Unwatch(int id);

 private:
  int StoredVolume(const char* key);
  void SetVolume(int& volume, const char* key, int percent, const char* what);
  void SetSwitch(bool& setting, const char* key, bool on, const char* onLine, const char* offLine);
  void Changed(const std::string& logLine);
  void Tell(const std::string& note);

  PrefStore& prefs_;
  Log& log_;
  int volume_ = kMaxVolume;
  int music_ = kMaxVolume;
  int effects_ = kMaxVolume;
  bool muted_ = false;
  bool fullscreen_ = false;
  std::vector<std::pair<int, Watcher>> watchers_;
  int nextWatcher_ = 1;
  bool holdWatchers_ = false;  // a key's change is told once, with its note
  Phrase note_{std::string()};
};

}  // namespace snack
