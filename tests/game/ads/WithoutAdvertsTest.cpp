// With adverts off (--no-ads, "enabled": false), no screen speaks of adverts:
// no advert word, no "Ad" mark, no video icon.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/ads/WithoutAdverts.h"
#include "support/GameEngine.h"
#include "support/RealGame.h"

namespace snack {
namespace {

bool SpeaksOfAdverts(const std::string& text) {
  static const std::regex words(R"(\b(ad|ads|advert|adverts|advertising|video|videos|watch)\b)", std::regex::icase);
  return std::regex_search(text, words);
}

bool AdvertPicture(const Sprite& sprite) {
  const std::string name = sprite.Name();
  return name == "icons/video" || name.rfind("ui/advert_", 0) == 0;
}

// Every label and picture of `root` (inactive ones too) that speaks of
// adverts and that nothing changes or hides without adverts, as "path: what".
std::vector<std::string> Uncovered(SceneObject& root) {
  std::set<const Component*> replaced;
  for (WithoutAdverts* w : root.GetComponentsInChildren<WithoutAdverts>(true)) {
    const Text* label = w->label ? w->label.get() : w->GetComponent<Text>();
    if (label && !w->text.empty() && !SpeaksOfAdverts(w->text)) replaced.insert(label);
    const Image* picture = w->picture ? w->picture.get() : w->GetComponent<Image>();
    if (picture && w->sprite && !AdvertPicture(w->sprite)) replaced.insert(picture);
  }
  std::vector<const SceneObject*> badges;  // shown only with adverts
  for (AdsController* c : root.GetComponentsInChildren<AdsController>(true))
    if (c->adsIcon) badges.push_back(c->adsIcon.get());
  auto underBadge = [&](const SceneObject& o) {
    for (const SceneObject* b : badges)
      if (&o == b || o.IsDescendantOf(*b)) return true;
    return false;
  };
  std::vector<std::string> out;
  for (Text* t : root.GetComponentsInChildren<Text>(true))
    if (SpeaksOfAdverts(t->text) && !replaced.count(t) && !underBadge(t->Owner()))
      out.push_back(t->Owner().Path() + ": \"" + t->text + "\"");
  for (Image* i : root.GetComponentsInChildren<Image>(true))
    if (AdvertPicture(i->sprite) && !replaced.count(i) && !underBadge(i->Owner()))
      out.push_back(i->Owner().Path() + ": " + i->sprite.Name());
  return out;
}

// The scene data, file by file: whatever a screen of the game says about
// adverts has its words and pictures for a run without them. The house
// adverts themselves, the advert test screens and the art review are left
// out: nothing of them shows without adverts.
TEST(WithoutAdverts, EveryAdvertWordAndPictureOfTheGamesScreensHasItsReplacement) {
  test::GameEngine e(SNACK_SOURCE_ASSETS);
  const std::filesystem::path prefabs = std::filesystem::path(SNACK_SOURCE_ASSETS) / "scenes" / "prefabs";
  SceneObject* holder = e->CreateObject("Holder");
  holder->SetActive(false);  // nothing wakes
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(prefabs)) {
    std::string name = std::filesystem::relative(entry.path(), prefabs).generic_string();
    const std::string suffix = ".prefab.json";
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    name.resize(name.size() - suffix.size());
    if (name.rfind("ads/", 0) == 0 || name.rfind("showcase/", 0) == 0) continue;
    SCOPED_TRACE(name);
    SceneObject* copy = e->loader().InstantiatePrefab(name, holder);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Uncovered(*copy), std::vector<std::string>{});
    ++files;
  }
  EXPECT_GE(files, 20);
  for (const char* scene : {"Startup", "Game"}) {
    SCOPED_TRACE(scene);
    std::string error;
    ASSERT_TRUE(e->LoadSceneNow(scene, &error)) << error;
    for (const auto& root : e->Roots()) EXPECT_EQ(Uncovered(*root), std::vector<std::string>{});
  }
}

// Every label and picture on screen that speaks of adverts, as "path: what".
std::vector<std::string> OnScreen(Engine& engine) {
  std::vector<std::string> out;
  engine.ForEachObject([&](SceneObject& o) {
    if (!o.ActiveInHierarchy()) return;
    for (Text* t : o.GetComponents<Text>())
      if (t->IsEnabled() && SpeaksOfAdverts(t->text)) out.push_back(o.Path() + ": \"" + t->text + "\"");
    for (Image* i : o.GetComponents<Image>())
      if (i->IsEnabled() && AdvertPicture(i->sprite)) out.push_back(o.Path() + ": " + i->sprite.Name());
  });
  return out;
}

// The real game with --no-ads, from a fresh start, through the screens that
// speak of adverts when they run.
TEST(WithoutAdverts, APlayerWithAdvertsOffSeesNoAdvertWordOrMark) {
  test::RealGame game(3, "", /*noAds*/ true);
  ASSERT_TRUE(game.Started()) << game.StartError();
  auto look = [&](const char* screen) { EXPECT_EQ(OnScreen(game.engine()), std::vector<std::string>{}) << screen; };
  game.Run("frames 2");
  look("the terms");
  game.Run("tap Canvas/TermsPanel/Panel/Yes");
  game.Run("advance 3.5");
  look("the main menu");
  game.Run("key back");
  game.Run("advance 1");
  look("the quit dialog");
  game.Run("press Canvas/Root/MainMenu/ExitDialog/No");
  game.Run("press Canvas/Root/MainMenu/Play");
  game.Run("advance 1");
  look("the level selection");
  game.Run("tap \"Canvas/Root/LevelSelection/_UI/UI_Behind/Scroll View/Viewport/Content/DonutRow/DonutLevel5/5/5\"");
  game.Run("advance 1");
  look("the level reward");
  game.Run("key back");
  game.Run("prefs set UNLOCKED_LEVELS_BURGER 1");
  for (const char* shop : {"donut", "burger"}) {
    SCOPED_TRACE(shop);
    const std::string root = std::string("Canvas/Root/") + (shop == std::string("donut") ? "DonutShop" : "BurgerShop");
    game.Run("advance 0.5");
    game.Run(std::string("start ") + shop + " 1");
    game.Run("press " + root + "/Panels/tutorial/PlayButton");
    game.Run("advance 1");
    game.Run("press " + root + "/Panels/briefing/PlayButton");
    game.Run("press " + root + "/TopBar/MarketButton");
    game.Run("advance 1");
    look("the market");
    game.Run("press " + root + "/Panels/Market/CloseButton");
    game.Run("advance 1");
    // A little short of the target with nobody walked out: the extra customer is offered.
    game.Run("call " + root + " ShiftController OnGameEnd");
    game.Run("advance 1");
    ASSERT_TRUE(game.engine().Find(root + "/Panels/levelFailExtraCustomerDialog")->ActiveInHierarchy());
    look("the extra customer's offer");
    game.Run("press " + root + "/Panels/levelFailExtraCustomerDialog/CloseButton");
    game.Run("advance 1");
    look("the fail panel");
    game.Run("press " + root + "/Panels/levelFail/ReplayButton");
    game.Run("advance 1");
  }
}

}  // namespace
}  // namespace snack
