#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/i18n/Translations.h"
#include "support/Catalogs.h"

namespace snack::test {
namespace {

// A label keeps its English in `text`, as the game reads and writes it, and
// shows it in the language of the moment.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CompileCatalog(folder.path(), "de", PoHeader() + R"(
msgid "Play"
msgstr "Spielen"

msgctxt "start the shift"
msgid "Play"
msgstr "Los geht's"

msgid "Level {level} is waiting"
msgstr "Level {level} wartet"

msgid "Donuts"
msgstr "Donuts"

msgid "Fryer"
msgstr "Fritteuse"
)"));
    label = engine->CreateObject("Label")->AddComponent<Text>();
  }
  void German() {
    std::string error;
    ASSERT_TRUE(engine->translations.Load(folder.path(), "de", &error)) << error;
  }
  TempDir folder;
  TestEngine engine;
  Text* label = nullptr;
};

TEST_F(TextTest, ShowsItsEnglishInTheLanguageOfTheMomentAndFollowsAChangeAtOnce) {
  label->text = "Play";
  bool fromCatalog = true;
  EXPECT_EQ(label->Shown(engine->translations, &fromCatalog), "Play");
  EXPECT_FALSE(fromCatalog);
  German();
  EXPECT_EQ(label->Shown(engine->translations, &fromCatalog), "Spielen");
  EXPECT_TRUE(fromCatalog);
  label->context = "start the shift";
  EXPECT_EQ(label->Shown(engine->translations), "Los geht's");
  label->text = "42";
  EXPECT_EQ(label->Shown(engine->translations, &fromCatalog), "42") << "what no catalogue holds shows as it is";
  EXPECT_FALSE(fromCatalog);
  engine->translations.UseEnglish();
  label->text = "Play";
  EXPECT_EQ(label->Shown(engine->translations), "Play");
  EXPECT_EQ(label->text, "Play") << "the game's own text stays English";
}

// A language's own name reads the same in every language, even where a
// catalogue happens to hold the same word.
TEST_F(TextTest, AnUntranslatableLabelShowsItsTextAsItIs) {
  German();
  label->text = "Fryer";
  EXPECT_EQ(label->Shown(engine->translations), "Fritteuse");
  label->translatable = false;
  bool fromCatalog = true;
  EXPECT_EQ(label->Shown(engine->translations, &fromCatalog), "Fryer") << "and at once, though the text is the same";
  EXPECT_FALSE(fromCatalog);
  label->translatable = true;
  EXPECT_EQ(label->Shown(engine->translations), "Fritteuse");
}

TEST_F(TextTest, APhraseShowsUntilTheTextIsWrittenAgain) {
  German();
  label->Say(Phrase(N_("Level {level} is waiting")).With("level", 4));
  EXPECT_EQ(label->text, "Level 4 is waiting");
  EXPECT_EQ(label->Shown(engine->translations), "Level 4 wartet");
  engine->translations.UseEnglish();
  EXPECT_EQ(label->Shown(engine->translations), "Level 4 is waiting");
  German();
  label->text = "7";
  EXPECT_EQ(label->Shown(engine->translations), "7") << "the game wrote over the phrase";
}

TEST_F(TextTest, APhraseSaidUnderAKeyKeepsTheKeyAsTheText) {
  German();
  // The market's upgrade dialog: its title names the upgrade, and shows the item as the panel calls it.
  label->Say(Phrase("Fryer"), std::string("Donuts"));
  EXPECT_EQ(label->text, "Donuts");
  EXPECT_EQ(label->Shown(engine->translations), "Fritteuse");
  label->Say(Phrase("Fryer"), std::string("Donuts"));
  EXPECT_EQ(label->Shown(engine->translations), "Fritteuse");
  label->text = "Donuts";
  EXPECT_EQ(label->Shown(engine->translations), "Fritteuse") << "the same key, the same phrase";
}

}  // namespace
}  // namespace snack::test
