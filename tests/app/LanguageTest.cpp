// The game in the player's language, as the program starts it: --language,
// the system's locale (LANG and friends) and the choice stored in the game, each
// showing the terms panel, the main menu, the briefing and the pass panel in
// that language, with every label from the catalogue and none running into
// another; and a change of language at run time reaching every label at once.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "backends/raster/TextRasterizer.h"
#include "engine/Engine.h"
#include "engine/i18n/LanguageChoice.h"
#include "engine/ui/Text.h"
#include "game/frame/LanguageSetting.h"
#include "support/DriverAnswers.h"
#include "support/LabelLayout.h"
#include "support/RealGame.h"

namespace snack::test {
namespace {

// The desktop's languages for an environment of these variables.
std::vector<std::string> Locale(const std::map<std::string, std::string>& vars) {
  return SystemLanguages([&vars](const char* name) -> const char* {
    auto it = vars.find(name);
    return it == vars.end() ? nullptr : it->second.c_str();
  });
}

// A game on `data`, started as the program starts it.
struct Game {
  std::unique_ptr<App> app;
  bool started = false;
  std::string error;

  Game(const std::filesystem::path& data, const std::string& language, std::vector<std::string> system,
       const std::string& scene = "Game") {
    CommandLine cl = HeadlessLine(SNACK_SOURCE_ASSETS, data, scene);
    cl.language = language;
    cl.noAds = true;
    PathSources sources = WithCatalogues();
    sources.systemLanguages = std::move(system);
    app = std::make_unique<App>(cl, sources);
    started = app->Start(&error);
  }
  Engine& engine() { return app->engine(); }
  Json Run(const std::string& line) {
    Json answer = app->driver().Execute(line);
    EXPECT_TRUE(IsOk(answer)) << line << " -> " << answer.Dump();
    return answer;
  }
  std::string Language() { return Run("state").Find("language")->AsString(); }
};

// Every label on screen that holds words shows them from the catalogue, and
// none runs into another or out of its box; `where` names the screen.
void ExpectTranslatedScreen(Game& g, const std::string& where, int atLeast) {
  static TextRasterizer font(TextRasterizer::kGameFamily);
  int worded = 0;
  std::string english;
  const Json labels = g.Run("labels");
  for (const Json& label : labels.Find("labels")->AsArray()) {
    const std::string& text = label.Find("text")->AsString();
    if (!HasLetters(text) || !label.Find("translatable")->AsBool()) continue;  // a language's own name
    ++worded;
    if (!label.Find("translated")->AsBool())
      english += "\n  " + label.Find("path")->AsString() + ": \"" + label.Find("shown")->AsString() + "\"";
  }
  EXPECT_GE(worded, atLeast) << where << ": the screen is not up";
  EXPECT_TRUE(english.empty()) << where << " in " << g.Language() << ": labels not from the catalogue:" << english;
  std::string layout;
  for (const std::string& p : LabelLayoutProblems(g.engine(), font)) layout += "\n  " + p;
  EXPECT_TRUE(layout.empty()) << where << " in " << g.Language() << ":" << layout;
}

// The terms panel, the main menu and its settings, the briefing and the pass panel.
void ExpectTranslatedGame(Game& g) {
  g.Run("advance 1");
  ExpectTranslatedScreen(g, "the terms panel", 6);
  g.Run("press Canvas/TermsPanel/Panel/No");
  for (int i = 0; i < 60 && g.Run("state").Find("scene")->AsString() != "Game"; ++i) g.Run("advance 0.5");
  g.Run("advance 2.5");
  ExpectTranslatedScreen(g, "the main menu", 1);
  g.Run("tap SettingsButton");
  g.Run("advance 0.6");
  ExpectTranslatedScreen(g, "the settings", 6);
  g.Run("key back");
  g.Run("advance 0.6");
  g.Run("start donut 1");
  g.Run("advance 1");
  g.Run("press Canvas/Root/DonutShop/Panels/tutorial/PlayButton");
  g.Run("advance 1");
  ExpectTranslatedScreen(g, "the briefing", 3);
  g.Run("press Canvas/Root/DonutShop/Panels/briefing/PlayButton");
  g.Run("advance 0.5");
  const std::string target = g.Run("state").Find("target")->Dump();
  g.Run("set Canvas/Root/DonutShop/TopBar/EarnedCoins Text text \"" + target + "\"");
  g.Run("call Canvas/Root/DonutShop ShiftController OnGameEnd");
  g.Run("advance 3");
  ExpectTranslatedScreen(g, "the pass panel", 2);
}

class EachLanguage : public ::testing::TestWithParam<const char*> {};

TEST_P(EachLanguage, TheLanguageOptionShowsTheGameInIt) {
  TempDir data;
  Game g(data.path(), GetParam(), Locale({{"LANG", "C.UTF-8"}}), "");
  ASSERT_TRUE(g.started) << g.error;
  EXPECT_EQ(g.Language(), GetParam());
  ExpectTranslatedGame(g);
}

INSTANTIATE_TEST_SUITE_P(Catalogues, EachLanguage, ::testing::Values("de", "fr", "es", "it", "pt_BR"),
                         [](const auto& info) { return std::string(info.param); });

TEST(SystemLanguage, LangOfAFrenchDesktopShowsTheGameInFrench) {
  TempDir data;
  Game g(data.path(), "", Locale({{"LANG", "fr_FR.UTF-8"}}), "");
  ASSERT_TRUE(g.started) << g.error;
  EXPECT_EQ(g.Language(), "fr");
  ExpectTranslatedGame(g);
}

TEST(SystemLanguage, EnglishWhenTheSystemAsksForNoneOfTheGamesLanguages) {
  TempDir data;
  for (const auto& system : {Locale({}), Locale({{"LANG", "C"}}), Locale({{"LANG", "ja_JP.UTF-8"}})}) {
    Game g(data.path(), "", system);
    ASSERT_TRUE(g.started) << g.error;
    EXPECT_EQ(g.Language(), "en");
    g.Run("advance 2.5");
    bool fromCatalog = true;
    EXPECT_EQ(g.engine()
                  .Find("Canvas/Root/MainMenu/Play/Label")
                  ->GetComponent<Text>()
                  ->Shown(g.engine().translations, &fromCatalog),
              "Play");
    EXPECT_FALSE(fromCatalog);
  }
}

TEST(StoredLanguage, TheChoiceMadeInTheGameWinsOverTheSystemFromThenOn) {
  TempDir data;
  const auto french = Locale({{"LANG", "fr_FR.UTF-8"}});
  {
    Game g(data.path(), "", french);
    ASSERT_TRUE(g.started) << g.error;
    g.Run("advance 2.5");
    const Text* play = g.engine().Find("Canvas/Root/MainMenu/Play/Label")->GetComponent<Text>();
    EXPECT_EQ(play->Shown(g.engine().translations), "Jouer");
    // What the settings' Language row calls: every label follows at once.
    std::string why;
    ASSERT_TRUE(ChangeLanguage(g.engine(), "de", &why)) << why;
    EXPECT_EQ(play->Shown(g.engine().translations), "Spielen");
    EXPECT_EQ(g.Language(), "de");
    bool german = false;
    const Json labels = g.Run("labels");
    for (const Json& label : labels.Find("labels")->AsArray())
      german = german || label.Find("shown")->AsString() == "Spielen";
    EXPECT_TRUE(german) << "the next drawing shows the menu in German";
    EXPECT_FALSE(ChangeLanguage(g.engine(), "nl", &why));
    EXPECT_NE(why.find("pt_BR"), std::string::npos) << why;
    EXPECT_EQ(g.Language(), "de");
    g.Run("quit");
  }
  {
    Game g(data.path(), "", french);
    ASSERT_TRUE(g.started) << g.error;
    EXPECT_EQ(g.Language(), "de") << "the stored choice wins over LANG after a restart";
    g.Run("quit");
  }
  {
    Game g(data.path(), "it", french);
    ASSERT_TRUE(g.started) << g.error;
    EXPECT_EQ(g.Language(), "it") << "--language wins for its run";
    g.Run("quit");
  }
  {
    Game g(data.path(), "", french);
    ASSERT_TRUE(g.started) << g.error;
    EXPECT_EQ(g.Language(), "de") << "--language is not stored";
    ASSERT_TRUE(ChangeLanguage(g.engine(), ""));
    EXPECT_EQ(g.Language(), "fr") << "forgetting the choice goes back to the system's language";
    g.Run("quit");
  }
  Game g(data.path(), "", french);
  ASSERT_TRUE(g.started) << g.error;
  EXPECT_EQ(g.Language(), "fr");
}

// What each label drawn now shows, by its path.
std::map<std::string, std::string> ShownLabels(Game& g) {
  std::map<std::string, std::string> shown;
  const Json labels = g.Run("labels");
  for (const Json& label : labels.Find("labels")->AsArray())
    shown[label.Find("path")->AsString()] = label.Find("shown")->AsString();
  return shown;
}

// The settings' Language row as a player uses it: a tap on its >, and the
// keyboard's and the gamepad's focus on its <, each showing the panel and the
// menu behind it in the new language from the next drawing on, round the six
// languages both ways; the choice is stored and wins over LANG after a restart.
TEST(LanguageRow, ChangesTheLanguageAtOnceByTapKeyAndPadAndTheChoiceWinsOverTheSystem) {
  TempDir data;
  const auto french = Locale({{"LANG", "fr_FR.UTF-8"}});
  const std::string card = "Canvas/Root/MainMenu/Settings/Card/";
  const std::string row = card + "LanguageRow/";
  struct Seen {
    std::string name, title, play;  // the row's name of the language, the panel's title, the menu's Play
  };
  const std::map<std::string, Seen> seen = {
      {"en", {"English", "Settings", "Play"}},
      {"de", {"Deutsch", "Einstellungen", "Spielen"}},
      {"fr", {"Français", "Réglages", "Jouer"}},
      {"es", {"Español", "Ajustes", "Jugar"}},
      {"pt_BR", {"Português (Brasil)", "Configurações", "Jogar"}},
  };
  // The language in use, as the state says it twice, and what the screen shows now.
  auto expectShown = [&](Game& g, const std::string& code) {
    const Json state = g.Run("state");
    EXPECT_EQ(state.Find("language")->AsString(), code);
    EXPECT_EQ(state.Find("settings")->Find("language")->AsString(), code);
    std::map<std::string, std::string> shown = ShownLabels(g);
    EXPECT_EQ(shown[row + "Name"], seen.at(code).name) << "the row names the language in its own words";
    EXPECT_EQ(shown[card + "Ribbon/Title"], seen.at(code).title) << code;
    EXPECT_EQ(shown["Canvas/Root/MainMenu/Play/Label"], seen.at(code).play) << code << ": the menu behind the panel";
  };
  auto openSettings = [](Game& g) {
    g.Run("advance 2.5");
    g.Run("tap SettingsButton");
    g.Run("advance 0.6");
  };
  auto tap = [&](Game& g, const std::string& control) {
    ASSERT_TRUE(g.Run("tap " + row + control).Find("reached")->AsBool()) << control;
  };
  {
    Game g(data.path(), "", french);
    ASSERT_TRUE(g.started) << g.error;
    openSettings(g);
    expectShown(g, "fr");
    tap(g, "Next");
    expectShown(g, "es");
    ExpectTranslatedScreen(g, "the settings, > tapped", 10);

    // The focus, from the first key on, through the panel to the row's <.
    const std::string previous = Json(row + "Previous").Dump();
    for (int i = 0; i < 20 && g.Run("state").Find("focus")->Dump() != previous; ++i) g.Run("key tab");
    ASSERT_EQ(g.Run("state").Find("focus")->Dump(), previous);
    g.Run("key enter");
    expectShown(g, "fr");
    g.Run("pad a");
    expectShown(g, "de");
    g.Run("key enter");
    expectShown(g, "en");
    g.Run("key space");
    expectShown(g, "pt_BR");
    EXPECT_EQ(g.Run("state").Find("focus")->Dump(), previous) << "the focus stays on the <";
    ExpectTranslatedScreen(g, "the settings, round to the last language", 10);

    tap(g, "Next");
    expectShown(g, "en");
    tap(g, "Next");
    expectShown(g, "de");
    EXPECT_STREQ(StoredLanguage(g.engine().prefs)->code, "de");
    g.Run("key back");
    g.Run("quit");
  }
  Game g(data.path(), "", french);
  ASSERT_TRUE(g.started) << g.error;
  openSettings(g);
  expectShown(g, "de");
}

TEST(StoredLanguage, AMissingCatalogueLeavesTheGameInEnglishWithAWarning) {
  TempDir data, noCatalogues;
  CommandLine cl = HeadlessLine(SNACK_SOURCE_ASSETS, data.path());
  cl.language = "de";
  PathSources sources;
  sources.localeEnv = noCatalogues.path().string();
  App app(cl, sources);
  std::string error;
  ASSERT_TRUE(app.Start(&error)) << error;
  EXPECT_EQ(app.engine().translations.Language(), "en");
  bool warned = false;
  for (const auto& [level, line] : app.engine().log.Recent(LogLevel::Warning))
    warned = warned || (line.find("cannot show the game in de") != std::string::npos &&
                        line.find("snackshift.mo") != std::string::npos);
  EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace snack::test
