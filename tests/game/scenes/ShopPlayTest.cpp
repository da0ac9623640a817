// The restaurant screens played through the real game and the driver, with
// real taps: what the screens' own listeners do (walk-ins checking customers
// in, bubbles and bars appearing, reactions popping and going, cookies,
// the dustbin lid) and that every control is reachable where it is drawn.

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "game/shift/CustomerOrder.h"
#include "support/RealGame.h"

namespace snack::test {
namespace {

class ShopPlay : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game_.Started()) << game_.StartError(); }

  Json Run(const std::string& line) { return game_.Run(line); }

  // A real tap on a screen object; it has to reach that object's own button.
  void Tap(const std::string& path) {
    // Panels slide in over 0.45 s; a player waits for them to settle.
    if (path.rfind("Panels/", 0) == 0) Run("advance 0.6");
    Json answer = Run("tap " + screen_ + "/" + path);
    const Json* reached = answer.Find("reached");
    EXPECT_TRUE(reached && reached->IsBool() && reached->AsBool()) << path << " -> " << answer.Dump();
  }

  void Open(const std::string& shop, const std::string& prefab) {
    screen_ = "Canvas/Root/" + prefab;
    Run(shop == "donut" ? "prefs set IsTutorialDonut 1" : "prefs set IsTutorialBurger 1");
    if (shop == "burger") Run("prefs set UNLOCKED_LEVELS_BURGER 1");
    Run("start " + shop + " 1");
    Tap("Panels/briefing/PlayButton");
  }

  SceneObject* Object(const std::string& path) { return game_.engine().Find(screen_ + "/" + path); }

  bool Active(const std::string& path) {
    SceneObject* o = Object(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->ActiveInHierarchy();
  }

  Json State() { return Run("state"); }

  const Json& RightCustomer(const Json& state) { return state.Find("customers")->AsArray()[0]; }

  std::string FirstRecipeCode() {
    Json state = State();
    const Json* recipe = RightCustomer(state).Find("recipe");
    if (!recipe || !recipe->IsArray() || recipe->AsArray().empty()) return "";
    return recipe->AsArray()[0].AsString();
  }

  double Number(const Json& j, const char* key) {
    const Json* v = j.Find(key);
    return v && v->IsNumber() ? v->AsNumber() : -1;
  }

  std::vector<int32_t> Order() {
    auto* order = CustomerOrder::Instance(game_.engine());
    return order ? order->Order : std::vector<int32_t>{};
  }

  // Waits for a machine's product to be shown, at most `seconds`.
  bool WaitFor(const std::string& path, double seconds) {
    for (double t = 0; t < seconds; t += 0.25) {
      if (Active(path)) return true;
      Run("advance 0.25");
    }
    return Active(path);
  }

  // Makes the food the Right customer asks for and says what to tap to serve it.
  std::string MakeDonutFood(const std::string& code) {
    if (code == "Drink") return WaitFor("Kitchen/IceCreamShakeOne", 12) ? "Kitchen/IceCreamShakeOne" : "";
    if (code == "Churo") return WaitFor("Kitchen/ChocoOne", 8) ? "Kitchen/ChocoOne" : "";
    Tap("Kitchen/Donut");
    Run("advance 5.4");
    Tap("Kitchen/FryBurner/DonutOne");
    if (code == "DC") Tap("Kitchen/ChocolateFlavour");
    return "Kitchen/DonutTray/DonutTrayOne";
  }

  std::string MakeBurgerFood(const std::string& code) {
    if (code == "Drink") return WaitFor("Kitchen/IceCreamShakeOne", 22) ? "Kitchen/IceCreamShakeOne" : "";
    if (code == "Fries") return WaitFor("Kitchen/ChocoOne", 8) ? "Kitchen/ChocoOne" : "";
    Tap(code == "D" ? "Kitchen/Burger" : "Kitchen/HotDog");
    Tap(code == "D" ? "Kitchen/Donut" : "Kitchen/HotDogMeat");
    // A bun alone is no burger and no hot dog.
    Tap("Kitchen/DonutTray/DonutTrayOne");
    EXPECT_EQ(Number(State(), "earned"), 0) << "a bare bun was served";
    Run("advance 5.4");
    Tap("Kitchen/FryBurner/DonutOne");
    return "Kitchen/DonutTray/DonutTrayOne";
  }

  void ServeTheRightCustomer(bool burger) {
    Run("advance 1");
    EXPECT_TRUE(Active("RightWindowRecipe")) << "the bubble did not show when the walk-in ended";
    EXPECT_TRUE(Active("Shopfront/CustomerOne/ProgressBar"));
    EXPECT_EQ(Order(), (std::vector<int32_t>{1, 0, 0})) << "the walk-in did not check the customer in";
    std::string code = FirstRecipeCode();
    ASSERT_FALSE(code.empty());
    std::string food = burger ? MakeBurgerFood(code) : MakeDonutFood(code);
    ASSERT_FALSE(food.empty()) << "nothing made for " << code;
    Tap(food);
    Json state = State();
    EXPECT_GT(Number(state, "earned"), 0) << code << " was not served";
    EXPECT_FALSE(Active("Shopfront/CustomerOne/ProgressBar"));
    // One of the reactions pops up while the customer walks away...
    Run("advance 0.5");
    SceneObject* slot = Object("Shopfront/CustomerOne");
    ASSERT_NE(slot, nullptr);
    float popped = std::max(slot->GetChild(3)->localScale.x, slot->GetChild(4)->localScale.x);
    EXPECT_GT(popped, 0.5f) << "no reaction showed";
    // ...and is gone before the next customer comes.
    Run("advance 1.5");
    EXPECT_EQ(slot->GetChild(3)->localScale.x, 0.0f);
    EXPECT_EQ(slot->GetChild(4)->localScale.x, 0.0f);
    EXPECT_EQ(Order(), (std::vector<int32_t>{0, 0, 0})) << "the walk-out did not check the customer out";
    EXPECT_FALSE(Active("RightWindowRecipe"));
    EXPECT_GE(std::fabs(slot->localPosition.x), 640 + 85) << "the served customer is still on screen";
  }

  RealGame game_{5};
  std::string screen_;
};

TEST_F(ShopPlay, DonutShopFromTheTutorialToAServedCustomer) {
  screen_ = "Canvas/Root/DonutShop";
  Run("start donut 1");
  Json state = State();
  EXPECT_EQ(state.Find("panels")->Dump(), R"(["tutorial"])");
  EXPECT_TRUE(Active("Panels/BlackBG"));
  Tap("Panels/tutorial/PlayButton");
  state = State();
  EXPECT_EQ(state.Find("panels")->Dump(), R"(["briefing"])");
  EXPECT_EQ(Number(state, "timeScale"), 0);
  Tap("Panels/briefing/PlayButton");
  state = State();
  EXPECT_EQ(state.Find("panels")->Dump(), "[]");
  EXPECT_EQ(Number(state, "timeScale"), 1);
  EXPECT_FALSE(Active("Panels/BlackBG"));
  ServeTheRightCustomer(false);
}

TEST_F(ShopPlay, BurgerShopServesWhatItsKitchenMakes) {
  Open("burger", "BurgerShop");
  ServeTheRightCustomer(true);
}

TEST_F(ShopPlay, PauseCookieAndDustbinWorkFromTheirControls) {
  Open("donut", "DonutShop");
  Run("advance 1");
  Tap("TopBar/PauseButton");
  Json state = State();
  EXPECT_EQ(state.Find("panels")->Dump(), R"(["pauseDialog"])");
  EXPECT_EQ(Number(state, "timeScale"), 0);
  Tap("Panels/pauseDialog/ResumeButton");
  EXPECT_EQ(Number(State(), "timeScale"), 1);

  Run("advance 5");
  EXPECT_LT(Number(RightCustomer(State()), "patience"), 1);
  Tap("RightWindowRecipe/Cookie");
  EXPECT_EQ(Number(RightCustomer(State()), "patience"), 1) << "the cookie did not refill the patience";
  EXPECT_FALSE(Active("RightWindowRecipe/Cookie")) << "a used cookie stays on the counter";

  // An unlock celebration bursts and goes away by itself.
  Run("call " + screen_ + "/Kitchen/StrawberryFlavour/Celeberation SceneObject SetActive true");
  Run("advance 0.5");
  EXPECT_TRUE(Active("Kitchen/StrawberryFlavour/Celeberation"));
  Run("advance 1.2");
  EXPECT_FALSE(Active("Kitchen/StrawberryFlavour/Celeberation"));

  Tap("Kitchen/Donut");
  Run("advance 16");
  state = State();
  EXPECT_EQ(state.Find("burners")->AsArray()[0].Find("state")->AsString(), "burned");
  Tap("Kitchen/FryBurner/DonutOne");
  Tap("Kitchen/Dustbin");
  EXPECT_FALSE(Active("Kitchen/FryBurner/DonutOne")) << "the burned donut did not go in the bin";
  Run("advance 0.5");
  EXPECT_GT(Object("Kitchen/Dustbin/Cap")->localPosition.y, 74) << "the lid did not open";
  Run("advance 3");
  EXPECT_EQ(Object("Kitchen/Dustbin/Cap")->localPosition.y, 74) << "the lid did not close";
  EXPECT_EQ(Object("Kitchen/Dustbin")->GetComponent<Image>()->sprite.asset->name, "kitchen/dustbin");
}

}  // namespace
}  // namespace snack::test
