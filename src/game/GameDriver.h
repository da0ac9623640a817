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

// How every driver command is described, the built-in ones (src/app/Driver.cpp)
// and the game's alike. The driver checks the number of words against it before
// the command runs, quoting the usage line when it is off, and `help` prints the
// usage lines of all of them.
struct DriverCommandForm {
  static constexpr size_t kEveryWord = static_cast<size_t>(-1);
  std::string usage;   // "start SHOP LEVEL"
  size_t minArgs = 0;  // words after the command's name
  size_t maxArgs = 0;
  // How many words come before the free-text rest of the line (the VALUE of
  // `set`, the ARG of `call`); by default every word is split.
  size_t rawAfter = kEveryWord;
};

// A command the game adds to the protocol: it is given the words after its
// name, as many as its form allows, and answers with DriverOk() or
// DriverFailure() (the driver refuses an answer without "ok").
using DriverCommand = std::function<Json(DriverApi&, const std::vector<std::string>& args)>;
struct GameDriverCommand {
  DriverCommandForm form;
  DriverCommand run;
};
using GameDriverCommands = std::map<std::string, GameDriverCommand>;

// The two shapes of an answer: {"ok": true} to add to, and {"ok": false,
// "error": ERROR}, the one way every command, built-in or the game's, says
// what went wrong.
Json DriverOk();
Json DriverFailure(const std::string& error);

// The game's own commands ("start SHOP LEVEL"). Each subsystem adds its own
// (RegisterFrontendDriverCommands ...), and this calls them all. A name that a
// built-in command has already (press, state, ...) stops the game's start with
// an error naming it.
void RegisterDriverCommands(GameDriverCommands& commands);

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
void RegisterFrontendDriverCommands(GameDriverCommands& commands);

}  // namespace snack
