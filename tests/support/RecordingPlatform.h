#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace snack::test {

// Records the addresses the game asks the machine to open.
class RecordingPlatform : public Platform {
 public:
  bool OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

}  // namespace snack::test
