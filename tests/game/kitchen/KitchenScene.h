#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAnimator.h"
#include "engine/ui/TweenPosition.h"
#include "game/GameTypes.h"
#include "game/frame/GameManager.h"
#include "game/frame/SceneHelpers.h"
#include "game/frame/SoundManager.h"
#include "game/kitchen/ItemProperty.h"
#include "game/kitchen/MyRecipe.h"
#include "game/shift/CustomerOrder.h"
#include "game/shift/CustomerProperties.h"
#include "game/shift/CustomerRecipe.h"
#include "game/shift/ItemName.h"
#include "game/shift/ShiftController.h"
#include "support/ScreenParts.h"
#include "support/TestEngine.h"
#include "support/WithoutSetUp.h"

namespace snack::test {

// A small kitchen of one shop, built in code the way the restaurant screens
// wire theirs: every tappable object has a button calling
// ItemProperty.OnItemClicked then ItemProperty.ShowTick, a "Tick" child and
// the routing settings of its kind. Capacities and shake places are stored
// keys, as the market writes them.
struct KitchenScene {
  TestEngine t;
  Engine& engine = *t;
  Shop shop;
  bool burger;
  GameManager* gm = nullptr;
  SoundManager* sound = nullptr;
  ShiftController* shift = nullptr;
  CustomerOrder* order = nullptr;

  SceneObject* screen = nullptr;
  SceneObject* fryBurner = nullptr;
  SceneObject* tray = nullptr;  // "DonutTray"
  SceneObject* dustbin = nullptr;
  std::array<SceneObject*, 4> burners{};
  std::array<SceneObject*, 4> trays{};
  std::array<SceneObject*, 2> shakes{};
  SceneObject* choco = nullptr;
  SceneObject* chipsBar = nullptr;
  SceneObject* sideMachine = nullptr;
  SceneObject* blender = nullptr;
  std::array<SceneObject*, 3> windows{};        // Right, Middle, Left recipe bubbles
  std::array<SceneObject*, 3> customerSlots{};  // "CustomerOne" ...
  std::array<SceneObject*, 3> cookies{};
  // Supplies and toppings by name ("Donut", "ChocolateFlavour", "Burger" ...).
  std::vector<SceneObject*> supplies;

  Sprite uncooked, cooked, burned, cookedHotDog, burnedHotDog, barCooking, barBurning, machineClosed, machineOpen;

  explicit KitchenScene(Shop s, int burnerCapacity = 2, int trayCapacity = 2, int shakePlaces = 1)
      : shop(s), burger(s == Shop::Burger) {
    RegisterGameTypes(engine.registry);
    RegisterWithoutSetUp(engine.registry);
    uncooked = Picture("food/raw");
    cooked = Picture("food/cooked");
    burned = Picture("food/burned");
    cookedHotDog = Picture("food/sausage");
    burnedHotDog = Picture("food/sausage_burned");
    barCooking = Picture("bar/cooking");
    barBurning = Picture("bar/burning");
    machineClosed = Picture("machine/closed");
    machineOpen = Picture("machine/open");

    MakeSound();
    gm = GameManager::Instance(engine);
    // GameManager's start writes the stored defaults and clears the shop flag.
    Step();
    gm->isBurgerSceneOn = burger;
    SetCapacities(burnerCapacity, trayCapacity, shakePlaces);
    Build();
    Step();
  }

  // ---- building ------------------------------------------------------------

  Sprite Picture(const std::string& name) { return Sprite{engine.assets.AddSprite(name, "/nonexistent.svg", 40, 40)}; }

  void MakeSound() {
    SceneObject* o = engine.CreateObject("Sound");
    o->AddComponent<AudioSource>();
    sound = o->AddComponent<SoundManager>();
    sound->Tap = AudioClip{&engine.assets.AddClip("tap")};
    sound->Burnt = AudioClip{&engine.assets.AddClip("burnt")};
  }

  void SetCapacities(int burnerCapacity, int trayCapacity, int shakePlaces) {
    engine.prefs.SetInt(burger ? "B_or_HOnBurner" : "DonutsOnBurner", burnerCapacity);
    engine.prefs.SetInt(burger ? "B_or_HOnTray" : "DonutsOnTray", trayCapacity);
    engine.prefs.SetInt(burger ? "TotalshakesBurger" : "Totalshakes", shakePlaces);
  }

  // A tappable kitchen object with its tick.
  ItemProperty* Tappable(SceneObject* o) {
    o->AddComponent<Image>();
    auto* button = o->AddComponent<Button>();
    button->onClick = {Listener{o, "ItemProperty", "OnItemClicked", {}}, Listener{o, "ItemProperty", "ShowTick", {}}};
    auto* item = o->AddComponent<ItemProperty>();
    item->tick = Obj("Tick", o, false);
    item->item1 = o;
    item->m_DustBin = dustbin;
    item->lastObject = dustbin;
    return item;
  }

  void SetTraySearch(ItemProperty* item) {
    item->b1 = trays[0];
    item->b2 = trays[1];
    item->b3 = trays[2];
    item->b4 = trays[3];
  }

  SceneObject* Supply(const std::string& name, SceneObject* target) {
    SceneObject* o = Obj(name, screen);
    ItemProperty* item = Tappable(o);
    item->item2 = target;
    supplies.push_back(o);
    return o;
  }

  // A topping pot whose tap searches the tray slots for one that can take it:
  // the sprinkles and the cheese search one way, the marshmallows and the
  // ketchup the other.
  void SecondTopping(const std::string& name, bool sprinkles) {
    ItemProperty* item = Supply(name, nullptr)->GetComponent<ItemProperty>();
    item->CheckforBase = true;
    item->isSprinkles = sprinkles;
    SetTraySearch(item);
  }

  void Build() {
    // The screen wakes once it is wired, as a loaded or copied screen does,
    // so the controller finds the children of its places.
    screen = engine.CreateObject(burger ? "BurgerShop" : "DonutShop");
    screen->SetActive(false);
    if (burger)
      shift = screen->AddComponent<WithoutSetUp<BurgerScene>>();
    else
      shift = screen->AddComponent<WithoutSetUp<Gameplay>>();

    dustbin = Obj("Dustbin", screen);
    {
      dustbin->AddComponent<Image>();
      auto* button = dustbin->AddComponent<Button>();
      button->onClick = {Listener{dustbin, "ItemProperty", "OnItemClicked", {}},
                         Listener{dustbin, "ItemProperty", "ShowTick", {}}};
      auto* bin = dustbin->AddComponent<ItemProperty>();
      bin->tick = Obj("Tick", dustbin, false);
      bin->isDustBin = true;
      bin->m_DustBin = dustbin;
      bin->lastObject = dustbin;
      SceneObject* cap = Obj("Cap", dustbin);
      auto* lid = cap->AddComponent<TweenPosition>();
      lid->from = {0, 0, 0};
      lid->to = {0, 30, 0};
      lid->duration = 0.5f;
      lid->SetEnabled(false);
      auto* anim = dustbin->AddComponent<SpriteAnimator>();
      anim->SetEnabled(false);
      shift->dustbinAnim = anim;
    }

    fryBurner = Obj("FryBurner", screen);
    Obj("Tick", fryBurner, false);
    tray = Obj("DonutTray", screen);
    Obj("Tick", tray, false);

    SceneObject* trayRoot = Obj("Trays", screen);
    for (size_t i = 0; i < 4; ++i) {
      SceneObject* slot = Obj(std::string("DonutTray") + kNumberWords[i], trayRoot, false);
      trays[i] = slot;
      // The children that serving and the dustbin clear come first.
      if (burger) {
        for (const char* child : {"Bottom", "Top", "HotBottom", "HotTop", "Pati", "HotDog", "Cheese", "Ketchup"})
          Obj(child, slot, false);
      } else {
        for (const char* child : {"Chocolate", "Strawberry", "Sprinkles", "Marshmallows"}) Obj(child, slot, false);
      }
      slot->AddComponent<MyRecipe>();
    }

    for (size_t w = 0; w < 3; ++w) {
      customerSlots[w] = Obj(kSlotNames[w], screen);
      auto* props = customerSlots[w]->AddComponent<CustomerProperties>();
      // A one-item recipe place: its picture carries the code asked for.
      props->matchedTicks[kTypeOneFirst] = Obj("Matched", customerSlots[w], false);
      Obj("Pick", customerSlots[w], false)->AddComponent<ItemName>();
      SceneObject* patience = Obj("ProgressBar", customerSlots[w]);
      Obj("Bar", patience)->AddComponent<Image>()->SetFillAmount(0.5f);
      windows[w] = Obj(kWindowNames[w], screen, false);
      windows[w]->AddComponent<CustomerRecipe>()->customerToThisRecipe = customerSlots[w];
      Obj("Tick", windows[w], false);
    }
    order = Obj("CustomerOrder", screen)->AddComponent<CustomerOrder>();

    for (size_t i = 0; i < 4; ++i) {
      SceneObject* slot = Obj(std::string("Donut") + kNumberWords[i], fryBurner, false);
      burners[i] = slot;
      ItemProperty* item = Tappable(slot);
      Obj("CookingBar", slot, false)->AddComponent<Image>();
      Obj("CookingBarBG", slot, false);
      if (burger) {
        Obj("Pati", slot, false)->AddComponent<Image>();
        Obj("HotDog", slot, false)->AddComponent<Image>();
        Obj("SmokeParticle", slot, false);
        item->CheckforBurger = true;
        SetTraySearch(item);
      } else {
        item->item2 = tray;
      }
      item->isDustBinitem1 = true;
    }

    for (size_t i = 0; i < 4; ++i) {
      ItemProperty* item = Tappable(trays[i]);
      item->CheckForCustomer = true;
      item->customers = {windows[0], windows[1], windows[2]};
      item->isDustBinitem1 = true;
      // Serving and the dustbin hide children 0..4 (donut) or 0..7 (burger);
      // the tick added by Tappable comes after the food pictures.
    }

    for (size_t p = 0; p < 2; ++p) {
      SceneObject* shake = Obj(p == 0 ? "IceCreamShakeOne" : "IceCreamShakeTwo", screen, false);
      for (int c = 0; c < 4; ++c) Obj("Part" + std::to_string(c), shake);
      ItemProperty* item = Tappable(shake);
      item->CheckForCustomer = true;
      item->customers = {windows[0], windows[1], windows[2]};
      shake->AddComponent<MyRecipe>();
      shakes[p] = shake;
    }
    choco = Obj("ChocoOne", screen, false);
    Obj("Cup", choco);
    {
      ItemProperty* item = Tappable(choco);
      item->CheckForCustomer = true;
      item->customers = {windows[0], windows[1], windows[2]};
      choco->AddComponent<MyRecipe>()->myRecipe = burger ? "Chips" : "Choco";
    }
    chipsBar = Obj("ChipsMachine", screen);
    chipsBar->AddComponent<Image>()->SetFillAmount(0);
    sideMachine = Obj(burger ? "ChipsMachineOrignal" : "MachineChoco", screen);
    sideMachine->AddComponent<Image>();
    blender = Obj("Blender", screen);
    blender->AddComponent<Image>()->SetFillAmount(burger ? 0.0f : 1.0f);

    for (size_t w = 0; w < 3; ++w) {
      cookies[w] = Obj("Cookie", windows[w]);
      ItemProperty* item = Tappable(cookies[w]);
      item->item2 = windows[w];
      item->m_DustBin = nullptr;
      // The cookie is used once per shift: its button also hides it.
      cookies[w]->GetComponent<Button>()->onClick.push_back(Listener{cookies[w], "SceneObject", "SetActive", false});
    }

    if (burger) {
      Supply("Donut", fryBurner);
      Supply("HotDogMeat", fryBurner);
      Supply("Burger", tray);
      Supply("HotDog", tray);
      SecondTopping("Cheese", true);
      SecondTopping("Ketchup", false);
    } else {
      Supply("Donut", fryBurner);
      for (const char* glaze : {"ChocolateFlavour", "StrawberryFlavour"}) {
        ItemProperty* item = Supply(glaze, nullptr)->GetComponent<ItemProperty>();
        item->CheckforBurger = true;
        SetTraySearch(item);
      }
      SecondTopping("Sprinkles", true);
      SecondTopping("Marshmallows", false);
    }
    // A topping pot's fixed second object is itself until a search picks a slot.
    for (SceneObject* o : supplies) {
      ItemProperty* item = o->GetComponent<ItemProperty>();
      if (!item->item2) item->item2 = o;
    }

    ShiftController& s = *shift;
    for (size_t i = 0; i < 4; ++i) {
      s.burners[i] = burners[i];
      s.trays[i] = trays[i];
    }
    s.uncookedSprite = uncooked;
    s.normalSprite = cooked;
    s.burnedSprite = burned;
    s.normalSpriteHotDog = cookedHotDog;
    s.burnedSpriteHotDog = burnedHotDog;
    s.normalProgressBar = barCooking;
    s.burnedProgressBar = barBurning;
    s.iceCreamShake = {shakes[0], shakes[1]};
    s.chocos = {choco};
    s.ChipsMachine = chipsBar;
    s.sideMachine = sideMachine;
    s.sideMachineClosed = machineClosed;
    s.sideMachineOpen = machineOpen;
    s.blenderImage = blender;
    s.customers = {customerSlots[0], customerSlots[1], customerSlots[2]};
    s.rightWindowRecipe = windows[0];
    s.middleWindowRecipe = windows[1];
    s.leftWindowRecipe = windows[2];
    screen->SetActive(true);
  }

  // A customer waits at window `w` for one item with food code `code`.
  void Wants(size_t w, const std::string& code) {
    gm->recipeType = 1;
    SceneObject* pick = customerSlots[w]->Find("Pick");
    pick->SetActive(true);
    pick->GetComponent<ItemName>()->recipeName = code;
    customerSlots[w]->GetComponent<CustomerProperties>()->selectedItems[kTypeOneFirst] = pick;
    windows[w]->SetActive(true);
  }
  // Customer `w` has been served its one item.
  bool Served(size_t w) const { return test::ChildShown(customerSlots[w], "Matched"); }
  float Patience(size_t w) const {
    return customerSlots[w]->Find("ProgressBar/Bar")->GetComponent<Image>()->FillAmount();
  }

  // What the shift's set-up schedules for the machines when the screen starts.
  void StartMachines() {
    shift->Invoke("IceCreamShakeMaking", 3);
    if (!burger) shift->Invoke("StopIceCreamShake", 8);
    shift->Invoke("ChocoMaking", 0.1f);
  }

  // ---- playing -------------------------------------------------------------

  SceneObject* Supply(const std::string& name) const {
    for (SceneObject* o : supplies)
      if (o->name == name) return o;
    return nullptr;
  }

  // A tap on the object's button, as the player's finger gives it; false
  // when the button takes no taps (hidden or switched off).
  bool Tap(SceneObject* o) {
    auto* button = o ? o->GetComponent<Button>() : nullptr;
    if (!button || !button->CanPress()) return false;
    button->Press();
    return true;
  }
  bool Tap(const std::string& supplyName) { return Tap(Supply(supplyName)); }

  static bool TickShown(SceneObject* o) { return test::ChildShown(o, "Tick"); }
  static bool ChildShown(SceneObject* o, const std::string& child) { return test::ChildShown(o, child); }
  static std::string Code(SceneObject* o) { return FoodCode(o); }
  static float Bar(SceneObject* burner) { return ImageOf(test::Child(burner, "CookingBar"))->FillAmount(); }
  // The picture that shows a burner place's food: the slot (donut) or its patty (burger).
  Sprite FoodLook(size_t slot) const {
    SceneObject* o = burger ? test::Child(burners[slot], "Pati") : burners[slot];
    return o->GetComponent<Image>()->sprite;
  }
  bool BurnerTappable(size_t slot) const { return test::Tappable(burners[slot]); }

  // One frame of 1/60 s; RunFor lets `seconds` of game time pass.
  void Step() { engine.Frame(kTicksPerSecond / 60); }
  void RunFor(double seconds) {
    Ticks end = engine.time.GameNow() + SecondsToTicks(seconds);
    while (engine.time.GameNow() < end) Step();
  }
  // Runs until `seconds` after `mark` (a game time), frame by frame.
  void RunUntil(Ticks mark, double seconds) {
    Ticks end = mark + SecondsToTicks(seconds);
    while (engine.time.GameNow() < end) Step();
  }
  Ticks Now() const { return engine.time.GameNow(); }

  // Cooks food on the fryer until it can be taken off (5.2 s and a frame).
  void Cook() { RunFor(5.25); }
  // A selecting tap: an item that is already selected is tapped twice, the
  // first tap taking its tick away.
  bool Select(SceneObject* o) {
    if (TickShown(o)) Tap(o);
    return Tap(o);
  }
  bool Select(const std::string& supplyName) { return Select(Supply(supplyName)); }
  // Puts raw food on the first free burner through the supply's tap.
  void PutOnFryer(const std::string& supply = "Donut") { Select(supply); }
  // On an empty fryer: food from `supply` goes on burner place One, cooks,
  // and is tapped off as a player takes it; false when the tap found no button.
  bool CookAndTap(const std::string& supply = "Donut") {
    PutOnFryer(supply);
    Cook();
    return Tap(burners[0]);
  }

  // What serving does with an item a customer accepted: clears it, then hides it.
  void ServeAway(SceneObject* item) {
    shift->kitchen.machines.ItemOneOff(item);
    item->SetActive(false);
  }

  int OnBurner() const { return gm->currentDonutsOnBurner; }
  int OnTray() const { return gm->currentDonutsOnTray; }
  int Buns() const { return gm->currentBorHOnTray; }
  int Shown(const std::array<SceneObject*, 4>& slots) const {
    int n = 0;
    for (SceneObject* o : slots) n += o->ActiveSelf() ? 1 : 0;
    return n;
  }
  int SoundsNamed(const std::string& clip) const {
    int n = 0;
    for (const SoundEvent& e : engine.SoundLog()) n += e.clip == clip ? 1 : 0;
    return n;
  }
};

}  // namespace snack::test
