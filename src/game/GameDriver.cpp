#include "game/GameDriver.h"

namespace snack {

Json DriverOk() {
  Json j = Json::MakeObject();
  j.Set("ok", true);
  return j;
}

Json DriverFailure(const std::string& error) {
  Json j = Json::MakeObject();
  j.Set("ok", false);
  j.Set("error", error);
  return j;
}

void RegisterDriverCommands(GameDriverCommands& commands) { RegisterFrontendDriverCommands(commands); }

void ReportGameState(Engine& engine, Json& state) {
  ReportFrameState(engine, state);
  ReportShiftState(engine, state);
  ReportSettingsState(engine, state);
  ReportKitchenState(engine, state);
  ReportStartupState(engine, state);
  ReportAdsState(engine, state);
}

}  // namespace snack
