/*
 * Keeps a table of voices, whose index is the handle callers hold, and a list of end times for
 * one-shots. Time moves only in Tick, so a clip started between two ticks counts from the last
 * one.
 */
#include "backends/headless/SilentAudio.h"

#include <algorithm>

namespace snack {

int SilentAudio::CreateVoice() {
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (!voices_[i].inUse) {
      // Reusing a free slot keeps other handles valid, but a number kept after its release may
      // later name someone else's voice.
      voices_[i] = Voice{true, false, false, 0};
      return static_cast<int>(i);
    }
  }
  voices_.push_back(Voice{true, false, false, 0});
  return static_cast<int>(voices_.size() - 1);
}

bool SilentAudio::Valid(int voice) const {
  return voice >= 0 && static_cast<size_t>(voice) < voices_.size() && voices_[static_cast<size_t>(voice)].inUse;
}

void SilentAudio::ReleaseVoice(int voice) {
  if (Valid(voice)) voices_[static_cast<size_t>(voice)] = Voice{};
}

void SilentAudio::Play(int voice, const ClipAsset& clip, bool loop, float /*volume*/) {
  if (!Valid(voice)) return;
  Voice& v = voices_[static_cast<size_t>(voice)];
  v.playing = true;
  v.loop = loop;
  v.endsAt = now_ + SecondsToTicks(clip.seconds);
}

void SilentAudio::Stop(int voice) {
  if (Valid(voice)) voices_[static_cast<size_t>(voice)].playing = false;
}

bool SilentAudio::IsPlaying(int voice) const {
  if (!Valid(voice)) return false;
  const Voice& v = voices_[static_cast<size_t>(voice)];
  // A clip of zero length has endsAt equal to now_, so it reads as finished at once, before the
  // next Tick.
  return v.playing && (v.loop || now_ < v.endsAt);
}

void SilentAudio::PlayOneShot(const ClipAsset& clip, float /*volume*/) {
  oneShotEnds_.push_back(now_ + SecondsToTicks(clip.seconds));
}

void SilentAudio::Tick(Ticks realNow) {
  now_ = realNow;
  for (Voice& v : voices_)
    if (v.playing && !v.loop && now_ >= v.endsAt) v.playing = false;
  // Ends on the same boundary as a voice: finished once now_ reaches the end.
  std::erase_if(oneShotEnds_, [this](Ticks end) { return now_ >= end; });
}

int SilentAudio::VoiceCount() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.inUse; }));
}

int SilentAudio::OneShotsPlaying() const { return static_cast<int>(oneShotEnds_.size()); }

}  // namespace snack
