#include "game/ads/AdTypes.h"

#include "engine/TypeRegistry.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsManagerWrapper.h"
#include "game/ads/HouseAdView.h"
#include "game/ads/RewardedVideo.h"
#include "game/ads/WithoutAdverts.h"

namespace snack {

void RegisterAdTypes(TypeRegistry& r) {
  r.Register<AdsManagerWrapper>("AdsManagerWrapper");
  r.Register<AdsController>("AdsController");
  r.Register<AnabledisableAds::Adsenable>("_Adsenable");
  r.Register<HouseAdView>("HouseAdView");
  r.Register<RewardedVideo>("RewardedVideo");
  r.Register<WithoutAdverts>("WithoutAdverts");
}

}  // namespace snack
