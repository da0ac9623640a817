#include "engine/i18n/LanguageChoice.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace snack {
namespace {

const std::vector<std::string> kGame = {"en", "de", "fr", "es", "it", "pt_BR"};

TEST(LanguageChoice, TagsAsSystemsAndBrowsersWriteThem) {
  const std::pair<const char*, const char*> cases[] = {
      {"fr_FR.UTF-8", "fr_FR"},
      {"de_AT@euro", "de_AT"},
      {"de_DE.UTF-8@euro", "de_DE"},
      {"pt-BR", "pt_BR"},
      {"PT_br", "pt_BR"},
      {"pt", "pt"},
      {"C", "en"},
      {"POSIX", "en"},
      {"C.UTF-8", "en"},
      {"zh-Hant-TW", "zh_TW"},
      {"es-419", "es_419"},
      {"", ""},
      {"x", ""},
      {"français", ""},
      {"1234", ""},
  };
  for (const auto& [tag, normal] : cases) EXPECT_EQ(NormalLanguageTag(tag), normal) << tag;
}

TEST(LanguageChoice, TheFirstWantedLanguageTheGameSpeaks) {
  struct Case {
    std::vector<std::string> wanted;
    const char* chosen;
  };
  const Case cases[] = {
      {{"fr_FR.UTF-8"}, "fr"},          {{"de_AT@euro"}, "de"}, {{"pt_BR"}, "pt_BR"}, {{"pt"}, "pt_BR"},
      {{"pt_PT.UTF-8"}, "pt_BR"},       {{"it-CH"}, "it"},      {{"C"}, "en"},        {{"en_GB.UTF-8", "de"}, "en"},
      {{"ja_JP", "nl", "es_MX"}, "es"}, {{"zh-Hant-TW"}, "en"}, {{}, "en"},           {{"", "garbage", "DE"}, "de"},
  };
  for (const Case& c : cases) {
    std::string list;
    for (const auto& w : c.wanted) list += w + " ";
    EXPECT_EQ(ChooseLanguage(c.wanted, kGame), c.chosen) << list;
  }
}

TEST(LanguageChoice, TheDesktopsLanguagesAreReadAsGettextReadsThem) {
  using Env = std::map<std::string, std::string>;
  struct Case {
    Env env;
    std::vector<std::string> languages;
  };
  const Case cases[] = {
      {{}, {"C"}},
      {{{"LANG", "fr_FR.UTF-8"}}, {"fr_FR.UTF-8"}},
      {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
      {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LC_ALL", "it_IT.UTF-8"}}, {"it_IT.UTF-8"}},
      {{{"LANG", "fr_FR.UTF-8"}, {"LC_ALL", ""}}, {"fr_FR.UTF-8"}},
      {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "pt_BR:de::"}}, {"pt_BR", "de", "fr_FR.UTF-8"}},
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, {"C"}},
      {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE.UTF-8"}}, {"C"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> got = SystemLanguages([&c](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    std::string env;
    for (const auto& [k, v] : c.env) env += k + "=" + v + " ";
    EXPECT_EQ(got, c.languages) << env;
  }
  // And what they choose: LANGUAGE's list first, C meaning English.
  EXPECT_EQ(ChooseLanguage({"nl", "de", "fr_FR.UTF-8"}, kGame), "de");
  EXPECT_EQ(ChooseLanguage({"C"}, kGame), "en");
}

}  // namespace
}  // namespace snack
