#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "backends/raster/TextRasterizer.h"
#include "game/frame/GameLanguages.h"
#include "support/PoFile.h"

namespace snack::test {
namespace {

// The game's lettering has a glyph, in both weights, for every character of
// every catalogue and of the languages' own names (the settings' Language
// row, never translated): nothing is drawn in a fallback font.
TEST(FontCoverage, TheShippedFontHasEveryCharacterOfEveryCatalogue) {
  TextRasterizer font(TextRasterizer::kGameFamily);
  std::string error;
  ASSERT_TRUE(font.Ready(&error)) << error;
  const std::filesystem::path po = std::filesystem::path(SNACK_SOURCE_ASSETS).parent_path() / "po";
  std::vector<std::filesystem::path> files = {po / "snackshift.pot"};
  for (const GameLanguage& l : kGameLanguages)
    if (std::string(l.code) != "en") files.push_back(po / (std::string(l.code) + ".po"));
  for (const auto& file : files) {
    const std::vector<PoEntry> entries = ReadPo(file);
    EXPECT_FALSE(entries.empty()) << file;
    for (const PoEntry& e : entries) {
      std::string all = e.id + e.plural;
      for (const std::string& t : e.translations) all += t;
      std::string missing;
      EXPECT_TRUE(font.Covers(all, &missing)) << file.filename() << ": \"" << e.id << "\" needs " << missing;
    }
  }
  for (const GameLanguage& l : kGameLanguages) {
    std::string missing;
    EXPECT_TRUE(font.Covers(l.name, &missing)) << "\"" << l.name << "\" needs " << missing;
  }
}

}  // namespace
}  // namespace snack::test
