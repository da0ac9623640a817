#include "game/ads/AdsController.h"

#include "engine/Engine.h"
#include "game/ads/AdsManagerWrapper.h"

namespace snack {

void AdsController::Describe(TypeBuilder<AdsController>& b) {
  b.Base<Component>();
  b.Field("adsIcon", &AdsController::adsIcon);
  b.Field("_IndexToCallAd", &AdsController::IndexToCallAd);
  b.Field("_menuIndex", &AdsController::_menuIndex);
}

void AdsController::OnEnable() {
  // Without adverts the badge would speak of adverts that never come.
  if (adsIcon) adsIcon->SetActive(!AdsManagerWrapper::AdvertsOff(engine()));
  if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance(engine())) {
    ads->ShowBanner(AdPosition::TopCenter);
    ads->ShowInterstitial();
  }
}

void AdsController::OnDisable() {
  if (adsIcon) adsIcon->SetActive(false);
  // The banner is requested again here, not hidden; of the two components, only Adsenable takes
  // its advert down.
  if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance(engine())) ads->ShowBanner(AdPosition::TopCenter);
}

namespace AnabledisableAds {

void Adsenable::Describe(TypeBuilder<Adsenable>& b) { b.Base<Component>(); }

void Adsenable::OnEnable() {
  if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance(engine())) ads->ShowRectBanner(AdPosition::BottomRight);
}

void Adsenable::OnDisable() {
  if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance(engine())) ads->HideRectBanner();
}

}  // namespace AnabledisableAds
}  // namespace snack
