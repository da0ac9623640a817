#include "engine/Engine.h"
#include "game/GameDriver.h"
#include "game/ads/AdsManagerWrapper.h"

namespace snack {

// "ads": whether the service started, and which adverts are loaded and on
// screen. Nothing of the account (key, unit ids, test devices) is shown.
void ReportAdsState(Engine& engine, Json& state) {
  Json ads = Json::MakeObject();
  AdsManagerWrapper* wrapper = AdsManagerWrapper::Instance(engine);
  const AdService* service = wrapper ? wrapper->service() : nullptr;
  ads.Set("off", !wrapper || wrapper->TurnedOff());
  ads.Set("started", wrapper && wrapper->InitSucceded);
  std::optional<bool> consent = wrapper ? wrapper->ConsentGiven() : std::nullopt;
  ads.Set("consentReported", consent ? Json(*consent) : Json());
  Json loaded = Json::MakeArray();
  Json showing = Json::MakeArray();
  if (service) {
    for (AdFormat f : kAdFormats) {
      if (service->IsLoaded(f)) loaded.Push(AdFormatName(f));
      if (service->IsShowing(f)) showing.Push(AdFormatName(f));
    }
  }
  ads.Set("loaded", std::move(loaded));
  ads.Set("showing", std::move(showing));
  state.Set("ads", std::move(ads));
}

}  // namespace snack
