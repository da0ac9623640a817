#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenPosition.h"
#include "game/GameTypes.h"
#include "game/ads/AdsManagerWrapper.h"
#include "game/frame/GameManager.h"
#include "game/frame/MenuManager.h"
#include "game/frame/SoundManager.h"
#include "game/frontend/LevelButton.h"
#include "game/shift/CustomerProperties.h"
#include "game/shift/ItemName.h"
#include "game/shift/ShiftController.h"
#include "support/ScreenParts.h"
#include "support/TestEngine.h"

namespace snack::test {

// A restaurant screen built in code with every object the shift's set-up,
// customer windows and recipes reach, wired the way the shop scenes wire it,
// in a game with GameManager, SoundManager, the advertising wrapper and a
// selected level button. The screen is an inactive template: Start() shows
// it directly; StartThroughMenus() lets a menu stack in Prefabs mode make a
// live copy, as the game does.
class ShiftScene {
 public:
  // Handed to CounterWindow together with Items() of the same shop. The order differs between the
  // shops: "DC" is the second code of the donut shop and the fifth of the burger shop.
  static constexpr const char* kDonutCodes[7] = {"D", "DC", "Drink", "Churo", "DS", "DSM", "DCS"};
  static constexpr const char* kBurgerCodes[7] = {"D", "H", "Drink", "Chips", "DC", "DS", ""};
  // Tests that wait for a panel to slide in must run longer than this; the tutorial test runs 0.5
  // seconds.
  static constexpr float kPanelSeconds = 0.3f;
  static constexpr float kWalkSeconds = 1.0f;

  TestEngine t;
  Engine& e = *t;
  Shop shop;
  GameManager* gm = nullptr;
  SoundManager* sound = nullptr;
  AdsManagerWrapper* ads = nullptr;
  SceneObject* canvas = nullptr;
  SceneObject* levelButton = nullptr;
  SceneObject* screen = nullptr;     // the shop screen template
  ShiftController* templ = nullptr;  // its controller
  // Indexed by character, then by frame: body, eyes open, half open, closed. Character numbers in
  // names start at 1, so index 0 holds character 1.
  std::array<std::array<Sprite, 4>, 6> characters{};
  AudioClip fryLoop, click, sparkle;

  explicit ShiftScene(Shop s) : shop(s) {
    // Must precede the Get() calls on the registry below, which look component types up by name.
    RegisterGameTypes(e.registry);
    for (int c = 0; c < 6; ++c) {
      const char* frames[4] = {"body", "face_open", "face_half", "face_closed"};
      for (int f = 0; f < 4; ++f) {
        // For example, c = 0 and f = 2 give "customers/c1_face_half".
        std::string name = "customers/c" + std::to_string(c + 1) + "_" + frames[f];
        characters[static_cast<size_t>(c)][static_cast<size_t>(f)] = Sprite{e.assets.AddSprite(name, name, 100, 100)};
      }
    }
    fryLoop = Clip(e, "fry_loop", 2.0, true);
    click = Clip(e, "button_click", 0.1, false);
    sparkle = Clip(e, "sparkle", 0.5, false);

    SceneObject* game = e.CreateObject("Game");
    gm = e.CreateObject("GameManager", game)->AddComponent<GameManager>();
    // The sources and clips are assigned before the owner is switched on further down, so the
    // sound manager has them when it becomes active.
    sound = SoundManagerOff(game);
    sound->Looper = Source(&sound->Owner(), "Looper");
    sound->OneShotLooper = Source(&sound->Owner(), "OneShotLooper");
    sound->BGz = {Clip(e, "music_menu", 10, true), Clip(e, "music_restaurant", 10, true)};
    sound->Buttons = {click};
    sound->FrySound = fryLoop;
    sound->sparkle = sparkle;
    sound->Owner().SetActive(true);
    ads = e.CreateObject("AdsManagerWrapper", game)->AddComponent<AdsManagerWrapper>();
    ads->InitSucceded = true;
    canvas = e.CreateObject("Canvas", game);
    canvas->tag = "Root";
    canvas->AddComponent<Canvas>();
    SceneObject* levels = e.CreateObject("Levels", game);
    levels->SetActive(false);
    levelButton = e.CreateObject("1", levels);
    levelButton->AddComponent(e.registry.Get(shop == Shop::Donut ? "LevelProperties" : "LevelPropertiesBurgerScene"));
    // GameManager writes the store's defaults (prices, draw pool) when it starts.
    e.Frame(kTicksPerSecond / 60);
    // Written after the frame that stores the defaults. With 1 a shift opens on the briefing; a
    // test that wants the tutorial sets the key back to 0 before it starts the shift.
    e.prefs.SetInt(Rules().progress.tutorialKey, 1);
    BuildScreen(game);
    SelectLevel(1, 3);
  }

  const ShopRules& Rules() const { return shop == Shop::Donut ? kDonutShop : kBurgerShop; }
  const char* const* Items() const { return shop == Shop::Donut ? kDonutItems : kBurgerItems; }

  // Set-up takes the level number and the customer count from the button GameManager points at, so
  // a call after the shift has started comes too late for that shift. The type name must be the
  // one the constructor added for this shop, or the cast yields null.
  void SelectLevel(int level, int customers) {
    auto* button = dynamic_cast<LevelButton*>(levelButton->GetComponent(
        e.registry.Get(shop == Shop::Donut ? "LevelProperties" : "LevelPropertiesBurgerScene")));
    button->levelNumber = level;
    button->totalCustomersInLevel = customers;
    gm->selectedLevel = levelButton;
  }

  // Shows the template itself and runs the frame in which its set-up runs.
  ShiftController& Start() {
    screen->SetActive(true);
    // Set-up runs in this frame; without it the caller would get a controller whose labels and
    // panels are still untouched.
    Frame();
    return *templ;
  }

  // A menu stack (main menu, level selection, this shop) in Prefabs mode
  // whose push of the shop makes a live copy of the template.
  MenuManager* menus = nullptr;
  ShiftController& StartThroughMenus() {
    // The stack is built on the first call and reused, so a test can leave a shift and call again
    // to get a second, fresh copy on the same stack.
    if (!menus) BuildMenus();
    menus->PushMenu(Rules().state);
    Frame();
    return *Live();
  }
  // Finds the running controller by shop. After StartThroughMenus() this is not templ, which stays
  // hidden, so changes made to templ do not show in the live shift.
  ShiftController* Live() const { return ShiftController::Running(e, shop); }

  // One sixtieth of a second, counted in whole ticks.
  void Frame() { e.Frame(kTicksPerSecond / 60); }
  // Game and real seconds as ticks, for exact comparisons.
  Ticks GameNow() const { return e.time.GameNow(); }
  Ticks RealNow() const { return e.time.RealNow(); }

  static Image* ImageOf(SceneObject* o) { return o ? o->GetComponent<Image>() : nullptr; }
  static CustomerProperties& Props(ShiftController& s, int window) {
    return *s.customers[static_cast<size_t>(window)]->GetComponent<CustomerProperties>();
  }
  // The food codes of the pictures a window's slot carries now.
  static std::vector<std::string> Recipe(ShiftController& s, int window) {
    // Empty slots are skipped, so the length is the number of items ordered, and an idle window
    // gives an empty list.
    std::vector<std::string> codes;
    for (const auto& picture : Props(s, window).selectedItems)
      if (picture) codes.push_back(picture->GetComponent<ItemName>()->recipeName);
    return codes;
  }
  bool FryLoopPlaying() const { return sound->OneShotLooper->IsPlaying(); }

 private:
  static Ref<AudioSource> Source(SceneObject* parent, const char* name) {
    SceneObject* o = parent->engine().CreateObject(name, parent);
    auto* s = o->AddComponent<AudioSource>();
    s->loop = true;
    return s;
  }

  void BuildScreen(SceneObject* game) {
    // The screen is created inactive and its parts are hung beneath it, so nothing in it starts
    // while fields are still unset.
    screen = Obj(shop == Shop::Donut ? "DonutShop" : "BurgerShop", game, false);
    templ = static_cast<ShiftController*>(
        screen->AddComponent(e.registry.Get(shop == Shop::Donut ? "Gameplay" : "BurgerScene")));
    ShiftController& s = *templ;
    // The menu stack is asked for a screen by its state, so the template has to carry the state
    // that StartThroughMenus() pushes.
    s.state = Rules().state;

    s.BlackBG = Panel("BlackBG", screen, kPanelSeconds);
    s.tutorial = Panel("Tutorial", screen, kPanelSeconds);
    s.briefing = Panel("Briefing", screen, kPanelSeconds);
    // This label has no field on the controller; it is reached by its name under the panel, so the
    // name has to stay as it is.
    Label("LevelNumber", s.briefing.get(), "");
    s.pauseDialog = Panel("PauseDialog", screen, kPanelSeconds);
    Label("LevelNumber", s.pauseDialog.get(), "");
    Label("TargetCoins", s.pauseDialog.get(), "");
    // A nested object, since these two labels are reached by the path "GoalCoins/TotalCoins" and
    // "GoalCoins/EarnedCoins".
    SceneObject* goal = Obj("GoalCoins", s.pauseDialog.get());
    Label("TotalCoins", goal, "");
    Label("EarnedCoins", goal, "");
    s.levelPass = Panel("LevelPass", screen, kPanelSeconds);
    s.levelFail = Panel("LevelFail", screen, kPanelSeconds);
    s.levelFailExtraCustomerDialog = Panel("ExtraCustomer", screen, kPanelSeconds);
    s.RateUsDialog = Panel("RateUs", screen, kPanelSeconds);
    s.Market = Panel("Market", screen, kPanelSeconds);
    s.upgradeDialog = Panel("UpgradeDialog", screen, kPanelSeconds);

    SceneObject* top = Obj("TopBar", screen);
    s.totalCustomers = Label("TotalCustomers", top, "");
    s.customersServed = Label("CustomersServed", top, "0");
    s.targetCoins = Label("TargetCoins", top, "");
    s.targetCoinsForStars = Label("TargetCoinsForStars", top, "");
    s.EarnedCoins = Label("EarnedCoins", top, "0");
    s.rewardCoins = Label("RewardCoins", top, "");
    s.briefing_TargetCoins = Label("BriefingTarget", s.briefing.get(), "");
    s.itemPrice = Label("ItemPrice", s.upgradeDialog.get(), "");
    SceneObject* bar = Picture("LevelProgressBar", top);
    ImageOf(bar)->SetFillAmount(0);
    s.levelProgressBar = bar;
    s.starOne = Obj("StarOne", top, false);
    s.starTwo = Obj("StarTwo", top, false);
    s.starThree = Obj("StarThree", top, false);

    for (int c = 0; c < 6; ++c)
      s.characters[static_cast<size_t>(c)].assign(characters[static_cast<size_t>(c)].begin(),
                                                  characters[static_cast<size_t>(c)].end());
    SceneObject* counter = Obj("Counter", screen);
    for (int w = 0; w < 3; ++w) {
      // Each window gets its own set of places, and the controller keeps them by window first and
      // place second.
      CounterWindowParts window =
          CounterWindow(s, counter, w, Items(), shop == Shop::Donut ? kDonutCodes : kBurgerCodes, kWalkSeconds);
      for (size_t p = 0; p < window.places.size(); ++p) s.recipeDisplays[static_cast<size_t>(w)][p] = window.places[p];
    }

    SceneObject* kitchen = Obj("Kitchen", screen);
    s.fryBurner = Picture("FryBurner", kitchen);
    // The burner's three effects are children found by name and start hidden, so whichever one is
    // visible after set-up was switched on by it.
    Obj("SmallBurnerParticles", s.fryBurner.get(), false);
    Obj("LargeBurnerParticles", s.fryBurner.get(), false);
    Obj("Burner2", s.fryBurner.get(), false);
    for (int i = 0; i < 4; ++i) {
      // Holders 1 and 2 are shown and 3 and 4 hidden, while the trays themselves are active in all
      // four. The tray upgrade therefore shows on the holder, the tray's parent, and not on the
      // tray.
      SceneObject* holder = Obj("TrayHolder" + std::to_string(i + 1), kitchen, i < 2);
      s.trays[static_cast<size_t>(i)] = Picture("DonutTray" + std::to_string(i + 1), holder);
      s.burners[static_cast<size_t>(i)] = Picture("Donut" + std::to_string(i + 1), kitchen);
    }
    // Hidden at first; set-up shows them according to the number of burner places in the donut
    // shop.
    s.BackTrays = {Picture("BackTrayOne", kitchen, false), Picture("BackTrayTwo", kitchen, false)};
    s.blender = Picture("Blender", kitchen);
    s.iceCreamShake = {Picture("IceCreamShakeOne", kitchen, false), Picture("IceCreamShakeTwo", kitchen, false)};
    s.ChipsMachine = Picture("ChipsMachine", kitchen, false);
    s.blenderImage = Picture("BlenderImage", kitchen);
    s.sideMachine = Picture("SideMachine", kitchen);
    s.chocos = {Picture("ChocoOne", kitchen, false)};
    // Pairs each controller field with its object's name so that one loop builds them all. Each
    // gets a hidden child that play switches on for a new unlock; its spelling matters because it
    // is looked up by name.
    for (auto [field, name] : std::initializer_list<std::pair<Ref<SceneObject> ShiftController::*, const char*>>{
             {&ShiftController::strawberryFlavour, "StrawberryFlavour"},
             {&ShiftController::chocolateFlavour, "ChocolateFlavour"},
             {&ShiftController::marshallows, "Marshmallows"},
             {&ShiftController::sprinkles, "Sprinkles"},
             {&ShiftController::cheese, "Cheese"},
             {&ShiftController::ketchup, "Ketchup"},
             {&ShiftController::burger, "Burger"}}) {
      s.*field = Picture(name, kitchen);
      Obj("Celeberation", (s.*field).get(), false);
    }
    // The upgraded pictures have names of their own, so a test can tell that an upgrade was
    // applied by reading the sprite's name.
    for (auto [field, name] : std::initializer_list<std::pair<Sprite ShiftController::*, const char*>>{
             {&ShiftController::fryBurner_UpgradedSprite, "kitchen/fryer_big"},
             {&ShiftController::blender_UpgradedSprite, "kitchen/blender_gold"},
             {&ShiftController::Shake_UpgradedSprite, "kitchen/shake_gold"},
             {&ShiftController::burger_UpgradedSprite, "kitchen/bun_gold"},
             {&ShiftController::sprinkles_UpgradedSprite, "kitchen/sprinkles_gold"}})
      s.*field = Sprite{e.assets.AddSprite(name, name, 50, 50)};
  }

  void BuildMenus() {
    SceneObject* game = screen->Parent();
    menus = MenuStack(game, MenuManager::Mode::Prefabs,
                      {MenuScreen("MainMenu", game, GameManager::GameState::MainMenuScene),
                       MenuScreen("Selection", game, GameManager::GameState::SelectionScene), templ});
    // The selection screen goes on the stack first, so the shop is pushed on top of a menu and not
    // onto an empty stack.
    menus->PushMenu(GameManager::GameState::SelectionScene);
    Frame();
  }
};

}  // namespace snack::test
