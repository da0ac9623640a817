#include "game/GameDriver.h"

namespace snack {

void RegisterFrontendDriverCommands(std::map<std::string, DriverCommand>&) {}

}  // namespace snack
