#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "support/RealGame.h"
#include "support/TestEngine.h"
#include "support/TestFiles.h"

namespace snack::test {

// An assets folder of the game's layout holding only what a test writes.
struct TempAssets {
  TempDir dir;
  TempAssets() {
    WriteScene("Empty", R"({"objects": []})");
    WriteFile(dir.path() / "scenes" / "build.json", R"({"scenes": ["Empty"]})");
  }
  void WriteScene(const std::string& name, const std::string& text) const {
    WriteFile(dir.path() / "scenes" / (name + ".scene.json"), text);
  }
  // A sound recipe copied from the game's own, so clips have real lengths.
  void CopyRecipe(const std::string& name) const {
    std::filesystem::create_directories(dir.path() / "audio");
    std::filesystem::copy_file(std::filesystem::path(SNACK_SOURCE_ASSETS) / "audio" / (name + ".json"),
                               dir.path() / "audio" / (name + ".json"));
  }
  const std::filesystem::path& path() const { return dir.path(); }
};

// Paths that find nothing by themselves: every test names its folders.
inline PathSources NoSources() { return PathSources{}; }

inline std::string Text(const Json& j) { return j.Dump(); }

}  // namespace snack::test
