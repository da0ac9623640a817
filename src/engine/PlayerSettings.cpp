#include "engine/PlayerSettings.h"

#include <algorithm>

namespace snack {

std::optional<SettingsKey> SettingsKeyOf(const InputEvent& e) {
  if (e.type != InputEventType::Key) return std::nullopt;
  switch (e.key) {
    case Key::M:
      return SettingsKey::ToggleMute;
    case Key::Minus:
      return SettingsKey::VolumeDown;
    case Key::Plus:
      return SettingsKey::VolumeUp;
    case Key::F11:
      return SettingsKey::ToggleFullscreen;
    default:
      return std::nullopt;
  }
}

const char* SoundGroupName(SoundGroup group) { return group == SoundGroup::Music ? "music" : "effects"; }

PlayerSettings::PlayerSettings(PrefStore& prefs, Log& log) : prefs_(prefs), log_(log) {}

int PlayerSettings::StoredVolume(const char* key) {
  int32_t stored = prefs_.GetInt(key, kMaxVolume);
  int volume = std::clamp<int32_t>(stored, 0, kMaxVolume);
  if (volume != stored)
    log_.Warning(std::string("stored ") + key + " " + std::to_string(stored) + " is outside 0 to " +
                 std::to_string(kMaxVolume) + "; playing at " + std::to_string(volume) + " %");
  return volume;
}

void PlayerSettings::Load() {
  const int volume = StoredVolume(kVolumeKey), music = StoredVolume(kMusicVolumeKey),
            effects = StoredVolume(kEffectsVolumeKey);
  const bool muted = prefs_.GetInt(kMutedKey, 0) != 0, fullscreen = prefs_.GetInt(kFullscreenKey, 0) != 0;
  if (volume == volume_ && music == music_ && effects == effects_ && muted == muted_ && fullscreen == fullscreen_)
    return;
  volume_ = volume;
  music_ = music;
  effects_ = effects;
  muted_ = muted;
  fullscreen_ = fullscreen;
  Changed("settings read from the store");
}

void PlayerSettings::ToggleMute() { SetMuted(!muted_); }

void PlayerSettings::SetSwitch(bool& setting, const char* key, bool on, const char* onLine, const char* offLine) {
  if (on == setting) return;
  setting = on;
  prefs_.SetInt(key, on ? 1 : 0);
  Changed(on ? onLine : offLine);
}

void PlayerSettings::SetMuted(bool muted) { SetSwitch(muted_, kMutedKey, muted, "sound muted", "sound unmuted"); }

void PlayerSettings::SetVolume(int& volume, const char* key, int percent, const char* what) {
  percent = std::clamp(percent, 0, kMaxVolume);
  if (percent == volume) return;
  volume = percent;
  prefs_.SetInt(key, volume);
  Changed(std::string(what) + " volume " + std::to_string(volume) + " %");
}

namespace {

// `volume` moved by `steps` steps, without overflowing on absurd counts.
int Stepped(int volume, int steps) {
  constexpr int kMostSteps = PlayerSettings::kMaxVolume / PlayerSettings::kStep + 1;
  return volume + std::clamp(steps, -kMostSteps, kMostSteps) * PlayerSettings::kStep;
}

}  // namespace

void PlayerSettings::StepVolume(int steps) {
  if (steps == 0) return;
  SetVolume(volume_, kVolumeKey, Stepped(volume_, steps), "sound");
  SetMuted(false);
}

void PlayerSettings::StepMusicVolume(int steps) { SetMusicVolume(Stepped(music_, steps)); }
void PlayerSettings::StepEffectsVolume(int steps) { SetEffectsVolume(Stepped(effects_, steps)); }
void PlayerSettings::SetMusicVolume(int percent) { SetVolume(music_, kMusicVolumeKey, percent, "music"); }
void PlayerSettings::SetEffectsVolume(int percent) { SetVolume(effects_, kEffectsVolumeKey, percent, "effects"); }

void PlayerSettings::ToggleFullscreen() { SetFullscreen(!fullscreen_); }

void PlayerSettings::SetFullscreen(bool on) {
  SetSwitch(fullscreen_, kFullscreenKey, on, "fullscreen on", "fullscreen off");
}

std::string PlayerSettings::PressKey(SettingsKey key) {
  // The watchers hear the key's change once, with its note.
  holdWatchers_ = true;
  switch (key) {
    case SettingsKey::ToggleMute:
      ToggleMute();
      note_ = Phrase(muted_ ? N_("Sound off") : N_("Sound on"));
      break;
    case SettingsKey::VolumeDown:
    case SettingsKey::VolumeUp:
      StepVolume(key == SettingsKey::VolumeUp ? 1 : -1);
      // TRANSLATORS: the note a volume key puts on screen; {percent} is 0 to 100.
      note_ = Phrase(N_("Volume {percent} %")).With("percent", volume_);
      break;
    case SettingsKey::ToggleFullscreen:
      ToggleFullscreen();
      note_ = Phrase(fullscreen_ ? N_("Fullscreen on") : N_("Fullscreen off"));
      break;
  }
  holdWatchers_ = false;
  // A key at the end of its range changes nothing, and the note still says
  // where it stands.
  const std::string note = note_.English();
  Tell(note);
  return note;
}

float PlayerSettings::Gain(SoundGroup group) const {
  if (muted_) return 0;
  int share = group == SoundGroup::Music ? music_ : effects_;
  return static_cast<float>(volume_ * share) / static_cast<float>(kMaxVolume * kMaxVolume);
}

int PlayerSettings::Watch(Watcher watcher) {
  watchers_.emplace_back(nextWatcher_, std::move(watcher));
  return nextWatcher_++;
}

void PlayerSettings::Unwatch(int id) {
  std::erase_if(watchers_, [id](const auto& w) { return w.first == id; });
}

void PlayerSettings::Changed(const std::string& logLine) {
  log_.Info(logLine);
  if (!holdWatchers_) Tell({});
}

void PlayerSettings::Tell(const std::string& note) {
  // A copy: a watcher may add or remove watchers.
  for (auto watchers = watchers_; const auto& [id, watcher] : watchers) watcher(*this, note);
}

}  // namespace snack
