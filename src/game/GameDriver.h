#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace snack {

class Engine;

// What the game sees of the driver protocol (implemented by the app): it can
// run any driver command and read the answer, as a tool on the other end of
// the pipe would.
class DriverApi {
 public:
  virtual ~DriverApi() = default;
  // Runs one command line ("press Play", "advance 1.5") and returns its answer.
  virtual Json Run(const std::string& commandLine) = 0;
  virtual Engine& engine() = 0;
};

// A command the game adds to the protocol; the answer must carry "ok".
using DriverCommand = std::function<Json(DriverApi&, const std::vector<std::string>& args)>;

// The game's own commands ("start SHOP LEVEL"). A name that a built-in
// command has already (press, state, ...) stops the game's start with an
// error naming it.
void RegisterDriverCommands(std::map<std::string, DriverCommand>& commands);

// Adds the game's parts of the driver's `state` answer.
void ReportGameState(Engine& engine, Json& state);

// Each subsystem's part of the state.
void ReportFrameState(Engine& engine, Json& state);
void ReportShiftState(Engine& engine, Json& state);
void ReportKitchenState(Engine& engine, Json& state);
void ReportAdsState(Engine& engine, Json& state);
void ReportStartupState(Engine& engine, Json& state);
// After the shift's part: it adds to its "panels".
void ReportSettingsState(Engine& engine, Json& state);
void RegisterFrontendDriverCommands(std::map<std::string, DriverCommand>& commands);
void RegisterSettingsDriverCommands(std::map<std::string, DriverCommand>& commands);

}  // namespace snack
