#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"

namespace snack {

// Sound output that makes no sound but keeps time and level like a real
// device: a voice plays its clip for the clip's length on real time (for
// ever when looping), so IsPlaying answers the same as it would with
// speakers, and SoundingNow tells what would be heard and how loud, its
// group's gain applied as the mixer applies it.
class SilentAudio : public AudioDevice {
 public:
  int CreateVoice() override;
  void ReleaseVoice(int voice) override;
  void Play(int voice, const ClipAsset& clip, bool loop, float volume, SoundGroup group) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void PlayOneShot(const ClipAsset& clip, float volume, SoundGroup group) override;
  void SetGroupGain(SoundGroup group, float gain) override;
  std::vector<Sounding> SoundingNow() const override;
  void Tick(Ticks realNow) override;
  // It plays nothing: a clip's length is all it needs.
  bool PlaysLentClips() const override { return true; }

  // Voices handed out and not released.
  int VoiceCount() const;
  // One-shots whose clip has not finished yet.
  int OneShotsPlaying() const;
  float GroupGain(SoundGroup group) const { return gains_[static_cast<size_t>(group)]; }

 private:
  struct Sound {
    std::string clip;
    SoundGroup group = SoundGroup::Effects;
    float volume = 1;
    Ticks endsAt = 0;
  };
  struct Voice {
    bool inUse = false;
    bool playing = false;
    bool loop = false;
    Sound sound;
  };
  bool Valid(int voice) const;
  Sounding Heard(const Sound& s) const;

  std::vector<Voice> voices_;
  std::vector<Sound> oneShots_;
  std::array<float, 2> gains_ = {1, 1};  // by SoundGroup
  Ticks now_ = 0;
};

}  // namespace snack
