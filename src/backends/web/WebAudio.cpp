#include "backends/web/WebAudio.h"

namespace snack {

void WebAudio::ReleaseVoice(int voice) {
  if (IsPlaying(voice)) page_.StopVoice(voice);
  SilentAudio::ReleaseVoice(voice);
}

void WebAudio::Play(int voice, const ClipAsset& clip, bool loop, float volume, SoundGroup group) {
  SilentAudio::Play(voice, clip, loop, volume, group);
  if (clip.pcm) page_.PlayVoice(voice, clip, loop, volume, group, TicksToSeconds(now_));
}

void WebAudio::Stop(int voice) {
  SilentAudio::Stop(voice);
  page_.StopVoice(voice);
}

void WebAudio::PlayOneShot(const ClipAsset& clip, float volume, SoundGroup group) {
  SilentAudio::PlayOneShot(clip, volume, group);
  if (clip.pcm) page_.PlayOneShot(clip, volume, group, TicksToSeconds(now_));
}

void WebAudio::SetGroupGain(SoundGroup group, float gain) {
  SilentAudio::SetGroupGain(group, gain);
  page_.SetGroupGain(group, gain);
}

void WebAudio::Tick(Ticks realNow) {
  now_ = realNow;
  SilentAudio::Tick(realNow);
}

}  // namespace snack
