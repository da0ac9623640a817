#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  snack::CommandLine cl;
  std::string error;
  if (!snack::ParseCommandLine(args, cl, error)) {
    std::fprintf(stderr, "snackshift: %s\n", error.c_str());
    return 2;
  }
  return 0;
}
