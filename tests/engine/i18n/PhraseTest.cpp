#include "engine/i18n/Phrase.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/i18n/Translations.h"
#include "support/Catalogs.h"

namespace snack::test {
namespace {

// A French catalogue of a few phrases, read as the game reads one.
class PhraseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CompileCatalog(folder.path(), "fr", PoHeader("nplurals=2; plural=(n > 1);") + R"(
#, python-brace-format
msgid "Level {level} is waiting"
msgstr "Le niveau {level} t'attend"

#, python-brace-format
msgid "Your reward in {n} second"
msgid_plural "Your reward in {n} seconds"
msgstr[0] "Ta récompense dans {n} seconde"
msgstr[1] "Ta récompense dans {n} secondes"

#, python-brace-format
msgid "{status}  {percent}%"
msgstr "{status}  {percent} %"

msgid "Opening the kitchen…"
msgstr "Ouverture de la cuisine…"

msgctxt "start the shift"
msgid "Play"
msgstr "C'est parti"
)"));
    std::string error;
    ASSERT_TRUE(french.Load(folder.path(), "fr", &error)) << error;
  }
  TempDir folder;
  Translations french;
  Translations english;
};

TEST_F(PhraseTest, FillsItsPlacesInEnglishAndInTheLanguageShown) {
  const Phrase level = Phrase(N_("Level {level} is waiting")).With("level", 7);
  EXPECT_EQ(level.English(), "Level 7 is waiting");
  bool fromCatalog = false;
  EXPECT_EQ(level.In(french, &fromCatalog), "Le niveau 7 t'attend");
  EXPECT_TRUE(fromCatalog);
  EXPECT_EQ(level.In(english, &fromCatalog), "Level 7 is waiting");
  EXPECT_FALSE(fromCatalog);
  EXPECT_EQ(Phrase("Play", "start the shift").In(french), "C'est parti");
  EXPECT_EQ(Phrase("Play").In(french, &fromCatalog), "Play") << "another context is another message";
  EXPECT_FALSE(fromCatalog);
}

TEST_F(PhraseTest, ACountedPhraseTakesTheFormOfItsLanguage) {
  auto reward = [](int64_t n) { return Phrase(NP_("Your reward in {n} second", "Your reward in {n} seconds"), n); };
  EXPECT_EQ(reward(1).English(), "Your reward in 1 second");
  EXPECT_EQ(reward(0).English(), "Your reward in 0 seconds");
  EXPECT_EQ(reward(3).English(), "Your reward in 3 seconds");
  EXPECT_EQ(reward(0).In(french), "Ta récompense dans 0 seconde");
  EXPECT_EQ(reward(1).In(french), "Ta récompense dans 1 seconde");
  EXPECT_EQ(reward(2).In(french), "Ta récompense dans 2 secondes");
  EXPECT_EQ(reward(2).In(english), "Your reward in 2 seconds");
}

TEST_F(PhraseTest, WordsPutInAPlaceAreTranslatedToo) {
  const Phrase line =
      Phrase(N_("{status}  {percent}%")).WithWords("status", N_("Opening the kitchen…")).With("percent", 83);
  EXPECT_EQ(line.English(), "Opening the kitchen…  83%");
  bool fromCatalog = false;
  EXPECT_EQ(line.In(french, &fromCatalog), "Ouverture de la cuisine…  83 %");
  EXPECT_TRUE(fromCatalog);
  const Phrase untranslated = Phrase(N_("{status}  {percent}%")).WithWords("status", "Frying").With("percent", 5);
  EXPECT_EQ(untranslated.In(french, &fromCatalog), "Frying  5 %");
  EXPECT_FALSE(fromCatalog) << "one of its words is English";
}

TEST(FillPlaces, PutsEachValueInItsPlacesAndLeavesTheRest) {
  EXPECT_EQ(FillPlaces("{a} and {b}, {a}", {{"a", "1"}, {"b", "{a}"}}), "1 and {a}, 1");
  EXPECT_EQ(FillPlaces("{unknown} {a", {{"a", "1"}}), "{unknown} {a");
  EXPECT_EQ(FillPlaces("", {{"a", "1"}}), "");
  EXPECT_EQ(FillPlaces("no places", {}), "no places");
}

}  // namespace
}  // namespace snack::test
