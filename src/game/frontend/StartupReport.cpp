#include "engine/Engine.h"
#include "game/GameDriver.h"
#include "game/frame/StoredKeys.h"
#include "game/frontend/SplashManage.h"

namespace snack {

// "consent": the stored answer to the terms (null before there is one) and,
// on the start-up screen, "startup": the seconds until the game scene loads
// (null while the terms wait for an answer) and what the waiting line says.
void ReportStartupState(Engine& engine, Json& state) {
  const PrefStore& prefs = engine.prefs;
  state.Set("consent", prefs.GetInt(keys::kTermsShown) == 0 ? Json() : Json(prefs.GetInt(keys::kUserConsent) != 0));
  if (engine.ActiveSceneBuildIndex() != 0) return;
  SplashManage* splash = engine.FindObjectOfType<SplashManage>();
  if (!splash) return;
  Json startup = Json::MakeObject();
  std::optional<double> left = splash->SecondsLeft();
  startup.Set("secondsLeft", left ? Json(*left) : Json());
  startup.Set("waitingForAnswer", splash->WaitingForAnswer());
  startup.Set("status", splash->Status());
  state.Set("startup", std::move(startup));
}

}  // namespace snack
