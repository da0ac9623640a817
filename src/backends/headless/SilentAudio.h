#pragma once

#include <vector>

#include "engine/AudioDevice.h"

namespace snack {

// Sound output that makes no sound but keeps time like a real device: a
// voice plays its clip for the clip's length on real time (for ever when
// looping), so IsPlaying answers the same as it would with speakers.
class SilentAudio : public AudioDevice {
 public:
  int CreateVoice() override;
  void ReleaseVoice(int voice) override;
  void Play(int voice, const ClipAsset& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void PlayOneShot(const ClipAsset& clip, float volume) override;
  void Tick(Ticks realNow) override;

  // Voices handed out and not released.
  int VoiceCount() const;
  // One-shots whose clip has not finished yet.
  int OneShotsPlaying() const;

 private:
  struct Voice {
    bool inUse = false;
    bool playing = false;
    bool loop = false;
    Ticks endsAt = 0;
  };
  bool Valid(int voice) const;

  std::vector<Voice> voices_;
  std::vector<Ticks> oneShotEnds_;
  Ticks now_ = 0;
};

}  // namespace snack
