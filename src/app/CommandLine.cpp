#include "app/CommandLine.h"

namespace snack {

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") out.headless = true;
    else if (a == "--drive") out.drive = true;
    else if (a == "--help" || a == "-h") out.help = true;
    else if (a == "--data-dir") {
      if (!value(v)) return false;
      out.dataDir = v;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      try {
        out.seed = std::stoull(v);
      } catch (...) {
        error = "--seed needs a whole number, got \"" + v + "\"";
        return false;
      }
    } else if (a == "--scene") {
      if (!value(out.scene)) return false;
    } else if (a == "--screenshot") {
      if (!value(out.screenshot)) return false;
    } else {
      error = "unknown option \"" + a + "\" (see --help)";
      return false;
    }
  }
  return true;
}

}  // namespace snack
