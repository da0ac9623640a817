#pragma once

#include "engine/Component.h"
#include "engine/Value.h"

namespace snack {

// A button that earns its reward with a rewarded video: Watch (its click)
// plays the advert service's rewarded video, and onReward runs when the
// video's reward arrives, never when the player closes it before the end.
// While adverts run but no video is ready, the button on this object cannot
// be pressed. With adverts off there is no video: Watch rewards at once.
class RewardedVideo : public Component {
 public:
  static void Describe(TypeBuilder<RewardedVideo>& b);

  Listeners onReward;  // what the video earns

  void Update() override;
  void Watch();

  // A tap plays a video (adverts run), rather than rewarding at once.
  bool PlaysVideo() const;

 private:
  void Reward();
};

}  // namespace snack
