#include "game/ads/RewardedVideo.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManagerWrapper.h"

namespace snack {

void RewardedVideo::Describe(TypeBuilder<RewardedVideo>& b) {
  b.Base<Component>();
  b.Field("onReward", &RewardedVideo::onReward);
  b.Method("Watch", &RewardedVideo::Watch);
}

bool RewardedVideo::PlaysVideo() const {
  AdsManagerWrapper* ads = AdsManagerWrapper::Instance(engine());
  return ads && ads->service();
}

void RewardedVideo::Update() {
  Button* button = GetComponent<Button>();
  if (!button) return;
  AdsManagerWrapper* ads = AdsManagerWrapper::Instance(engine());
  const bool ready = !PlaysVideo() || (ads->IsRewardedVideoAvailable() && !ads->FullScreenShown());
  if (button->interactable != ready) button->interactable = ready;
}

void RewardedVideo::Watch() {
  if (!PlaysVideo()) {
    Reward();
    return;
  }
  Ref<RewardedVideo> self(this);
  AdsManagerWrapper::Instance(engine())->ShowRewardedVideo([self] {
    if (self) self->Reward();
  });
}

void RewardedVideo::Reward() { engine().Call(onReward); }

}  // namespace snack
