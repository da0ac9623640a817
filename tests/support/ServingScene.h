#pragma once

#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "game/GameTypes.h"
#include "game/ads/AdsManagerWrapper.h"
#include "game/frame/GameManager.h"
#include "game/frame/MenuManager.h"
#include "game/frame/SceneHelpers.h"
#include "game/frame/SoundManager.h"
#include "game/kitchen/KitchenBars.h"
#include "game/kitchen/MyRecipe.h"
#include "game/shift/CustomerProperties.h"
#include "game/shift/ItemName.h"
#include "game/shift/ShiftController.h"
#include "support/GameEngine.h"
#include "support/RecordingPlatform.h"
#include "support/ScreenParts.h"
#include "support/WithoutSetUp.h"

namespace snack::test {

// One restaurant screen built in code with what serving and the level end
// reach: three customer slots with their recipe bubbles, patience bars,
// walk tweens and reaction pictures (children 3 and 4), the labels, the level
// bar with its stars, the end panels with their tweens and stars, the market
// label, four burner and tray places, two shakes and a choco; in a game
// with GameManager, SoundManager, the advertising wrapper and a menu stack
// whose level selection the end panels go back to.
class ServingScene {
 public:
  using SC = ShiftController;
  static constexpr const char* kDonutCodes[7] = {"D", "DC", "Drink", "Choco", "DS", "DSM", "DCS"};
  static constexpr const char* kBurgerCodes[7] = {"D", "H", "Drink", "Chips", "DC", "DS", "Spare"};
  static constexpr const char* kDonutTrayChildren[8] = {"Chocolate", "Strawberry", "Sprinkles", "Marshmallows",
                                                        "Glaze",     "Tick",       "Shine",     "Crumbs"};
  static constexpr const char* kBurgerTrayChildren[8] = {"Bottom", "Top",    "HotBottom", "HotTop",
                                                         "Pati",   "HotDog", "Cheese",    "Ketchup"};
  static constexpr const char* kStoreUrl = "https://snackshift.example/store";
  // Panels slide in, and customers walk, over half a second.
  static constexpr float kSlideSeconds = 0.5f;

  TempDir assets;
  GameEngine game;
  Engine& e;
  RecordingPlatform platform;
  Shop shop;
  bool burger;
  GameManager* gm = nullptr;
  SoundManager* sound = nullptr;
  AdsManagerWrapper* ads = nullptr;
  MenuManager* menus = nullptr;
  ShiftController* s = nullptr;
  SceneObject* screen = nullptr;
  std::array<SceneObject*, 3> slots{};
  std::array<SceneObject*, 3> windows{};
  std::array<SceneObject*, 4> trays{};
  std::array<SceneObject*, 4> burners{};
  std::array<SceneObject*, 2> shakes{};
  SceneObject* choco = nullptr;
  SceneObject* marketCoins = nullptr;
  SceneObject* celebration = nullptr;

  explicit ServingScene(Shop which) : game(assets.path()), e(*game), shop(which), burger(which == Shop::Burger) {
    RegisterWithoutSetUp(e.registry);
    e.SetPlatform(&platform);
    WriteSettings(std::string("{\"moreGamesUrl\": \"https://snackshift.example/more\", \"privacyUrl\": "
                              "\"https://snackshift.example/privacy\", \"storePageUrl\": \"") +
                  kStoreUrl + "\"}");
    BuildGame();
    // GameManager writes the store's defaults when it starts.
    Frame();
    gm->isBurgerSceneOn = burger;
    BuildScreen();
    Frame();
    gm->currentLevel = 1;
    gm->recipeType = 1;
    SetLabel(s->targetCoinsForStars, "31.75");
  }

  const ShopRules& Rules() const { return burger ? kBurgerShop : kDonutShop; }
  const char* const* Codes() const { return burger ? kBurgerCodes : kDonutCodes; }

  void WriteSettings(const std::string& json) const {
    std::ofstream out(assets.path() / "settings.json", std::ios::trunc);
    out << json;
  }

  // ---- putting the shift into a state --------------------------------------

  CustomerProperties& Props(int window) const {
    return *slots[static_cast<size_t>(window)]->GetComponent<CustomerProperties>();
  }

  // The picture index of a food code in this shop's item roots.
  int IndexOf(const std::string& code) const {
    for (int i = 0; i < 7; ++i)
      if (Codes()[i] == code) return i;
    return -1;
  }

  // A customer at `window` with a recipe of these food codes (1, 2 or 3 of
  // them), its bubble and patience bar shown, the patience countdown running.
  void Seat(int window, const std::vector<std::string>& codes, float patience = 1.0f) {
    const size_t w = static_cast<size_t>(window);
    CustomerProperties& props = Props(window);
    const int first = FirstPlaceOf(static_cast<int>(codes.size()));
    for (size_t i = 0; i < codes.size(); ++i) props.ShowPlace(first + static_cast<int>(i), IndexOf(codes[i]), i == 0);
    props.recipeTypeTwoCount = 0;
    props.recipeTypeThreeCount = 0;
    gm->recipeType = static_cast<int32_t>(codes.size());
    windows[w]->SetActive(true);
    slots[w]->Find("ProgressBar")->SetActive(true);
    PatienceBar(window)->SetFillAmount(patience);
    s->Invoke(CustomerWindows::Window(window).patience, 0.1f);
    (gm->*CustomerWindows::Window(window).engaged) = true;
  }

  // A tray slot holding food with this code, as the kitchen leaves it: in
  // the burger shop on its bun, a patty or a sausage.
  SceneObject* TrayFood(int tray, const std::string& code) {
    const size_t k = static_cast<size_t>(tray);
    SceneObject* slot = trays[k];
    slot->SetActive(true);
    slot->GetComponent<MyRecipe>()->myRecipe = code;
    if (burger) {
      const bool hotDog = code == "H" || code == "DS";
      slot->Find(hotDog ? "HotBottom" : "Bottom")->SetActive(true);
      slot->Find(hotDog ? "HotDog" : "Pati")->SetActive(true);
      (hotDog ? s->isHotDogPlaced : s->isBurgerPlaced)[k] = true;
      ++gm->currentBorHOnTray;
    } else {
      slot->GetChild(0)->SetActive(true);
    }
    ++gm->currentDonutsOnTray;
    return slot;
  }

  // Burner place `slot` with food on it: still cooking (button off) or
  // cooked and waiting to burn (button on), as the fryer leaves it.
  void BurnerFood(int slot, bool cooked, bool burned = false) {
    SceneObject* b = burners[static_cast<size_t>(slot)];
    b->SetActive(true);
    b->GetComponent<Button>()->interactable = cooked || burned;
    b->Find("CookingBar")->GetComponent<Image>()->SetFillAmount(burned ? 1.0f : 0.5f);
    b->Find("CookingBar")->SetActive(!burned);
    s->burnedDonut[static_cast<size_t>(slot)] = burned;
    // Half way down the bar that runs.
    s->burnerSteps[static_cast<size_t>(slot)] = BurnerSteps{.burning = cooked, .taken = kBarSteps / 2};
    ++gm->currentDonutsOnBurner;
  }

  void Serve(SceneObject* item, int window) { s->serving.MatchTheRecipe(item, windows[static_cast<size_t>(window)]); }

  // The end of a shift with these figures.
  void EndWith(int earned, int target, int totalCustomers, int customersLeft, int tips = 0) {
    SetLabel(s->EarnedCoins, earned);
    SetLabel(s->targetCoins, target);
    SetLabel(s->totalCustomers, totalCustomers);
    SetLabel(s->rewardCoins, tips);
    s->inLevelServedCustomers = totalCustomers - customersLeft;
    s->levelEnd.OnGameEnd();
  }

  void LightStars(int n) {
    SceneObject* stars[3] = {s->starOne.get(), s->starTwo.get(), s->starThree.get()};
    for (int i = 0; i < 3; ++i) stars[i]->SetActive(i < n);
  }

  // ---- reading --------------------------------------------------------------

  Image* PatienceBar(int window) const {
    return slots[static_cast<size_t>(window)]->Find("ProgressBar/Bar")->GetComponent<Image>();
  }
  float Progress() const { return s->levelProgressBar->GetComponent<Image>()->FillAmount(); }
  static bool Shown(const Ref<SceneObject>& o) { return o && o->ActiveSelf(); }
  static bool Playing(SceneObject* o) {
    for (Component* c : {static_cast<Component*>(o->GetComponent<TweenPosition>()),
                         static_cast<Component*>(o->GetComponent<TweenScale>())})
      if (c && c->IsEnabled()) return true;
    return false;
  }
  // The slot's walk-out, its second position tween.
  bool WalkingOut(int window) const { return PositionTween(*slots[static_cast<size_t>(window)], 1)->IsEnabled(); }
  // Which reaction picture (child 3 or 4) is popping up, or -1.
  int Reaction(int window) const {
    for (int c = 3; c <= 4; ++c)
      if (slots[static_cast<size_t>(window)]->GetChild(c)->GetComponent<TweenScale>()->IsEnabled()) return c;
    return -1;
  }
  int Sounds(const std::string& clip) const {
    int n = 0;
    for (const SoundEvent& ev : e.SoundLog()) n += ev.clip == clip ? 1 : 0;
    return n;
  }
  int Requests(const std::string& prefix) const {
    int n = 0;
    for (const std::string& r : ads->Requests()) n += r.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  int Coins() const { return e.prefs.GetInt("TotalCoins"); }
  // What a fresh start of the game would read from disk once the frame the
  // test's calls stand in is over: a flush the game asked for is written at
  // the end of the frame (Engine::Frame), without running another one here.
  int32_t OnDisk(const std::string& key) {
    e.prefs.FlushIfRequested();
    PrefStore fresh(e.prefs.File(), e.log);
    fresh.Load();
    return fresh.GetInt(key);
  }
  int LogCount(LogLevel level, const std::string& part) const { return game.LogCount(level, part); }
  GameManager::GameState Screen() const { return menus->NavigationStackPeek(); }

  void Frame() { e.FrameSeconds(1.0 / 60); }
  void Run(double gameSeconds) {
    Ticks end = e.time.GameNow() + SecondsToTicks(gameSeconds);
    while (e.time.GameNow() < end) Frame();
  }

 private:
  static void Pop(SceneObject* o) {
    auto* tween = o->AddComponent<TweenScale>();
    tween->SetEnabled(false);
    tween->from = {0, 0, 0};
    tween->duration = 0.3f;
  }
  void BuildGame() {
    SceneObject* game = e.CreateObject("Game");
    gm = e.CreateObject("GameManager", game)->AddComponent<GameManager>();
    celebration = Obj("BurgerShopOpening", game, false);
    gm->burgerParticle = celebration;
    sound = SoundManagerOff(game);
    sound->Buttons = {Clip(e, "button_click")};
    sound->RecipeComplete = Clip(e, "recipe_complete");
    sound->sparkle = Clip(e, "sparkle");
    sound->CoinCollect = Clip(e, "coin_collect");
    sound->LevelCompleted = Clip(e, "level_completed");
    sound->Owner().SetActive(true);
    ads = e.CreateObject("AdsManagerWrapper", game)->AddComponent<AdsManagerWrapper>();

    menus = MenuStack(game, MenuManager::Mode::Objects,
                      {MenuScreen("MainMenu", game, GameManager::GameState::MainMenuScene),
                       MenuScreen("LevelSelection", game, GameManager::GameState::SelectionScene)});
  }

  void BuildScreen() {
    screen = e.CreateObject(burger ? "BurgerShop" : "DonutShop");
    screen->SetActive(false);
    s = static_cast<ShiftController*>(
        screen->AddComponent(e.registry.Get(burger ? "WithoutSetUpBurgerScene" : "WithoutSetUpGameplay")));
    s->state = Rules().state;

    s->BlackBG = Obj("BlackBG", screen, false);
    s->levelPass = Panel("LevelPass", screen, kSlideSeconds);
    s->levelPass_EarnedCoins = Label("EarnedCoins", s->levelPass.get(), "");
    s->levelPass_Star1 = Obj("Star1", s->levelPass.get(), false);
    s->levelPass_Star2 = Obj("Star2", s->levelPass.get(), false);
    s->levelPass_Star3 = Obj("Star3", s->levelPass.get(), false);
    s->levelFail = Panel("LevelFail", screen, kSlideSeconds);
    s->levelFail_EarnedCoins = Label("EarnedCoins", s->levelFail.get(), "");
    s->levelFail_GoalEarnedCoins = Label("GoalEarnedCoins", s->levelFail.get(), "");
    s->levelFail_TargetCoins = Label("TargetCoins", s->levelFail.get(), "");
    s->levelFailExtraCustomerDialog = Panel("ExtraCustomer", screen, kSlideSeconds);
    Obj("VideoBtn", s->levelFailExtraCustomerDialog.get());
    s->RateUsDialog = Panel("RateUs", screen, kSlideSeconds);
    s->Market = Panel("Market", screen, kSlideSeconds);
    marketCoins = Obj("TotalCoinsBG", s->Market.get());
    Label("TotalCoins", marketCoins, "0");
    Obj("RewardedVideo", s->Market.get());

    SceneObject* top = Obj("TopBar", screen);
    s->totalCustomers = Label("TotalCustomers", top, "5");
    s->customersServed = Label("CustomersServed", top, "0");
    s->targetCoins = Label("TargetCoins", top, "0");
    s->targetCoinsForStars = Label("TargetCoinsForStars", top, "0");
    s->EarnedCoins = Label("EarnedCoins", top, "0");
    s->rewardCoins = Label("RewardCoins", top, "0");
    SceneObject* bar = Picture("LevelProgressBar", top);
    bar->GetComponent<Image>()->SetFillAmount(0);
    s->levelProgressBar = bar;
    for (auto [field, name] : {std::pair{&SC::starOne, "StarOne"}, std::pair{&SC::starTwo, "StarTwo"},
                               std::pair{&SC::starThree, "StarThree"}}) {
      SceneObject* star = Obj(name, top, false);
      Pop(star);
      s->*field = star;
    }

    SceneObject* counter = Obj("Counter", screen);
    for (size_t w = 0; w < 3; ++w) {
      CounterWindowParts window =
          CounterWindow(*s, counter, static_cast<int>(w), burger ? kBurgerItems : kDonutItems, Codes(), kSlideSeconds);
      // Serving pops one of the two reactions, children 3 and 4, as the customer leaves.
      Obj("Shadow", window.slot);
      for (const char* reaction : {"Happy", "Delighted"}) Pop(Obj(reaction, window.slot));
      Obj("Tick", window.bubble, false);
      // Serving pays what the item picture is worth.
      for (SceneObject* place : window.places)
        for (int i = 0; i < kItemKinds; ++i) {
          auto* item = place->GetChild(i)->GetComponent<ItemName>();
          item->value = e.prefs.GetInt(Rules().PriceKey(item->Owner().name));
        }
      slots[w] = window.slot;
      windows[w] = window.bubble;
    }

    SceneObject* kitchen = Obj("Kitchen", screen);
    SceneObject* fryer = Obj("FryBurner", kitchen);
    for (size_t i = 0; i < 4; ++i) {
      SceneObject* b = Picture(std::string("Donut") + kNumberWords[i], fryer, false);
      b->AddComponent<Button>();
      Picture("CookingBar", b, false);
      Obj("CookingBarBG", b, false);
      burners[i] = b;
      s->burners[i] = b;
      SceneObject* t = Obj(std::string("DonutTray") + kNumberWords[i], kitchen, false);
      // Serving hides the first 5 (donut) or 8 (burger) children of a tray place.
      for (const char* child : burger ? kBurgerTrayChildren : kDonutTrayChildren) Obj(child, t, false);
      t->AddComponent<MyRecipe>();
      trays[i] = t;
      s->trays[i] = t;
    }
    for (size_t p = 0; p < 2; ++p) {
      SceneObject* shake = Obj(p == 0 ? "IceCreamShakeOne" : "IceCreamShakeTwo", kitchen, false);
      for (int c = 0; c < 4; ++c) Obj("Part" + std::to_string(c), shake);
      shake->AddComponent<MyRecipe>()->myRecipe = "Drink";
      shakes[p] = shake;
    }
    s->iceCreamShake = {shakes[0], shakes[1]};
    choco = Obj("ChocoOne", kitchen, false);
    Obj("Cup", choco);
    choco->AddComponent<MyRecipe>()->myRecipe = Codes()[3];
    s->chocos = {choco};
    s->ChipsMachine = Picture("ChipsMachine", kitchen, false);
    s->blenderImage = Picture("BlenderImage", kitchen);
    s->sideMachine = Picture("SideMachine", kitchen);
    screen->SetActive(true);
  }
};

}  // namespace snack::test
