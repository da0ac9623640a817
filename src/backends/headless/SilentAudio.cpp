#include "backends/headless/SilentAudio.h"

#include <algorithm>
#include <cmath>

namespace snack {

int SilentAudio::CreateVoice() {
  Voice fresh;
  fresh.inUse = true;
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (!voices_[i].inUse) {
      voices_[i] = fresh;
      return static_cast<int>(i);
    }
  }
  voices_.push_back(fresh);
  return static_cast<int>(voices_.size() - 1);
}

bool SilentAudio::Valid(int voice) const {
  return voice >= 0 && static_cast<size_t>(voice) < voices_.size() && voices_[static_cast<size_t>(voice)].inUse;
}

void SilentAudio::ReleaseVoice(int voice) {
  if (Valid(voice)) voices_[static_cast<size_t>(voice)] = Voice{};
}

void SilentAudio::Play(int voice, const ClipAsset& clip, bool loop, float volume, SoundGroup group) {
  if (!Valid(voice)) return;
  Voice& v = voices_[static_cast<size_t>(voice)];
  v.playing = true;
  v.loop = loop;
  v.sound = Sound{clip.name, group, volume, now_ + SecondsToTicks(clip.seconds)};
}

void SilentAudio::Stop(int voice) {
  if (Valid(voice)) voices_[static_cast<size_t>(voice)].playing = false;
}

bool SilentAudio::IsPlaying(int voice) const {
  if (!Valid(voice)) return false;
  const Voice& v = voices_[static_cast<size_t>(voice)];
  return v.playing && (v.loop || now_ < v.sound.endsAt);
}

void SilentAudio::PlayOneShot(const ClipAsset& clip, float volume, SoundGroup group) {
  oneShots_.push_back(Sound{clip.name, group, volume, now_ + SecondsToTicks(clip.seconds)});
}

void SilentAudio::SetGroupGain(SoundGroup group, float gain) {
  gains_[static_cast<size_t>(group)] = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f;
}

Sounding SilentAudio::Heard(const Sound& s) const {
  float volume = std::isfinite(s.volume) ? std::clamp(s.volume, 0.0f, 1.0f) : 1.0f;
  return Sounding{s.clip, s.group, volume * GroupGain(s.group)};
}

std::vector<Sounding> SilentAudio::SoundingNow() const {
  std::vector<Sounding> out;
  for (size_t i = 0; i < voices_.size(); ++i)
    if (IsPlaying(static_cast<int>(i))) out.push_back(Heard(voices_[i].sound));
  for (const Sound& s : oneShots_) out.push_back(Heard(s));
  return out;
}

void SilentAudio::Tick(Ticks realNow) {
  now_ = realNow;
  for (Voice& v : voices_)
    if (v.playing && !v.loop && now_ >= v.sound.endsAt) v.playing = false;
  std::erase_if(oneShots_, [this](const Sound& s) { return now_ >= s.endsAt; });
}

int SilentAudio::VoiceCount() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.inUse; }));
}

int SilentAudio::OneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }

}  // namespace snack
