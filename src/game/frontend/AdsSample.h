#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/ui/Text.h"

namespace snack {

// The advert review scene ("AdsSample", loaded by the test screen): one
// button per advert format, the wrapper's last diagnostic line and what the
// service has loaded and shows, for checking every format by hand.
class AdsSample : public Component {
 public:
  static void Describe(TypeBuilder<AdsSample>& b);

  Ref<Text> logLine;    // the wrapper writes its diagnostics here
  Ref<Text> stateLine;  // started, loaded, showing
  Ref<Text> rewardLine;
  int32_t rewards = 0;  // rewards received from rewarded videos

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowInterstitial();
  void ShowRewardedVideo();
  void ShowBanner();
  void HideBanner();
  void ShowRectBanner();
  void HideRectBanner();
  void ShowAppOpen();
  // Goes on to the game scene, with the service still running.
  void PlayGame();
};

}  // namespace snack
