#pragma once

#include <string>

#include "engine/Log.h"
#include "engine/PrefStore.h"

namespace snack {

// The player's sound controls (M, - and + on the desktop and in the browser),
// kept in the store so they hold between runs: the volume under "SoundVolume"
// (per cent, 0 to 100; missing means 100) and the mute switch under
// "SoundMuted" (1 muted; 0 or missing means sounding). They scale everything
// the backend's sound output plays; the game's own sound logic never sees
// them. The store is written on a change only and saved with the game's next
// save.
class SoundSettings {
 public:
  static constexpr const char* kVolumeKey = "SoundVolume";
  static constexpr const char* kMutedKey = "SoundMuted";
  static constexpr int kMaxVolume = 100;
  // One press of - or + moves the volume by this much.
  static constexpr int kStep = 10;

  // Reads the stored settings. A stored volume outside 0 to 100 is brought
  // within it, with a warning; the store keeps it until the player changes it.
  SoundSettings(PrefStore& prefs, Log& log);

  void ToggleMute();
  // Moves the volume by `steps` steps (negative: down), within 0 to 100. A
  // change of volume also ends a mute, as a desktop's volume keys do.
  void StepVolume(int steps);

  int Volume() const { return volume_; }
  bool Muted() const { return muted_; }
  // What every sound is multiplied by: 0 when muted, else the volume.
  float Gain() const;
  // A line for the log: "sound muted", "sound volume 70 %".
  std::string Describe() const;

 private:
  PrefStore& prefs_;
  int volume_ = kMaxVolume;
  bool muted_ = false;
};

}  // namespace snack
