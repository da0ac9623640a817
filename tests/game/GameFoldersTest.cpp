#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace snack {
namespace {

// The game's folders depend one way: shift -> market -> kitchen -> frame.
// The kitchen and the market see the shift only through the small views and
// the Counter declared on their own side; an include against the direction
// would bring the circle back.
const std::map<std::string, std::set<std::string>> kMayNotInclude = {
    {"kitchen", {"shift", "market", "frontend"}},
    {"market", {"shift", "frontend"}},
    {"frame", {"shift", "market", "kitchen", "frontend"}},
};

TEST(GameFolders, IncludesFollowTheDirectionShiftMarketKitchenFrame) {
  const std::filesystem::path game = std::filesystem::path(SNACK_SOURCE_ASSETS).parent_path() / "src" / "game";
  ASSERT_TRUE(std::filesystem::is_directory(game)) << game;
  const std::regex include(R"re(^\s*#\s*include\s*"game/([a-z]+)/)re");
  int files = 0;
  for (const auto& [folder, banned] : kMayNotInclude) {
    for (const auto& entry : std::filesystem::directory_iterator(game / folder)) {
      ++files;
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (std::regex_search(line, m, include) && banned.count(m[1].str()))
          ADD_FAILURE() << entry.path().filename().string() << ":" << n << " (" << folder << ") includes " << line;
      }
    }
  }
  EXPECT_GT(files, 20) << "the folders were read";
}

}  // namespace
}  // namespace snack
