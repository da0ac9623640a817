#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/StopSignals.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  snack::CommandLine commandLine;
  std::string error;
  if (!snack::ParseCommandLine(args, commandLine, error)) {
    std::fprintf(stderr, "snackshift: %s\n", error.c_str());
    return 2;
  }
  if (commandLine.help) {
    std::fputs(snack::HelpText().c_str(), stdout);
    return 0;
  }
  if (commandLine.version) {
    std::fputs(snack::VersionText().c_str(), stdout);
    return 0;
  }
  snack::StopSignals::Install();
  snack::App app(commandLine);
  // Started from the desktop menu, nobody reads stderr.
  app.ShowErrorsInBoxes(!isatty(STDERR_FILENO));
  if (!app.Start(&error)) return 1;
  const int status = app.Run(std::cin, std::cout);
  // Saved and flushed by now: the process ends without tearing down what
  // the system frees anyway.
  app.PrepareQuickExit();
  std::cout.flush();
  std::fflush(nullptr);
  std::_Exit(status);
}
