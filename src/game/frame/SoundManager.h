#pragma once

#include <vector>

#include "engine/ui/AudioSource.h"
#include "game/frame/Singleton.h"

namespace snack {

// Plays the game's audio: one looping background track, one toggled loop for
// kitchen noise, and overlapping one-shot effects.
class SoundManager : public Singleton<SoundManager> {
 public:
  static void Describe(TypeBuilder<SoundManager>& b);

  Ref<AudioSource> Looper;         // plays the background track
  Ref<AudioSource> OneShotLooper;  // plays the toggled kitchen loop
  std::vector<AudioClip> BGz;      // background tracks: 0 main menu, 1 restaurants
  std::vector<AudioClip> Buttons;  // button clicks; element 0 is the one played
  AudioClip Upgrade;
  AudioClip LevelCompleted;
  AudioClip FrySound;
  AudioClip sparkle;
  AudioClip RecipeComplete;
  AudioClip itemTrashed;
  AudioClip CoinCollect;
  AudioClip Tap;
  AudioClip Burnt;

  void PlayBackGround(int index);
  void StopPlayBackGround(int index);
  // Plays once on the manager's own audio source, overlapping whatever plays.
  void PlayOneShots(AudioClip toPlay);
  // Stops the kitchen loop when it plays or no clip is given, else starts `clips`.
  void PlayToggleForOneShotSloop(AudioClip clips);
  // The first button click, the one every control uses.
  void PlayClick();
};

}  // namespace snack
