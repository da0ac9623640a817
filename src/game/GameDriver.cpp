#include "game/GameDriver.h"

namespace snack {

void RegisterDriverCommands(std::map<std::string, DriverCommand>& commands) {
  RegisterFrontendDriverCommands(commands);
  RegisterSettingsDriverCommands(commands);
}

void ReportGameState(Engine& engine, Json& state) {
  ReportFrameState(engine, state);
  ReportShiftState(engine, state);
  ReportSettingsState(engine, state);
  ReportKitchenState(engine, state);
  ReportStartupState(engine, state);
  ReportAdsState(engine, state);
}

}  // namespace snack
