#include "engine/audio/SoundSettings.h"

#include <algorithm>

namespace snack {

SoundSettings::SoundSettings(PrefStore& prefs, Log& log) : prefs_(prefs) {
  int32_t stored = prefs_.GetInt(kVolumeKey, kMaxVolume);
  volume_ = std::clamp<int32_t>(stored, 0, kMaxVolume);
  if (volume_ != stored)
    log.Warning(std::string("stored ") + kVolumeKey + " " + std::to_string(stored) + " is outside 0 to " +
                std::to_string(kMaxVolume) + "; playing at " + std::to_string(volume_) + " %");
  muted_ = prefs_.GetInt(kMutedKey, 0) != 0;
}

void SoundSettings::ToggleMute() {
  muted_ = !muted_;
  prefs_.SetInt(kMutedKey, muted_ ? 1 : 0);
}

void SoundSettings::StepVolume(int steps) {
  if (steps == 0) return;
  volume_ = std::clamp(volume_ + steps * kStep, 0, kMaxVolume);
  prefs_.SetInt(kVolumeKey, volume_);
  if (muted_) {
    muted_ = false;
    prefs_.SetInt(kMutedKey, 0);
  }
}

float SoundSettings::Gain() const { return muted_ ? 0.0f : static_cast<float>(volume_) / kMaxVolume; }

std::string SoundSettings::Describe() const {
  if (muted_) return "sound muted";
  std::string line = "sound volume ";
  line += std::to_string(volume_);
  line += " %";
  return line;
}

}  // namespace snack
