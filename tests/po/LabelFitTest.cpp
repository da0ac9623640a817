#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "backends/raster/TextRasterizer.h"
#include "engine/SceneLoader.h"
#include "engine/i18n/Phrase.h"
#include "engine/i18n/Translations.h"
#include "engine/ui/Text.h"
#include "game/ads/HouseAdCatalogue.h"
#include "game/ads/WithoutAdverts.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/frame/GameLanguages.h"
#include "support/GameEngine.h"
#include "support/LabelLayout.h"
#include "support/PoFile.h"

// Every label of the game, in English and in every catalogue's language, set in
// the game's font at its size in its box: it must fit there (every line within
// the box's width, the lines within its height, no word broken across lines),
// at its font size or as far down as the label may shrink (Text.minFontSize).
// The labels are those of every scene and prefab, with the texts the game's
// code puts on them (the start-up's waiting line, the house advert cards, the
// autoplay note, the market's upgrade dialog, the settings' switches, the
// languages' own names on the settings' Language row and the note of a
// settings key, the advert test screens, what a label says when
// there are no adverts).

namespace snack::test {
namespace {

const std::filesystem::path kAssets = SNACK_SOURCE_ASSETS;
const std::filesystem::path kLocale = std::filesystem::path(SNACK_TEST_BINARY_DIR) / "locale";

struct Language {
  std::string code;
  Translations words;
};

std::vector<Language> AllLanguages() {
  std::vector<Language> all;
  for (const GameLanguage& l : kGameLanguages) {
    Language language{l.code, {}};
    std::string error;
    if (language.code != Translations::kEnglish) {
      EXPECT_TRUE(language.words.Load(kLocale, l.code, &error)) << error;
    }
    all.push_back(std::move(language));
  }
  return all;
}

// The longest advert formats' list the advert test screen can show.
constexpr const char* kAllFormats = "Interstitial, Rewarded, Banner, MRec, AppOpen";

class LabelFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(text_.Ready(&error)) << error;
    ASSERT_TRUE(HouseAdCatalogue::Load(kAssets / "house_adverts.json", game_->assets, cards_, error)) << error;
  }

  // `label` showing `phrase`, checked in every language.
  void Check(const Text* label, const Phrase& phrase, const std::vector<std::string>& valueIds = {}) {
    ASSERT_NE(label, nullptr);
    checked_.insert({phrase.context(), phrase.id()});
    for (const std::string& id : valueIds) checked_.insert({"", id});
    const Vec3 scale = label->Owner().LossyScale();
    DrawText d;
    d.box = {0, 0, label->size.x * std::fabs(scale.x), label->size.y * std::fabs(scale.y)};
    d.size = label->fontSize * std::fabs(scale.y);
    d.minSize = label->minFontSize * std::fabs(scale.y);
    d.bold = label->bold;
    d.wrap = label->wrap;
    d.halign = label->halign;
    d.valign = label->valign;
    for (const Language& language : languages_) {
      d.text = phrase.In(language.words);
      const TextRasterizer::Fit fit = text_.FitOf(d);
      if (!fit.fits) {
        char box[64];
        std::snprintf(box, sizeof box, " (%gx%g at %g px)", d.box.w, d.box.h, static_cast<double>(d.size));
        problems_.push_back(language.code + "  " + label->Owner().Path() + box + ": \"" + d.text + "\" " + fit.problem);
      }
    }
  }
  void Check(const SceneObject* root, const std::string& path, const Phrase& phrase,
             const std::vector<std::string>& valueIds = {}) {
    ASSERT_NE(root, nullptr);
    const SceneObject* o = root->Find(path);
    ASSERT_NE(o, nullptr) << root->Path() << " has no " << path;
    Check(o->GetComponent<Text>(), phrase, valueIds);
  }

  // Every label below `root` (shown or not) with the words it holds, and
  // with those it says instead when there are no adverts.
  void CheckTree(const SceneObject& root) {
    for (const Text* label : root.GetComponentsInChildren<Text>(true))
      if (HasLetters(label->text) && label->translatable) Check(label, Phrase(label->text, label->context));
    for (const WithoutAdverts* instead : root.GetComponentsInChildren<WithoutAdverts>(true)) {
      const Text* label = instead->label ? instead->label.get() : instead->GetComponent<Text>();
      if (HasLetters(instead->text)) Check(label, Phrase(instead->text, label ? label->context : ""));
    }
  }

  void CheckPrefabs() {
    SceneObject* holder = game_->CreateObject("Prefabs");
    holder->SetActive(false);
    const std::filesystem::path folder = kAssets / "scenes" / "prefabs";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      const std::string file = std::filesystem::relative(entry.path(), folder).generic_string();
      const std::string suffix = ".prefab.json";
      if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0 ||
          file.rfind("showcase/", 0) == 0)
        continue;
      game_->loader().InstantiatePrefab(file.substr(0, file.size() - suffix.size()), holder);
    }
    CheckTree(*holder);
    // The house advert cards, on each format's labels ({level} as wide as it gets).
    const SceneObject* full = holder->Find("HouseFullScreen");
    const SceneObject* rect = holder->Find("HouseRect");
    const SceneObject* banner = holder->Find("HouseBanner");
    for (const HouseAdCard& card : cards_.cards) {
      Check(full, "Card/Ribbon/Headline", Phrase(card.headline).With("level", 10));
      Check(full, "Card/Line", Phrase(card.line).With("level", 10));
      Check(rect, "Headline", Phrase(card.headline).With("level", 10));
      Check(rect, "Line", Phrase(card.line).With("level", 10));
      Check(banner, "Line", Phrase(card.banner).With("level", 10));
    }
    for (int seconds : {1, 10})
      Check(full, "Card/Reward/Label", Phrase(NP_("Your reward in {n} second", "Your reward in {n} seconds"), seconds));
    Check(full, "Card/Reward/Label", Phrase(N_("Reward earned! You can close the video")));
    // The note a settings key puts up, and the words of the settings' switches.
    const SceneObject* note = holder->Find("SettingsNote");
    for (const char* line : {N_("Sound off"), N_("Sound on"), N_("Fullscreen on"), N_("Fullscreen off")})
      Check(note, "Pill/Label", Phrase(line));
    Check(note, "Pill/Label", Phrase(N_("Volume {percent} %")).With("percent", 100));
    const SceneObject* settings = holder->Find("Settings");
    for (const char* row : {"Card/SoundRow/Sound/Word", "Card/FullscreenRow/Fullscreen/Word"})
      for (const char* word : {N_("On"), N_("Off")}) Check(settings, row, Phrase(word));
    for (const char* word : {N_("Yes"), N_("No")}) Check(settings, "Card/PrivacyRow/Privacy/Word", Phrase(word));
    // The language row names each language in its own words, whatever the language of the rest.
    for (const GameLanguage& l : kGameLanguages) Check(settings, "Card/LanguageRow/Name", Phrase(l.name));
    // The upgrade dialog's title is the item as the market's panel calls it.
    for (const char* shop : {"DonutShop", "BurgerShop"}) {
      const SceneObject* root = holder->Find(shop);
      ASSERT_NE(root, nullptr);
      for (const auto& item : root->Find("Panels/Market")->Children())
        if (const SceneObject* name = item->Find("Name"))
          if (const Text* label = name->GetComponent<Text>(); label && HasLetters(label->text))
            Check(root, "Panels/upgradeDialog/Panel/Tag", Phrase(label->text, label->context));
    }
  }

  void CheckScene(const std::string& scene, const std::function<void(const SceneObject&)>& more = {}) {
    std::string error;
    ASSERT_TRUE(game_->LoadSceneNow(scene, &error)) << error;
    for (const auto& root : game_->Roots()) {
      CheckTree(*root);
      if (more) more(*root);
    }
  }

  GameEngine game_{kAssets};
  TextRasterizer text_{TextRasterizer::kGameFamily};
  std::vector<Language> languages_ = AllLanguages();
  HouseAdCatalogue cards_;
  std::set<std::pair<std::string, std::string>> checked_;
  std::vector<std::string> problems_;
};

TEST_F(LabelFitTest, EveryLabelFitsItsBoxInEveryLanguage) {
  CheckPrefabs();
  CheckScene("Startup", [&](const SceneObject& root) {
    if (root.name != "Canvas") return;
    for (const char* status : {N_("Waiting for your answer"), N_("Opening the kitchen…"), N_("Warming up the fryer…"),
                               N_("Getting the adverts ready…"), N_("Starting the advert service…")})
      Check(&root, "Progress/Label",
            Phrase(N_("{status}  {percent}%")).WithWords("status", status).With("percent", 100), {status});
  });
  CheckScene("Game");
  CheckScene("Splash", [&](const SceneObject& root) {
    if (root.name != "Canvas") return;
    for (const char* status : {N_("Adverts are off this run"), N_("The advert service is not started"),
                               N_("The advert service is starting…"), N_("The advert service has started")})
      Check(&root, "Panel/Status", Phrase(status));
  });
  CheckScene("AdsSample", [&](const SceneObject& root) {
    if (root.name != "Canvas") return;
    Check(&root, "Panel/Rewards", Phrase(N_("Rewards: {n}")).With("n", 99));
    Check(&root, "Panel/State", Phrase(N_("The advert service is not running")));
    for (const char* state : {N_("Started"), N_("Starting")})
      Check(&root, "Panel/State",
            Phrase(N_("{state}. Loaded: {loaded}. Showing: {showing}."))
                .WithWords("state", state)
                .WithWords("loaded", kAllFormats)
                .WithWords("showing", N_("none")),
            {state, N_("none")});
  });
  {
    AutoPlayer player(*game_.engine);
    const SceneObject* note = game_->Find("AutoplayNote");
    for (const char* line :
         {N_("Autoplay is on: tap or press a key to take over"), N_("Autoplay stopped: you have the controls"),
          N_("Autoplay gave up: the game did not move on")})
      Check(note, "Panel/Label", Phrase(line));
  }
  std::string all;
  for (const std::string& p : problems_) all += "\n  " + p;
  EXPECT_TRUE(problems_.empty()) << problems_.size() << " labels do not fit:" << all;

  // Every text the game shows is among those checked: the template's
  // entries, but for the desktop entry's and the metainfo's (dist/) and the
  // window's title (the backends). The languages' own names are none of
  // them: no catalogue translates them.
  std::string unchecked;
  for (const PoEntry& e : ReadPo(kAssets.parent_path() / "po" / "snackshift.pot")) {
    for (const GameLanguage& l : kGameLanguages) EXPECT_NE(e.id, l.name) << "the template holds a language's own name";
    bool shown = false;
    for (const std::string& ref : e.references)
      shown =
          shown || ref.rfind("assets/", 0) == 0 || ref.rfind("src/game/", 0) == 0 || ref.rfind("src/engine/", 0) == 0;
    if (shown && !checked_.count({e.context, e.id})) unchecked += "\n  \"" + e.id + "\"";
  }
  EXPECT_TRUE(unchecked.empty()) << "texts of the game no label of this test shows (add where they show):" << unchecked;
}

}  // namespace
}  // namespace snack::test
