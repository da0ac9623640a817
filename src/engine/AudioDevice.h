#pragma once

#include "engine/Assets.h"
#include "engine/Time.h"

namespace snack {

// The sound output a backend gives the engine. A voice is one audio
// source's channel: it plays one clip at a time, looping or not. One-shots
// overlap freely on their own channels.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual int CreateVoice() = 0;
  virtual void ReleaseVoice(int voice) = 0;
  virtual void Play(int voice, const ClipAsset& clip, bool loop, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void PlayOneShot(const ClipAsset& clip, float volume) = 0;
  // Called once per frame with the real time, for devices that keep time
  // themselves (the silent one ends clips when their length has passed).
  virtual void Tick(Ticks /*realNow*/) {}
};

}  // namespace snack
