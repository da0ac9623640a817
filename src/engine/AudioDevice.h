#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Time.h"

namespace snack {

// Which of the player's two volumes a sound plays under: the background
// tracks are music, everything else (clicks, the kitchen, the fryer loop) is
// effects.
enum class SoundGroup { Effects, Music };
inline constexpr std::array<SoundGroup, 2> kSoundGroups = {SoundGroup::Effects, SoundGroup::Music};
// "effects", "music".
const char* SoundGroupName(SoundGroup group);

// A sound being played right now, as the device plays it.
struct Sounding {
  std::string clip;
  SoundGroup group = SoundGroup::Effects;
  // What reaches the speakers, 0 to 1: the sound's own volume times its
  // group's gain.
  float level = 1;
};

// The sound output a backend gives the engine. A voice is one audio
// source's channel: it plays one clip at a time, looping or not. One-shots
// overlap freely on their own channels. Every sound belongs to a group, and
// a group's gain scales all of its sounds, those already playing included.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual int CreateVoice() = 0;
  virtual void ReleaseVoice(int voice) = 0;
  virtual void Play(int voice, const ClipAsset& clip, bool loop, float volume, SoundGroup group) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void PlayOneShot(const ClipAsset& clip, float volume, SoundGroup group) = 0;
  // Scales every sound of `group` (0 silent, 1 as the game asks), now and
  // from now on: the player's volumes and mute. Both gains start at 1.
  virtual void SetGroupGain(SoundGroup group, float gain) = 0;
  // What is sounding now (voices and one-shots), at its level.
  virtual std::vector<Sounding> SoundingNow() const = 0;
  // Called once per frame with the real time, for devices that keep time
  // themselves (the silent one ends clips when their length has passed).
  virtual void Tick(Ticks /*realNow*/) {}
  // Whether the device takes a clip lent for each play (ClipAsset::hold,
  // music) and lets it go once it no longer plays it; one that keeps a copy
  // of every clip it plays (the browser's page) wants them held (`pcm`).
  virtual bool PlaysLentClips() const { return false; }
};

}  // namespace snack
