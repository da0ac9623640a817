#include "game/frame/LanguageSetting.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "support/GameEngine.h"

namespace snack::test {
namespace {

// The game's table of languages is English and the catalogues of po/LINGUAS,
// each with its own number in the store.
TEST(GameLanguages, TheTableIsEnglishAndTheCataloguesOfLinguas) {
  std::ifstream linguas(std::filesystem::path(SNACK_SOURCE_ASSETS).parent_path() / "po" / "LINGUAS");
  std::set<std::string> catalogues;
  for (std::string line; std::getline(linguas, line);) {
    std::istringstream words(line.substr(0, line.find('#')));
    for (std::string code; words >> code;) catalogues.insert(code);
  }
  std::set<std::string> table;
  std::set<int32_t> numbers;
  for (const GameLanguage& l : kGameLanguages) {
    if (std::string(l.code) != "en") table.insert(l.code);
    EXPECT_NE(l.stored, 0) << l.code;
    EXPECT_TRUE(numbers.insert(l.stored).second) << l.code << " shares its number";
    EXPECT_EQ(FindGameLanguage(l.code), &l);
  }
  EXPECT_EQ(table, catalogues);
  EXPECT_EQ(FindGameLanguage("nl"), nullptr);
}

TEST(LanguageSetting, TheChoiceIsStoredByNumberAndForgottenWithAnEmptyCode) {
  GameEngine g;
  EXPECT_EQ(StoredLanguage(g->prefs), nullptr);
  g->translations.systemLanguage = "en";
  std::string why;
  ASSERT_TRUE(ChangeLanguage(*g.engine, "en", &why)) << why;
  EXPECT_EQ(g->prefs.GetInt(kLanguageKey), 1);
  EXPECT_STREQ(StoredLanguage(g->prefs)->code, "en");
  EXPECT_FALSE(ChangeLanguage(*g.engine, "xx", &why));
  EXPECT_EQ(g->prefs.GetInt(kLanguageKey), 1) << "a code the game does not speak changes nothing";
  // Without a catalogue folder German cannot be read: nothing changes either.
  EXPECT_FALSE(ChangeLanguage(*g.engine, "de", &why));
  EXPECT_NE(why.find("snackshift.mo"), std::string::npos) << why;
  EXPECT_EQ(g->prefs.GetInt(kLanguageKey), 1);
  ASSERT_TRUE(ChangeLanguage(*g.engine, ""));
  EXPECT_EQ(g->prefs.GetInt(kLanguageKey), 0);
  EXPECT_EQ(StoredLanguage(g->prefs), nullptr);
  g->prefs.SetInt(kLanguageKey, 999);
  EXPECT_EQ(StoredLanguage(g->prefs), nullptr) << "a number from a later version is no choice";
}

}  // namespace
}  // namespace snack::test
