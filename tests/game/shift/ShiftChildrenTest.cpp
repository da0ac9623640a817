#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SceneLoader.h"
#include "game/shift/ShiftController.h"
#include "support/GameEngine.h"
#include "support/TestEngine.h"

namespace snack::test {
namespace {

// The shift controller finds the children its parts look up by name when the
// game scene loads; a scene file that lacks one is refused at load, with the
// file, the object and the child named, instead of the kitchen, the market
// or a panel quietly doing nothing in play.

struct MissingChild {
  const char* name;
  const char* file;    // below assets/scenes
  const char* anchor;  // the text after which the child is renamed away
  const char* child;   // its "name" line, renamed to "<child>Gone"
  // What the message says: the file that places the controller, the
  // controller's object, and the object that lacks the child.
  std::vector<std::string> expect;
};

std::vector<MissingChild> Cases() {
  return {
      {"DonutToppingCelebration",
       "prefabs/DonutShop.prefab.json",
       "\"name\": \"StrawberryFlavour\"",
       "Celeberation",
       {"prefabs/DonutShop.prefab.json: ", "/DonutShop: Gameplay: ",
        "/DonutShop/Kitchen/StrawberryFlavour has no child \"Celeberation\"", "(in the instance "}},
      {"FryerTick",
       "prefabs/DonutShop.prefab.json",
       "\"name\": \"FryBurner\"",
       "Tick",
       {"prefabs/DonutShop.prefab.json: ", "/DonutShop/Kitchen/FryBurner has no child \"Tick\""}},
      {"BurgerPatty",
       "prefabs/shop/BurnerSlotBurger.prefab.json",
       "\"root\"",
       "Pati",
       {"prefabs/BurgerShop.prefab.json: ", "/BurgerShop: BurgerScene: ",
        "/BurgerShop/Kitchen/FryBurner/DonutOne has no child \"Pati\"",
        "/BurgerShop/Kitchen/FryBurner/DonutFour has no child \"Pati\""}},
      {"BurgerBun",
       "prefabs/shop/TraySlotBurger.prefab.json",
       "\"root\"",
       "HotBottom",
       {"prefabs/BurgerShop.prefab.json: ", "DonutTrayOne has no child \"HotBottom\""}},
      {"DonutGlaze",
       "prefabs/shop/TraySlotDonut.prefab.json",
       "\"root\"",
       "Chocolate",
       {"prefabs/DonutShop.prefab.json: ", "DonutTrayTwo has no child \"Chocolate\""}},
      {"DustbinLid",
       "prefabs/BurgerShop.prefab.json",
       "\"name\": \"Dustbin\"",
       "Cap",
       {"prefabs/BurgerShop.prefab.json: ", "/BurgerShop/Kitchen/Dustbin has no child \"Cap\""}},
      {"CustomerFace",
       "prefabs/shop/CustomerSlot.prefab.json",
       "\"root\"",
       "Face",
       {"/DonutShop: Gameplay: ", "CustomerOne has no child \"Face\""}},
      {"WindowTick",
       "prefabs/shop/RecipeBubbleDonut.prefab.json",
       "\"root\"",
       "Tick",
       {"/DonutShop: Gameplay: ", "/DonutShop/RightWindowRecipe has no child \"Tick\""}},
      {"PausePanelLabel",
       "prefabs/BurgerShop.prefab.json",
       "\"name\": \"pauseDialog\"",
       "GoalCoins",
       {"/BurgerShop: BurgerScene: ", "/BurgerShop/Panels/pauseDialog has no child \"GoalCoins/TotalCoins\"",
        "pauseDialog has no child \"GoalCoins/EarnedCoins\""}},
      {"MarketCelebration",
       "prefabs/shop/MarketItem.prefab.json",
       "\"root\"",
       "Celeberation",
       {"/DonutShop: Gameplay: ", "/DonutShop/Panels/Market/Strawberry has no child \"Celeberation\"",
        "/DonutShop/Panels/Market/DonutsPrice has no child \"Celeberation\""}},
      {"UpgradeDialogNote",
       "prefabs/DonutShop.prefab.json",
       "\"name\": \"upgradeDialog\"",
       "FullUpgraded",
       {"/DonutShop: Gameplay: ", "/DonutShop/Panels/upgradeDialog has no child \"FullUpgraded\""}},
  };
}

class ShiftChildren : public ::testing::TestWithParam<MissingChild> {
 protected:
  // A copy of the game's assets with one child renamed away.
  void Break(const MissingChild& c) {
    std::filesystem::copy(SNACK_SOURCE_ASSETS, assets_, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = assets_ / "scenes" / c.file;
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::string s = text.str();
    const size_t anchor = s.find(c.anchor);
    ASSERT_NE(anchor, std::string::npos) << c.anchor;
    const std::string line = std::string("\"name\": \"") + c.child + "\"";
    const size_t at = s.find(line, anchor);
    ASSERT_NE(at, std::string::npos) << line;
    s.replace(at, line.size(), std::string("\"name\": \"") + c.child + "Gone\"");
    std::ofstream(file, std::ios::trunc) << s;
  }

  TempDir dir_;
  const std::filesystem::path assets_ = dir_.path() / "assets";
};

TEST_P(ShiftChildren, AMissingChildStopsTheLoadAndIsNamed) {
  const MissingChild& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Break(c));
  GameEngine game(assets_);
  std::string message;
  try {
    game->loader().CheckScene("Game");
    ADD_FAILURE() << "the game scene loaded without " << c.child;
  } catch (const SceneError& e) {
    message = e.what();
  }
  for (const std::string& part : c.expect) EXPECT_NE(message.find(part), std::string::npos) << part << "\n" << message;
  std::string error;
  EXPECT_FALSE(game->LoadSceneNow("Game", &error));
  EXPECT_EQ(error, message);
}

INSTANTIATE_TEST_SUITE_P(SceneFiles, ShiftChildren, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<MissingChild>& info) { return info.param.name; });

TEST(ShiftChildrenFound, TheGameScenesHaveEveryChildThePartsLookUp) {
  GameEngine game(SNACK_SOURCE_ASSETS);
  EXPECT_NO_THROW(game->loader().CheckScene("Game"));
}

// The menu stack makes each shift screen as a copy of the loaded template;
// the copy's parts work on the copy's children, never the template's.
TEST(ShiftChildrenFound, AScreenCopiedFromTheTemplateFindsItsOwnChildren) {
  GameEngine game(SNACK_SOURCE_ASSETS);
  std::string error;
  ASSERT_TRUE(game->LoadSceneNow("Game", &error)) << error;
  SceneObject* templ = game->Find("Screens/DonutShop");
  ASSERT_NE(templ, nullptr);
  SceneObject* copy = game->Instantiate(*templ, templ->Parent());
  copy->SetActive(true);
  auto* shift = copy->GetComponent<ShiftController>();
  ASSERT_NE(shift, nullptr);
  for (const BurnerChildren& c : shift->burnerChildren) {
    ASSERT_TRUE(c.cookingBar);
    EXPECT_TRUE(c.cookingBar->IsDescendantOf(*copy)) << c.cookingBar->Path();
  }
  for (const TapTarget& t : shift->targets) {
    ASSERT_TRUE(t.tick) << t.object->Path();
    EXPECT_TRUE(t.tick->IsDescendantOf(*copy)) << t.tick->Path();
  }
  EXPECT_EQ(game.LogCount(LogLevel::Error, "has no child"), 0);
}

// A screen put together in code rather than loaded is told what it lacks
// when it wakes, once, with the object and the child.
TEST(ShiftChildrenFound, AScreenBuiltByHandLogsWhatItLacksWhenItWakes) {
  GameEngine game;
  SceneObject* screen = game->CreateObject("DonutShop");
  screen->SetActive(false);
  auto* shift = screen->AddComponent<Gameplay>();
  SceneObject* burner = game->CreateObject("DonutOne", screen);
  game->CreateObject("CookingBarBG", burner);
  shift->burners[0] = burner;
  screen->SetActive(true);
  EXPECT_EQ(game.LogCount(LogLevel::Error, "DonutShop: Gameplay: DonutShop/DonutOne has no child \"CookingBar\""), 1);
  EXPECT_EQ(game.LogCount(LogLevel::Error, "CookingBarBG"), 0);
}

}  // namespace
}  // namespace snack::test
