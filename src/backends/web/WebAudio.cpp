#include "backends/web/WebAudio.h"

namespace snack {

void WebAudio::ReleaseVoice(int voice) {
  if (IsPlaying(voice)) page_.StopVoice(voice);
  SilentAudio::ReleaseVoice(voice);
}

void WebAudio::Play(int voice, const ClipAsset& clip, bool loop, float volume) {
  SilentAudio::Play(voice, clip, loop, volume);
  if (clip.pcm) page_.PlayVoice(voice, clip, loop, volume, TicksToSeconds(now_));
}

void WebAudio::Stop(int voice) {
  SilentAudio::Stop(voice);
  page_.StopVoice(voice);
}

void WebAudio::PlayOneShot(const ClipAsset& clip, float volume) {
  SilentAudio::PlayOneShot(clip, volume);
  if (clip.pcm) page_.PlayOneShot(clip, volume, TicksToSeconds(now_));
}

void WebAudio::Tick(Ticks realNow) {
  now_ = realNow;
  SilentAudio::Tick(realNow);
}

}  // namespace snack
