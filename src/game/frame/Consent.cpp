#include "game/frame/Consent.h"

#include "engine/Engine.h"
#include "game/ads/AdsManagerWrapper.h"
#include "game/analytics/Analytics.h"
#include "game/frame/StoredKeys.h"

namespace snack {

bool Consent::Given(const Engine& engine) { return engine.prefs.GetInt(keys::kUserConsent) != 0; }

void Consent::Change(Engine& engine, bool yes) {
  engine.prefs.SetInt(keys::kUserConsent, yes ? 1 : 0);
  engine.prefs.SetInt(keys::kTermsShown, 1);
  engine.prefs.RequestFlush();
  engine.log.Info(std::string("privacy: the player said ") + (yes ? "yes" : "no") + " in the settings");
  if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance(engine))
    ads->ChangeConsent(yes);
  else
    Analytics::Of(engine).Start(yes);
}

}  // namespace snack
