#pragma once

#include "engine/Assets.h"
#include "engine/AudioDevice.h"
#include "engine/Component.h"
#include "engine/Time.h"

namespace snack {

// Plays one clip at a time on its own voice, plus any number of one-shots.
// Whether it is playing is worked out here from the clip's length on real
// time, not asked of the sound device, so the game behaves the same with
// every backend and with no sound at all: a non-looping clip plays for its
// length, a looping one until Stop. Every play, one-shot and stop goes into
// the engine's sound log. A switched-off source does not play.
class AudioSource : public Component {
 public:
  static void Describe(TypeBuilder<AudioSource>& b);

  void Play();
  void Stop();
  void PlayOneShot(const AudioClip& oneShot);
  bool IsPlaying() const;

  // playOnAwake plays each time the source is switched on.
  void OnEnable() override;
  // A source that goes away falls silent.
  void OnDisable() override;
  void OnDestroy() override;

  AudioClip clip;
  bool loop = false;
  bool playOnAwake = false;
  float volume = 1;
  // Whose volume the player's settings scale it by: "Music" for the
  // background tracks, "Effects" (the default) for everything else. Its
  // one-shots play in the same group.
  SoundGroup group = SoundGroup::Effects;

 private:
  void Silence();

  bool playing_ = false;
  bool playingLoop_ = false;
  Ticks endsAt_ = 0;  // real time; for a non-looping clip
  int voice_ = -1;
  AudioDevice* voiceDevice_ = nullptr;  // the device the voice belongs to
};

}  // namespace snack
