#include "engine/i18n/MessageCatalog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/Catalogs.h"

namespace snack::test {
namespace {

const std::string kGermanPo = PoHeader() + R"(msgid "Play"
msgstr "Spielen"

msgctxt "start the shift"
msgid "Play"
msgstr "Los geht's"

msgid "Your reward in {n} second"
msgid_plural "Your reward in {n} seconds"
msgstr[0] "Deine Belohnung in {n} Sekunde"
msgstr[1] "Deine Belohnung in {n} Sekunden"

msgid "Later"
msgstr ""

#, fuzzy
msgid "Rate"
msgstr "Bewerten"

msgid "Line one\nline two"
msgstr "Zeile eins\nZeile \"zwei\""
)";

class MessageCatalogTest : public ::testing::Test {
 protected:
  MessageCatalog Compiled(const std::string& po, const std::string& options = std::string()) {
    EXPECT_TRUE(CompileCatalog(folder.path(), "de", po, options));
    MessageCatalog catalog;
    std::string error;
    EXPECT_TRUE(catalog.ReadFile(folder.path(), "de", &error)) << error;
    return catalog;
  }
  std::string Bytes() { return ReadFile(MessageCatalog::FileOf(folder.path(), "de")); }
  TempDir folder;
};

TEST_F(MessageCatalogTest, ReadsWhatMsgfmtWritesInEitherByteOrder) {
  for (const char* order : {"--endianness=little", "--endianness=big"}) {
    SCOPED_TRACE(order);
    MessageCatalog de = Compiled(kGermanPo, order);
    ASSERT_NE(de.Find("", "Play"), nullptr);
    EXPECT_EQ(*de.Find("", "Play"), "Spielen");
    EXPECT_EQ(*de.Find("start the shift", "Play"), "Los geht's");
    EXPECT_EQ(de.Find("other", "Play"), nullptr);
    EXPECT_EQ(*de.Find("", "Line one\nline two"), "Zeile eins\nZeile \"zwei\"");
    EXPECT_EQ(*de.FindPlural("", "Your reward in {n} second", 1), "Deine Belohnung in {n} Sekunde");
    EXPECT_EQ(*de.FindPlural("", "Your reward in {n} second", 0), "Deine Belohnung in {n} Sekunden");
    EXPECT_EQ(*de.FindPlural("", "Your reward in {n} second", 7), "Deine Belohnung in {n} Sekunden");
    // Untranslated and fuzzy entries show in English: the catalogue has none.
    EXPECT_EQ(de.Find("", "Later"), nullptr);
    EXPECT_EQ(de.Find("", "Rate"), nullptr);
    EXPECT_EQ(de.HeaderField("Plural-Forms"), "nplurals=2; plural=(n != 1);");
    EXPECT_EQ(de.Size(), 4u);
  }
}

TEST_F(MessageCatalogTest, TheHeadersPluralRuleChoosesTheForm) {
  MessageCatalog fr = Compiled(PoHeader("nplurals=2; plural=(n > 1);") + R"(msgid "{n} coin"
msgid_plural "{n} coins"
msgstr[0] "{n} pièce"
msgstr[1] "{n} pièces"
)");
  EXPECT_EQ(*fr.FindPlural("", "{n} coin", 0), "{n} pièce");
  EXPECT_EQ(*fr.FindPlural("", "{n} coin", 1), "{n} pièce");
  EXPECT_EQ(*fr.FindPlural("", "{n} coin", 2), "{n} pièces");
}

TEST_F(MessageCatalogTest, ADamagedFileIsRefusedWithWhatIsWrongAndLeavesTheCatalogueEmpty) {
  Compiled(kGermanPo);
  const std::string good = Bytes();
  auto word = [](std::string s, size_t at, uint32_t v) {
    std::memcpy(s.data() + at, &v, 4);
    return s;
  };
  uint32_t originals = 0;
  std::memcpy(&originals, good.data() + 12, 4);
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  };
  const Case cases[] = {
      {"empty", "", "too short"},
      {"not a catalogue", std::string(64, 'x'), "magic"},
      {"cut short", good.substr(0, good.size() / 2), "damaged"},
      {"a table past the end", word(good, 12, 0x7ffffff0), "damaged"},
      {"a string past the end", word(good, originals + 4, 0x7ffffff0), "outside the file"},
      {"a later revision", word(good, 4, 0x00020000), "revision"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageCatalog catalog;
    ASSERT_TRUE(catalog.Read(good, nullptr));
    std::string error;
    EXPECT_FALSE(catalog.Read(c.bytes, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(catalog.Size(), 0u);
    EXPECT_EQ(catalog.Find("", "Play"), nullptr);
  }
}

TEST_F(MessageCatalogTest, TextThatIsNotUtf8IsRefused) {
  std::string po = kGermanPo;
  po.replace(po.find("charset=UTF-8"), 13, "charset=ISO-8859-1");
  po += "\nmsgid \"Cheese\"\nmsgstr \"K\xe4se\"\n";
  ASSERT_TRUE(CompileCatalog(folder.path(), "de", po));
  MessageCatalog catalog;
  std::string error;
  EXPECT_FALSE(catalog.ReadFile(folder.path(), "de", &error));
  EXPECT_NE(error.find("not UTF-8"), std::string::npos) << error;
  EXPECT_EQ(catalog.Find("", "Play"), nullptr);
}

TEST_F(MessageCatalogTest, AMissingFileIsNamedInTheError) {
  MessageCatalog catalog;
  std::string error;
  EXPECT_FALSE(catalog.ReadFile(folder.path(), "it", &error));
  EXPECT_NE(error.find((folder.path() / "it" / "LC_MESSAGES" / "snackshift.mo").string()), std::string::npos) << error;
}

TEST(ShippedCatalogues, EachReadsWithItsLanguagesPluralRule) {
  struct Case {
    const char* code;
    const char* play;
    const char* zeroSeconds;
  };
  const Case cases[] = {{"de", "Spielen", "Deine Belohnung in {n} Sekunden"},
                        {"fr", "Jouer", "Ta récompense dans {n} seconde"},
                        {"es", "Jugar", "Tu premio en {n} segundos"},
                        {"it", "Gioca", "Il premio tra {n} secondi"},
                        {"pt_BR", "Jogar", "Sua recompensa em {n} segundo"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    MessageCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.ReadFile(std::filesystem::path(SNACK_TEST_BINARY_DIR) / "locale", c.code, &error)) << error;
    EXPECT_EQ(catalog.HeaderField("Language"), c.code);
    ASSERT_NE(catalog.Find("", "Play"), nullptr);
    EXPECT_EQ(*catalog.Find("", "Play"), c.play);
    const std::string* zero = catalog.FindPlural("", "Your reward in {n} second", 0);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(*zero, c.zeroSeconds);
  }
}

}  // namespace
}  // namespace snack::test
