#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/TestEngine.h"
#include "support/TestFiles.h"

namespace snack {

// A folder of files written by a test, removed again when the test ends.
class TempFolder {
 public:
  const std::filesystem::path& Path() const { return dir_.path(); }

  std::filesystem::path Write(const std::string& name, std::string_view content) const {
    std::filesystem::path file = dir_.path() / name;
    test::WriteFile(file, std::string(content));
    return file;
  }

 private:
  test::TempDir dir_;
};

}  // namespace snack
