/*
 * Runs a timed routine from Start that asks for an interstitial after one second and hides the
 * cover after two, even when there is no ads manager.
 */
#include "game/frontend/LoadingScript.h"

#include "engine/Engine.h"
#include "game/ads/AdsManagerWrapper.h"

namespace snack {

void LoadingScript::Describe(TypeBuilder<LoadingScript>& b) {
  b.Base<Component>();
  b.Field("loading", &LoadingScript::loading);
}

void LoadingScript::Start() { StartRoutine(Cover()); }

Routine LoadingScript::Cover() {
  co_await WaitSeconds(1);
  if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance(engine())) ads->ShowInterstitial();
  co_await WaitSeconds(1);
  if (loading) loading->SetActive(false);
}

}  // namespace snack
