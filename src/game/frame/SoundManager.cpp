#include "game/frame/SoundManager.h"

namespace snack {

void SoundManager::Describe(TypeBuilder<SoundManager>& b) {
  b.Base<Component>();
  b.Field("Looper", &SoundManager::Looper);
  b.Field("OneShotLooper", &SoundManager::OneShotLooper);
  b.Field("BGz", &SoundManager::BGz);
  b.Field("Buttons", &SoundManager::Buttons);
  b.Field("Upgrade", &SoundManager::Upgrade);
  b.Field("LevelCompleted", &SoundManager::LevelCompleted);
  b.Field("FrySound", &SoundManager::FrySound);
  b.Field("sparkle", &SoundManager::sparkle);
  b.Field("RecipeComplete", &SoundManager::RecipeComplete);
  b.Field("itemTrashed", &SoundManager::itemTrashed);
  b.Field("CoinCollect", &SoundManager::CoinCollect);
  b.Field("Tap", &SoundManager::Tap);
  b.Field("Burnt", &SoundManager::Burnt);
  b.Method("PlayBackGround", &SoundManager::PlayBackGround);
  b.Method("StopPlayBackGround", &SoundManager::StopPlayBackGround);
  b.Method("PlayClick", &SoundManager::PlayClick);
  // Scene controls name a clip of the bank.
  b.Method("PlayOneShot",
           [](SoundManager& s, std::string clip) { s.PlayOneShots(AudioClip{s.engine().assets.FindClip(clip)}); });
}

void SoundManager::PlayBackGround(int index) {
  // The sign is tested before the casts to size_t below, so a negative index never reaches the
  // vector.
  if (!Looper || index < 0 || index >= static_cast<int>(BGz.size())) return;
  Looper->clip = BGz[static_cast<size_t>(index)];
  Looper->Play();
}

void SoundManager::StopPlayBackGround(int index) {
  if (!Looper || index < 0 || index >= static_cast<int>(BGz.size())) return;
  Looper->clip = BGz[static_cast<size_t>(index)];
  Looper->Stop();
}

void SoundManager::PlayOneShots(AudioClip toPlay) {
  if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(toPlay);
}

void SoundManager::PlayToggleForOneShotSloop(AudioClip clips) {
  if (!OneShotLooper) return;
  // The clip that is playing is not compared with the new one. Asking for a second clip during a
  // loop just stops the loop, and another call is needed to start it.
  if (!clips || OneShotLooper->IsPlaying()) {
    OneShotLooper->Stop();
    return;
  }
  OneShotLooper->clip = clips;
  OneShotLooper->Play();
}

void SoundManager::PlayClick() {
  if (!Buttons.empty()) PlayOneShots(Buttons[0]);
}

}  // namespace snack
