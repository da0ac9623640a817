// The two restaurant screens as the game loads them: every name, child,
// component value and binding the shift logic relies on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PlacedGraphic.h"
#include "engine/ui/SpriteAnimator.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "game/GameTypes.h"
#include "game/ads/RewardedVideo.h"
#include "game/frame/BaseMenu.h"
#include "game/frame/SceneHelpers.h"
#include "game/kitchen/ItemProperty.h"
#include "game/kitchen/MyRecipe.h"
#include "game/shift/CustomerOrder.h"
#include "game/shift/CustomerProperties.h"
#include "game/shift/CustomerRecipe.h"
#include "game/shift/ItemName.h"
#include "support/GameEngine.h"

namespace snack::test {
namespace {

// The parameter of the tests below, one value per shop, read through GetParam(). `menu` and
// `codes` run in parallel: index i in both describes child i of a recipe place, so in the donut
// shop index 1 pairs the picture "WithChocolate" with the code "DC". A new dish has to go in at
// the same position in both.
struct ShopCase {
  // Used three ways: as the prefab to instantiate, as the value IsDonut() compares, and as the
  // suffix of the test's name. Because of the last use it may hold just letters, digits and
  // underscores.
  const char* prefab;
  // The type name looked up in the engine's registry. CallsController() also compares it with the
  // component name stored in each listener.
  const char* controller;
  // The name GameStateName() has to give for the menu's state. It equals the controller's name in
  // the burger shop but not in the donut shop.
  const char* state;
  // Pictures of every recipe place, by index, and their food codes.
  std::vector<std::string> menu;
  // As long as `menu` and free of duplicates: ServableItemsCarryTheCodesTheRecipesAsk puts the
  // codes in a set and expects the size to stay the same.
  std::vector<std::string> codes;
  // Controller fields whose object is named differently in each shop.
  std::map<std::string, std::string> objects;
  // Sprites the frying and the customers use.
  std::map<std::string, std::string> sprites;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failure would show the struct as raw bytes rather than the shop's name.
void PrintTo(const ShopCase& c, std::ostream* os) { *os << c.prefab; }

// The keys of the last two tables are controller field names, read by reflection. A renamed field
// therefore fails at run time with "has no field", not at compile time.
const ShopCase kDonut{
    "DonutShop",
    "Gameplay",
    "GamePlayScene",
    {"Donut", "WithChocolate", "Drink", "Churo", "WithStrawberry", "WithMarshallows", "WithSprinkles"},
    {"D", "DC", "Drink", "Churo", "DS", "DSM", "DCS"},
    {{"chocolateFlavour", "ChocolateFlavour"},
     {"strawberryFlavour", "StrawberryFlavour"},
     {"sprinkles", "Sprinkles"},
     {"marshallows", "Marshmallows"},
     {"Shake", "IceCreamShakeOne"},
     {"blender", "Blender"},
     {"blenderImage", "BlenderLight"},
     {"MachineChoco", "MachineChoco"}},
    {{"uncookedSprite", "donut/raw"},
     {"normalSprite", "donut/cooked"},
     {"burnedSprite", "donut/burned"},
     {"normalProgressBar", "ui/bar_cooking"},
     {"burnedProgressBar", "ui/bar_burning"},
     {"machineNormal", "kitchen/churro_machine_closed"},
     {"machineOpen", "kitchen/churro_machine_open"},
     {"fryBurner_UpgradedSprite", "kitchen/fryer_upgraded"},
     {"blender_UpgradedSprite", "kitchen/blender_upgraded"},
     {"Shake_UpgradedSprite", "donut/shake_upgraded"},
     {"chocolateFlavour_UpgradedSprite", "kitchen/pot_chocolate_upgraded"},
     {"strawberryFlavour_UpgradedSprite", "kitchen/pot_strawberry_upgraded"},
     {"sprinkles_UpgradedSprite", "kitchen/pot_sprinkles_upgraded"},
     {"marshallows_UpgradedSprite", "kitchen/pot_marshmallows_upgraded"}},
};

// Picture names and food codes part ways in this shop: index 3 is the picture "Churo" with the
// code "Fries", and index 0 is "Donut" with "D". Two fields may also share one object, as
// `chocolateFlavour` and `ketchup` both point at "Ketchup".
const ShopCase kBurger{
    "BurgerShop",
    "BurgerScene",
    "BurgerScene",
    {"Donut", "HotDog", "Drink", "Churo", "WithCheese", "WithKetchup", "Spare"},
    {"D", "H", "Drink", "Fries", "DC", "DS", ""},
    // The market's ketchup and hot-dog upgrades repaint "chocolateFlavour" and
    // "sprinkles": in this shop they are the ketchup bottle and the bun box.
    {{"chocolateFlavour", "Ketchup"},
     {"sprinkles", "HotDog"},
     {"burger", "Burger"},
     {"cheese", "Cheese"},
     {"ketchup", "Ketchup"},
     {"blender", "SodaMachine"},
     {"blenderImage", "SodaBar"},
     {"ChipsMachineOrignal", "ChipsMachineOrignal"}},
    {{"uncookedSprite", "burger/patty_raw"},
     {"normalSprite", "burger/patty_cooked"},
     {"burnedSprite", "burger/patty_burned"},
     {"normalSpriteHotDog", "burger/sausage_cooked"},
     {"burnedSpriteHotDog", "burger/sausage_burned"},
     {"normalProgressBar", "ui/bar_cooking"},
     {"burnedProgressBar", "ui/bar_burning"},
     {"closedMachine", "kitchen/fries_machine_closed"},
     {"openMachine", "kitchen/fries_machine_open"},
     {"blender_UpgradedSprite", "kitchen/soda_machine_upgraded"},
     {"chocolateFlavour_UpgradedSprite", "kitchen/ketchup_bottle_upgraded"},
     {"sprinkles_UpgradedSprite", "kitchen/hotdog_bun_box_upgraded"},
     {"Cheese_UpgradedSprite", "kitchen/cheese_pot_upgraded"},
     {"burger_UpgradedSprite", "kitchen/bun_box_upgraded"}},
};

// Goes through std::string because comparing two char pointers would compare addresses. Whatever
// is not "DonutShop" takes the burger branch in the tests, so a third shop would need more than a
// new ShopCase.
bool IsDonut(const ShopCase& c) { return std::string(c.prefab) == "DonutShop"; }

// A window of the counter: its slot, its bubble, its customer number and
// the word its controller fields use.
struct Window {
  // The object's name below "Shopfront".
  const char* slot;
  // Sits directly below the screen root, not below the slot. The same object is the target of the
  // window's cookie and an entry in the `customers` list of each servable item.
  const char* bubble;
  // Counts from 1. The walk-in and walk-out tweens pass it to addCustomer and DoneCustomer, while
  // the controller's `customers` array holds the same slot at number - 1.
  int number;
  // The middle part of the controller's recipe place fields: "One" with place 0 gives
  // "c_One_TypeFirst_FirstItem".
  const char* word;
  // The controller field that has to lead to this slot's "ProgressBar/Bar".
  const char* timer;
};
// The order Right, Middle, Left matters: the walk-in test expects each home position to lie left
// of the one before, and the routing test compares the items' `customers` lists with the bubbles
// in this order.
const Window kWindows[3] = {
    {"CustomerOne", "RightWindowRecipe", 1, "One", "rightCustomerTimer"},
    {"CustomerTwo", "MiddleWindowRecipe", 2, "Two", "middleCustomerTimer"},
    {"CustomerThree", "LeftWindowRecipe", 3, "Three", "leftCustomerTimer"},
};
// The six recipe places: the slot's field and the controller's name for it.
const char* const kPlaceFields[6] = {"typeOne_FirstItem",   "typeTwo_FirstItem",    "typeTwo_SecondItem",
                                     "typeThree_FirstItem", "typeThree_SecondItem", "typeThree_ThirdItem"};
// Matches kPlaceFields index by index, and the index is also the position in itemRoots and
// matchedTicks. Place 4, for example, is typeThree_SecondItem on the slot and TypeThird_SecondItem
// here. The names here build real field names; those in kPlaceFields just label a failure.
const char* const kControllerPlaces[6] = {"TypeFirst_FirstItem", "TypeSecond_FirstItem", "TypeSecond_SecondItem",
                                          "TypeThird_FirstItem", "TypeThird_SecondItem", "TypeThird_ThirdItem"};
// Set by the logic while a shift runs; the scene leaves them empty.
const std::set<std::string> kRuntimeReferences = {"recipeoff",         "recipeoffTwo_C1",   "recipeoffTwo_C2",
                                                  "recipeoffThree_C1", "recipeoffThree_C2", "recipeoffThree_C3"};

class ShopScreenTest : public ::testing::TestWithParam<ShopCase> {
 protected:
  // Both failure paths are fatal: FAIL() and ASSERT_NE leave SetUp, and GoogleTest then skips the
  // test body. The tests can therefore use screen_ and controller_ without checking them again.
  void SetUp() override {
    canvas_ = engine_->CreateObject("Canvas");
    canvas_->AddComponent<Canvas>();
    root_ = engine_->CreateObject("Root", canvas_);
    root_->tag = "Root";
    try {
      // The loader reports a broken prefab by throwing SceneError. Catching it here puts the
      // loader's own message in the test result.
      screen_ = engine_->loader().InstantiatePrefab(GetParam().prefab, root_);
    } catch (const SceneError& e) {
      FAIL() << e.what();
    }
    // Found by its registered name, since the two shops have controllers of different types. The
    // tests use it as a plain Component and reach its fields through its TypeInfo.
    controller_ = screen_->GetComponent(*engine_->registry.Find(GetParam().controller));
    ASSERT_NE(controller_, nullptr) << GetParam().prefab << " has no " << GetParam().controller;
  }

  // An object of the screen by its path below the screen root; fails the test when absent.
  SceneObject* At(const std::string& path) const {
    // A helper that returns a value can't use ASSERT_*, so a missing object is recorded as a
    // failure and null is still returned. A caller that dereferences the result needs its own
    // ASSERT.
    SceneObject* o = screen_->Find(path);
    EXPECT_NE(o, nullptr) << GetParam().prefab << " has no object " << path;
    return o;
  }

  // Reads a controller field by name through reflection, which lets one test body cover both
  // controller types. An unknown name fails the test and yields an empty Value.
  Value Field(const std::string& name) const {
    const FieldInfo* f = controller_->Type().FindField(name);
    EXPECT_NE(f, nullptr) << GetParam().controller << " has no field " << name;
    return f ? f->get(*controller_) : Value();
  }

  // Reduces a reference to the object behind it: an object reference gives that object, a
  // component reference gives the component's owner, and an unset reference or another kind of
  // value gives null. Tests can so compare objects without caring which way the controller
  // declares the field.
  static SceneObject* ObjectOf(const Value& v) {
    if (auto* o = std::get_if<Ref<SceneObject>>(&v.v)) return o->get();
    if (auto* c = std::get_if<Ref<Component>>(&v.v)) return c->get() ? &c->get()->Owner() : nullptr;
    return nullptr;
  }

  // Fails the test just for an unknown field name. A known field that is unset comes back as null
  // without a failure, which is what the check of the runtime references needs.
  SceneObject* FieldObject(const std::string& name) const { return ObjectOf(Field(name)); }

  // Unset elements stay in the result as null, so an index here is the same index in the
  // controller's array. A field that holds no array gives an empty vector; the sizes the later
  // loops count on are pinned by ControllerReferencesPointAtTheObjectsTheirNamesSay.
  std::vector<SceneObject*> FieldObjects(const std::string& name) const {
    std::vector<SceneObject*> out;
    Value v = Field(name);
    if (auto* a = std::get_if<Value::Array>(&v.v))
      for (const Value& e : *a) out.push_back(ObjectOf(e));
    return out;
  }

  // Gives an empty name both for a value that is no sprite and for a sprite without an asset, so
  // the set-up check can treat the two as unset.
  std::string SpriteName(const Value& v) const {
    auto* s = std::get_if<Sprite>(&v.v);
    return s && s->asset ? s->asset->name : "";
  }

  SceneObject* Dustbin() const { return At("Kitchen/Dustbin"); }

  bool ControllerHas(const std::string& method) const { return controller_->Type().FindMethod(method) != nullptr; }

  // Whether `listeners` call `method` on the controller, with `arg` when given.
  bool CallsController(const Listeners& listeners, const std::string& method, SceneObject* arg = nullptr) const {
    // A listener counts when its target is the screen root, its component is the controller's name
    // and its method matches. All three are needed, since another component could have a method of
    // the same name.
    for (const Listener& l : listeners) {
      if (l.target.get() != screen_ || l.component != GetParam().controller || l.method != method) continue;
      // Without an expected argument the first listener that calls the method is enough, whatever
      // it passes.
      if (!arg) return true;
      auto* a = std::get_if<Ref<SceneObject>>(&l.arg);
      // A different argument doesn't end the search, because a later listener may call the same
      // method with the right object.
      if (a && a->get() == arg) return true;
    }
    return false;
  }

  GameEngine engine_{SNACK_SOURCE_ASSETS};
  SceneObject* canvas_ = nullptr;
  SceneObject* root_ = nullptr;
  SceneObject* screen_ = nullptr;
  Component* controller_ = nullptr;
};

// Whether a listener switches `target` to the state `on`. The stored argument is a variant, so
// get_if comes first: a SetActive listener holding something other than a bool counts as no match
// instead of throwing.
bool Shows(const Listeners& ls, SceneObject* target, bool on) {
  for (const Listener& l : ls) {
    auto* a = std::get_if<bool>(&l.arg);
    if (l.component == "SceneObject" && l.method == "SetActive" && l.target.get() == target && a && *a == on)
      return true;
  }
  return false;
}

// Like Shows(), but for a component method that takes an int. `component` is the registered name,
// which can differ from the C++ class: CustomerOrder is looked for as "customerOrder".
bool CallsWithInt(const Listeners& ls, SceneObject* target, const std::string& component, const std::string& method,
                  int arg) {
  for (const Listener& l : ls) {
    auto* a = std::get_if<int32_t>(&l.arg);
    if (l.target.get() == target && l.component == component && l.method == method && a && *a == arg) return true;
  }
  return false;
}

TEST_P(ShopScreenTest, RootCarriesTheShopsControllerAndState) {
  // The cast proves that the registered controller is a BaseMenu, which is where `state` and
  // `isPopup` are read from.
  auto* menu = dynamic_cast<BaseMenu*>(controller_);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GameManager::GameStateName(menu->state), GetParam().state);
  EXPECT_FALSE(menu->isPopup);
  EXPECT_EQ(screen_->name, GetParam().prefab);
}

// Walks the fields the controller's type reports, not a written list, so a newly added object,
// component or sprite field is checked without touching this test. Unset names are gathered first,
// and one failure then shows them all.
TEST_P(ShopScreenTest, EveryReferenceOfTheControllerIsSetAndInsideTheScreen) {
  std::vector<std::string> unset;
  for (const FieldInfo* f : controller_->Type().AllFields()) {
    // Left out here because they have to be empty in the prefab; the last line of the test checks
    // just that.
    if (kRuntimeReferences.count(f->name)) continue;
    Value v = f->get(*controller_);
    if (f->kind == FieldKind::Object || f->kind == FieldKind::Component) {
      SceneObject* o = ObjectOf(v);
      if (!o) {
        unset.push_back(f->name);
        continue;
      }
      // A reference to something outside the prefab would not belong to the screen being shown, so
      // being set is not enough.
      EXPECT_TRUE(o->IsDescendantOf(*screen_)) << f->name << " points outside the screen: " << o->Path();
    } else if (f->kind == FieldKind::Sprite) {
      if (SpriteName(v).empty()) unset.push_back(f->name);
    } else if (f->kind == FieldKind::Array && (f->element == FieldKind::Object || f->element == FieldKind::Sprite)) {
      // Covers arrays of objects and of sprites; arrays of other kinds, such as numbers, are
      // passed over. An empty array counts as unset, since the loop over its elements would
      // otherwise find nothing wrong.
      auto& items = std::get<Value::Array>(v.v);
      if (items.empty()) unset.push_back(f->name);
      for (const Value& e : items)
        if (f->element == FieldKind::Object ? !ObjectOf(e) : SpriteName(e).empty())
          unset.push_back(f->name + " (an element)");
    }
  }
  EXPECT_TRUE(unset.empty()) << "unset: " << ::testing::PrintToString(unset);
  for (const auto& name : kRuntimeReferences) EXPECT_EQ(FieldObject(name), nullptr) << name;
}

// Checks where each field leads, while the test before it checks just that it leads somewhere. Two
// swapped labels would pass there and fail here. The table is built in three steps: names both
// shops share, the numbered burners and trays, then the shop's own entries.
TEST_P(ShopScreenTest, ControllerReferencesPointAtTheObjectsTheirNamesSay) {
  std::map<std::string, std::string> named = {
      {"tutorial", "tutorial"},
      {"BlackBG", "BlackBG"},
      {"briefing", "briefing"},
      {"pauseDialog", "pauseDialog"},
      {"levelPass", "levelPass"},
      {"levelFail", "levelFail"},
      {"levelFailExtraCustomerDialog", "levelFailExtraCustomerDialog"},
      {"RateUsDialog", "RateUsDialog"},
      {"Market", "Market"},
      {"upgradeDialog", "upgradeDialog"},
      {"upgradeBlackBG", "upgradeBlackBG"},
      {"levelPass_Star1", "levelPass_Star1"},
      {"levelPass_Star2", "levelPass_Star2"},
      {"levelPass_Star3", "levelPass_Star3"},
      {"levelPass_EarnedCoins", "levelPass_EarnedCoins"},
      {"levelFail_EarnedCoins", "levelFail_EarnedCoins"},
      {"levelFail_TargetCoins", "levelFail_TargetCoins"},
      {"levelFail_GoalEarnedCoins", "levelFail_GoalEarnedCoins"},
      {"briefing_TargetCoins", "briefing_TargetCoins"},
      {"EarnedCoins", "EarnedCoins"},
      {"targetCoins", "targetCoins"},
      {"targetCoinsForStars", "targetCoinsForStars"},
      {"rewardCoins", "rewardCoins"},
      {"customersServed", "customersServed"},
      {"totalCustomers", "totalCustomers"},
      {"levelProgressBar", "levelProgressBar"},
      {"starOne", "starOne"},
      {"starTwo", "starTwo"},
      {"starThree", "starThree"},
      {"rightWindowRecipe", "RightWindowRecipe"},
      {"middleWindowRecipe", "MiddleWindowRecipe"},
      {"leftWindowRecipe", "LeftWindowRecipe"},
      {"ChipsMachine", "ChipsMachine"},
      {"fryBurner", "FryBurner"},
      {"dustbinAnim", "Dustbin"},
      {"itemPrice", "Price"},
      {"tag", "Tag"},
      {"beforeValue", "BeforeValue"},
      {"afterValue", "AfterValue"},
      {"levelNumber", "LevelNumber"},
  };
  for (int i = 0; i < 4; ++i) {
    // Index 0 gives the field "DonutOne" and an object of the same name. The tray pair differs:
    // the field "DonutOnTrayOne" leads to the object "DonutTrayOne".
    named[std::string("Donut") + kNumberWords[static_cast<size_t>(i)]] =
        std::string("Donut") + kNumberWords[static_cast<size_t>(i)];
    named[std::string("DonutOnTray") + kNumberWords[static_cast<size_t>(i)]] =
        std::string("DonutTray") + kNumberWords[static_cast<size_t>(i)];
  }
  // Added last, so an entry of the shop would replace a shared one with the same key.
  for (const auto& [field, object] : GetParam().objects) named[field] = object;
  for (const auto& [field, object] : named) {
    SceneObject* o = FieldObject(field);
    // Fatal, because the next line reads the object's name.
    ASSERT_NE(o, nullptr) << field;
    EXPECT_EQ(o->name, object) << field << " points at " << o->Path();
  }
  // Labels the logic writes sit on the panels and the top bar they belong to.
  EXPECT_EQ(FieldObject("itemPrice")->Parent(), At("Panels/upgradeDialog/Panel"));
  // The name alone doesn't settle this one: the pause dialog has a "LevelNumber" too, and the
  // field has to lead to the briefing's.
  EXPECT_EQ(FieldObject("levelNumber")->Parent(), FieldObject("briefing"));
  EXPECT_EQ(FieldObject("ChipsMachine")->Parent(),
            FieldObject(IsDonut(GetParam()) ? "MachineChoco" : "ChipsMachineOrignal"));
  EXPECT_EQ(FieldObject("blenderImage")->Parent(), FieldObject("blender"));
  EXPECT_EQ(FieldObject("sprinkles")->Parent(), At("Kitchen"));

  std::vector<std::string> customers, shakes, chocos;
  // A null element becomes an empty name, so the comparison below fails with a readable list
  // instead of a crash.
  for (SceneObject* o : FieldObjects("customers")) customers.push_back(o ? o->name : "");
  for (SceneObject* o : FieldObjects("iceCreamShake")) shakes.push_back(o ? o->name : "");
  for (SceneObject* o : FieldObjects("chocos")) chocos.push_back(o ? o->name : "");
  EXPECT_EQ(customers, (std::vector<std::string>{"CustomerOne", "CustomerTwo", "CustomerThree"}));
  EXPECT_EQ(shakes, (std::vector<std::string>{"IceCreamShakeOne", "IceCreamShakeTwo"}));
  EXPECT_EQ(chocos, (std::vector<std::string>{"ChocoOne"}));
  // `BackTrays` is looked up for the donut shop alone; Field() would fail the test on a controller
  // without it.
  if (IsDonut(GetParam())) {
    auto trays = FieldObjects("BackTrays");
    ASSERT_EQ(trays.size(), 2u);
    for (SceneObject* t : trays) EXPECT_FALSE(t->ActiveSelf()) << t->name << " shows before any upgrade";
  }
}

// Compares sprites by asset name. An unset sprite reads as an empty name and so fails against the
// expected one.
TEST_P(ShopScreenTest, FryingMachineAndCustomerPictures) {
  for (const auto& [field, sprite] : GetParam().sprites) EXPECT_EQ(SpriteName(Field(field)), sprite) << field;
  // n counts from 1 for the picture names, and n - 1 picks the number word: n = 2 reads the field
  // "characterTwo" and expects "characters/c2_body" and its faces.
  for (int n = 1; n <= 6; ++n) {
    std::string field = std::string("character") + kNumberWords[static_cast<size_t>(n - 1)];
    Value v = Field(field);
    std::vector<std::string> got;
    for (const Value& e : std::get<Value::Array>(v.v)) got.push_back(SpriteName(e));
    std::string c = "characters/c" + std::to_string(n);
    // The order is part of the check: body first, then the face open, half closed and closed. An
    // array with the right four pictures in another order fails.
    EXPECT_EQ(got, (std::vector<std::string>{c + "_body", c + "_face_open", c + "_face_half", c + "_face_closed"}))
        << field;
  }
}

// Follows a slot through a visit as the prefab wires it: it waits off-screen, the walk-in tween
// brings it to the window and checks the customer in, and the walk-out tween takes it away and
// checks the customer out. Nothing runs here; ShopPlayTest plays the same path for real.
TEST_P(ShopScreenTest, CustomerSlotsWalkInCheckInAndWalkOut) {
  SceneObject* order = At("CustomerOrder");
  ASSERT_NE(order, nullptr);
  auto* list = order->GetComponent<CustomerOrder>();
  ASSERT_NE(list, nullptr);
  // One entry per window, 0 meaning that no customer is checked in. ShopPlayTest sees it become
  // {1, 0, 0} once the first customer stands at the Right window.
  EXPECT_EQ(list->Order, (std::vector<int32_t>{0, 0, 0}));

  std::vector<float> homes;
  for (const Window& w : kWindows) {
    SCOPED_TRACE(w.slot);
    SceneObject* slot = At(std::string("Shopfront/") + w.slot);
    SceneObject* bubble = At(w.bubble);
    ASSERT_TRUE(slot && bubble);
    EXPECT_EQ(FieldObjects("customers")[static_cast<size_t>(w.number - 1)], slot);

    ASSERT_NE(slot->GetComponent<Image>(), nullptr);
    ASSERT_NE(slot->Find("Face"), nullptr);
    EXPECT_NE(slot->Find("Face")->GetComponent<Image>(), nullptr);
    SceneObject* bar = slot->Find("ProgressBar/Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(slot->Find("ProgressBar")->ActiveSelf()) << "the patience bar shows before the walk-in ends";
    ASSERT_NE(bar->GetComponent<Image>(), nullptr);
    // The bar shows patience by its fill, which needs a horizontal fill method, and it starts full
    // at 1.
    EXPECT_EQ(bar->GetComponent<Image>()->fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(bar->GetComponent<Image>()->FillAmount(), 1.0f);
    // The controller's timer field has to lead to the inner "Bar" that carries the fill, not to
    // the "ProgressBar" around it.
    EXPECT_EQ(FieldObject(w.timer), bar);

    // The two tweens are of the same type on the same object, so their order is all that tells
    // them apart: the first walks in and the second walks out. Reordering them in the prefab swaps
    // the two.
    auto tweens = slot->GetComponents<TweenPosition>();
    ASSERT_EQ(tweens.size(), 2u);
    TweenPosition* in = tweens[0];
    TweenPosition* out = tweens[1];
    // Both stay disabled until the logic starts one; an enabled tween would move the slot as soon
    // as the screen runs.
    EXPECT_FALSE(in->IsEnabled());
    EXPECT_FALSE(out->IsEnabled());
    // A body is 170 px wide: off-screen means past the screen edge by half of it.
    EXPECT_GE(std::fabs(in->from.x), 640 + 85) << "the walk-in starts on screen";
    // 640 is half of the 1280 px screen and 85 half of the body, so x has to be at least 725 away
    // from the centre. The absolute value lets a customer leave on either side.
    EXPECT_GE(std::fabs(out->to.x), 640 + 85) << "the walk-out ends on screen";
    // The walk-out starts exactly where the walk-in ended, or the customer would jump on turning
    // to leave.
    EXPECT_EQ(out->from.x, in->to.x);
    EXPECT_EQ(out->from.y, in->to.y);
    EXPECT_EQ(slot->localPosition.x, in->from.x) << "a slot waits off-screen for its first customer";
    homes.push_back(in->to.x);

    // The end of the walk-in does three things: it shows the recipe bubble, shows the patience bar
    // and adds the customer to the order list. Without the last, the list would keep its 0 for a
    // customer who is already standing there.
    EXPECT_TRUE(Shows(in->onFinished, bubble, true));
    EXPECT_TRUE(Shows(in->onFinished, slot->Find("ProgressBar"), true));
    EXPECT_TRUE(CallsWithInt(in->onFinished, order, "customerOrder", "addCustomer", w.number));
    EXPECT_TRUE(CallsWithInt(out->onFinished, order, "customerOrder", "DoneCustomer", w.number));

    const char* reactions[2] = {"ui/reaction_happy", "ui/reaction_love"};
    // The reactions are reached by child index, here and in ShopPlayTest, so inserting a child
    // before them in the prefab breaks both. Child 3 is the happy one and child 4 the love one,
    // hence reactions[r - 3].
    for (int r = 3; r <= 4; ++r) {
      SceneObject* child = slot->GetChild(r);
      ASSERT_NE(child, nullptr);
      auto* pop = child->GetComponent<TweenScale>();
      ASSERT_NE(pop, nullptr) << "child " << r << " has no scale tween";
      EXPECT_FALSE(pop->IsEnabled());
      EXPECT_EQ(pop->from.x, 0.0f);
      EXPECT_EQ(pop->to.x, 1.0f);
      // The reactions are hidden by a scale of 0, so the scale has to be 0 at rest and match the
      // tween's start.
      EXPECT_EQ(child->localScale.x, 0.0f) << "child " << r << " shows before its tween plays";
      auto* picture = child->GetComponentInChildren<Image>(true);
      ASSERT_NE(picture, nullptr);
      ASSERT_TRUE(picture->sprite);
      EXPECT_EQ(picture->sprite.asset->name, reactions[r - 3]);
    }

    auto* recipe = bubble->GetComponent<CustomerRecipe>();
    ASSERT_NE(recipe, nullptr);
    // Ties the bubble back to its slot. A bubble that pointed at another slot would mix up two
    // windows.
    EXPECT_EQ(recipe->customerToThisRecipe.get(), slot);
    EXPECT_FALSE(bubble->ActiveSelf());
    ASSERT_NE(bubble->Find("Tick"), nullptr);
    EXPECT_FALSE(bubble->Find("Tick")->ActiveSelf());
  }
  ASSERT_EQ(homes.size(), 3u);
  // Homes were collected in the order of kWindows, so x has to fall from the Right window to the
  // Left one.
  EXPECT_GT(homes[0], homes[1]) << "the Right window is not right of the Middle one";
  EXPECT_GT(homes[1], homes[2]) << "the Middle window is not right of the Left one";
}

// Goes through the windows, then their recipe places, then the pictures in each place. A place
// holds the whole menu as hidden children, so showing a dish means switching on one picture, and
// the picture's ItemName says which food code satisfies it.
TEST_P(ShopScreenTest, RecipePlacesHoldEveryMenuPictureWithItsFoodCode) {
  const ShopCase& shop = GetParam();
  for (const Window& w : kWindows) {
    SCOPED_TRACE(w.slot);
    SceneObject* slot = At(std::string("Shopfront/") + w.slot);
    SceneObject* bubble = At(w.bubble);
    ASSERT_TRUE(slot && bubble);
    auto* props = slot->GetComponent<CustomerProperties>();
    ASSERT_NE(props, nullptr);
    for (int p = 0; p < kRecipePlaces; ++p) {
      SCOPED_TRACE(kPlaceFields[p]);
      // The slot owns the list of places, but the objects themselves lie in the bubble, which is a
      // separate branch of the screen. That is why both are checked to be below `bubble`.
      SceneObject* root = props->itemRoots[static_cast<size_t>(p)].get();
      SceneObject* tick = props->matchedTicks[static_cast<size_t>(p)].get();
      ASSERT_NE(root, nullptr);
      ASSERT_NE(tick, nullptr);
      EXPECT_TRUE(root->IsDescendantOf(*bubble));
      EXPECT_TRUE(tick->IsDescendantOf(*bubble));
      EXPECT_FALSE(tick->ActiveSelf());
      ASSERT_TRUE(tick->GetComponent<Image>() && tick->GetComponent<Image>()->sprite);
      EXPECT_EQ(tick->GetComponent<Image>()->sprite.asset->name, "ui/matched_tick");
      // The controller keeps its own reference to each place, and it has to be the same object the
      // slot lists. For the Middle window and place 4 the field is "c_Two_TypeThird_SecondItem".
      EXPECT_EQ(FieldObject(std::string("c_") + w.word + "_" + kControllerPlaces[p]), root);
      // Empty until a recipe is chosen.
      EXPECT_EQ(props->selectedItems[static_cast<size_t>(p)].get(), nullptr);

      // Fatal, because the loop below reads children by index. The same index goes into `menu` and
      // `codes`, so both need kItemKinds entries.
      ASSERT_EQ(root->ChildCount(), kItemKinds);
      for (int i = 0; i < kItemKinds; ++i) {
        SceneObject* picture = root->GetChild(i);
        EXPECT_EQ(picture->name, shop.menu[static_cast<size_t>(i)]);
        EXPECT_FALSE(picture->ActiveSelf()) << picture->name << " shows without a recipe";
        auto* item = picture->GetComponent<ItemName>();
        ASSERT_NE(item, nullptr) << picture->name;
        EXPECT_EQ(item->recipeName, shop.codes[static_cast<size_t>(i)]) << picture->name;
        auto* image = picture->GetComponent<Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->sprite) << picture->name;
      }
    }
    // The ticks belong to their places, distinct per place.
    std::set<SceneObject*> ticks;
    for (const auto& t : props->matchedTicks) ticks.insert(t.get());
    // A set drops duplicates, so two places sharing one tick would leave fewer than six.
    EXPECT_EQ(ticks.size(), 6u);
  }
}

// Place 0 serves one-item recipes, places 1 and 2 two-item recipes and places 3 to 5 three-item
// recipes, each group centred on its own. Positions are relative to the place's parent, with 0 as
// the middle.
TEST_P(ShopScreenTest, RecipePlacesAreLaidOutByRecipeSize) {
  SceneObject* slot = At("Shopfront/CustomerOne");
  ASSERT_NE(slot, nullptr);
  auto* props = slot->GetComponent<CustomerProperties>();
  auto x = [&](int place) { return props->itemRoots[static_cast<size_t>(place)]->localPosition.x; };
  auto y = [&](int place) { return props->itemRoots[static_cast<size_t>(place)]->localPosition.y; };
  EXPECT_EQ(x(kTypeOneFirst), 0.0f) << "a one-item recipe is not centred";
  // Equal distance on both sides of 0 centres the pair; the next check adds that the first one is
  // the left one.
  EXPECT_EQ(x(kTypeTwoFirst), -x(kTypeTwoSecond)) << "a two-item recipe is not centred";
  EXPECT_LT(x(kTypeTwoFirst), 0.0f);
  EXPECT_EQ(x(kTypeThreeSecond), 0.0f);
  // With the second icon at 0, the first and the third have to mirror each other around it.
  EXPECT_EQ(x(kTypeThreeFirst), -x(kTypeThreeThird));
  // 64 px icons side by side, without overlapping.
  EXPECT_GE(x(kTypeTwoSecond) - x(kTypeTwoFirst), 64.0f);
  EXPECT_GE(x(kTypeThreeSecond) - x(kTypeThreeFirst), 64.0f);
  // All the places share one row, whatever the size of the recipe.
  for (int p = 1; p < kRecipePlaces; ++p) EXPECT_EQ(y(p), y(0));
}

// A cookie's ItemProperty pairs the cookie itself with the bubble it hangs in. A wrong `item2`
// would send the refill to another customer.
TEST_P(ShopScreenTest, CookiesRefillTheirOwnWindowOnce) {
  for (const Window& w : kWindows) {
    SCOPED_TRACE(w.bubble);
    SceneObject* cookie = At(std::string(w.bubble) + "/Cookie");
    ASSERT_NE(cookie, nullptr);
    auto* item = cookie->GetComponent<ItemProperty>();
    auto* button = cookie->GetComponent<Button>();
    ASSERT_TRUE(item && button);
    EXPECT_EQ(item->item1.get(), cookie);
    EXPECT_EQ(item->item2.get(), At(w.bubble));
    EXPECT_FALSE(item->CheckForCustomer);
    EXPECT_TRUE(Shows(button->onClick, cookie, false)) << "a used cookie stays on the counter";
    ASSERT_FALSE(button->onClick.empty());
    // The hide has to be the last listener of the tap: OnItemClicked runs first and the cookie
    // goes away after it.
    EXPECT_FALSE(button->onClick.back().component != "SceneObject") << "the cookie hides before its tap is handled";
  }
}

// Applies to the ItemProperty objects of the whole screen, hidden ones, cookies and the dustbin
// included. What differs from item to item is left to KitchenItemsRouteTheirPairsAndModes.
TEST_P(ShopScreenTest, EveryTappableItemTicksAndKnowsTheDustbin) {
  SceneObject* bin = Dustbin();
  ASSERT_NE(bin, nullptr);
  auto items = screen_->GetComponentsInChildren<ItemProperty>(true);
  // A lower bound, so that a search which finds nothing can't pass by skipping the loop.
  EXPECT_GE(items.size(), 20u);
  for (ItemProperty* item : items) {
    SceneObject& o = item->Owner();
    SCOPED_TRACE(o.Path());
    // Looks at direct children alone, since a tick deeper down may belong to another item.
    SceneObject* tick = nullptr;
    for (const auto& c : o.Children())
      if (c->name == "Tick") tick = c.get();
    ASSERT_NE(tick, nullptr) << "no Tick child";
    EXPECT_EQ(item->tick.get(), tick);
    EXPECT_FALSE(tick->ActiveSelf());
    EXPECT_EQ(item->m_DustBin.get(), bin);
    EXPECT_EQ(item->lastObject.get(), bin) << "disarming writes something other than the dustbin";
    // The first half of an item's pair is the item itself; `item2` names the other half.
    EXPECT_EQ(item->item1.get(), &o);
    auto* button = o.GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    // At least two and not exactly two: a cookie has a further listener that hides it.
    ASSERT_GE(button->onClick.size(), 2u);
    // The tick shows after the tap is handled, or every tap would read as a deselect.
    EXPECT_EQ(button->onClick[0].target.get(), &o);
    EXPECT_EQ(button->onClick[0].method, "OnItemClicked");
    EXPECT_EQ(button->onClick[1].target.get(), &o);
    EXPECT_EQ(button->onClick[1].method, "ShowTick");
  }
}

// What one kitchen item is expected to carry. The five flags stand for CheckForCustomer,
// CheckforBurger, CheckforBase, isSprinkles and isDustBinitem1, in that order, and the entries
// below are filled by position, so the order matters.
struct Route {
  std::string item;   // path below Kitchen
  std::string item2;  // the object the fixed pair names, "" for the item itself
  bool customer, burger, base, sprinkles, arms;
};

// Builds the table of expected routes for the shop, then compares each item's ItemProperty with
// its row. Food on a burner or a tray can be thrown away, so those rows alone set `arms`.
TEST_P(ShopScreenTest, KitchenItemsRouteTheirPairsAndModes) {
  std::vector<Route> routes;
  for (int i = 0; i < 4; ++i) {
    // The first two places lie directly in the tray and the others in a parent of their own: index
    // 0 gives "DonutTray/DonutTrayOne", index 2 gives "DonutTray/ExtraTrayThree/DonutTrayThree".
    std::string tray = std::string("DonutTray/") +
                       (i < 2 ? "" : std::string("ExtraTray") + kNumberWords[static_cast<size_t>(i)] + "/") +
                       "DonutTray" + kNumberWords[static_cast<size_t>(i)];
    // A burner pairs with the tray in both shops, but it has CheckforBurger set in the burger shop
    // alone, where the food has to find a plate by itself.
    routes.push_back({std::string("FryBurner/Donut") + kNumberWords[static_cast<size_t>(i)], "DonutTray", false,
                      !IsDonut(GetParam()), false, false, true});
    routes.push_back({tray, "", true, false, false, false, true});
  }
  for (const char* s : {"IceCreamShakeOne", "IceCreamShakeTwo", "ChocoOne"})
    routes.push_back({s, "", true, false, false, false, false});
  // The toppings differ most between the shops. They name themselves as `item2`, because the tray
  // place they land on isn't fixed and is found through b1 to b4 instead.
  if (IsDonut(GetParam())) {
    routes.push_back({"Donut", "FryBurner", false, false, false, false, false});
    routes.push_back({"ChocolateFlavour", "", false, true, false, false, false});
    routes.push_back({"StrawberryFlavour", "", false, true, false, false, false});
    routes.push_back({"Sprinkles", "", false, false, true, true, false});
    routes.push_back({"Marshmallows", "", false, false, true, false, false});
  } else {
    routes.push_back({"Donut", "FryBurner", false, false, false, false, false});
    routes.push_back({"HotDogMeat", "FryBurner", false, false, false, false, false});
    routes.push_back({"Burger", "DonutTray", false, false, false, false, false});
    routes.push_back({"HotDog", "DonutTray", false, false, false, false, false});
    // Cheese carries isSprinkles here, as Sprinkles does in the donut shop, so the flag doesn't
    // stand for one particular topping.
    routes.push_back({"Cheese", "", false, false, true, true, false});
    routes.push_back({"Ketchup", "", false, false, true, false, false});
  }
  // The tray places in number order and the bubbles in the order Right, Middle, Left, each
  // compared by position below.
  std::vector<SceneObject*> traySlots, recipes;
  for (int i = 0; i < 4; ++i)
    traySlots.push_back(FieldObject(std::string("DonutOnTray") + kNumberWords[static_cast<size_t>(i)]));
  for (const Window& w : kWindows) recipes.push_back(At(w.bubble));

  for (const Route& r : routes) {
    SCOPED_TRACE(r.item);
    SceneObject* o = At("Kitchen/" + r.item);
    ASSERT_NE(o, nullptr);
    auto* item = o->GetComponent<ItemProperty>();
    ASSERT_NE(item, nullptr);
    // An empty `item2` in the row means that the item is paired with itself.
    SceneObject* want = r.item2.empty() ? o : At("Kitchen/" + r.item2);
    EXPECT_EQ(item->item2.get(), want);
    EXPECT_EQ(item->CheckForCustomer, r.customer);
    EXPECT_EQ(item->CheckforBurger, r.burger);
    EXPECT_EQ(item->CheckforBase, r.base);
    EXPECT_EQ(item->isSprinkles, r.sprinkles);
    EXPECT_EQ(item->isDustBinitem1, r.arms);
    EXPECT_FALSE(item->isDustBin);
    EXPECT_FALSE(item->checkForDustbin);
    // The `customers` list is compared just for items that can be served; what the others hold
    // there is not checked.
    if (r.customer) {
      std::vector<SceneObject*> got;
      for (const auto& c : item->customers) got.push_back(c.get());
      EXPECT_EQ(got, recipes) << "customers are not the Right, Middle and Left recipes";
    }
    // Both modes choose among the four tray places, so b1 to b4 have to name them in order. A
    // repeated or swapped entry would put a topping on the wrong plate.
    if (r.burger || r.base) {
      EXPECT_EQ(item->b1.get(), traySlots[0]);
      EXPECT_EQ(item->b2.get(), traySlots[1]);
      EXPECT_EQ(item->b3.get(), traySlots[2]);
      EXPECT_EQ(item->b4.get(), traySlots[3]);
    }
  }
  // The dustbin is an ItemProperty too, but it is the end of a pair: it has isDustBin set, which
  // the loop above requires to be off for the others.
  auto* bin = Dustbin()->GetComponent<ItemProperty>();
  ASSERT_NE(bin, nullptr);
  EXPECT_TRUE(bin->isDustBin);
  EXPECT_FALSE(bin->CheckForCustomer);
}

// An order can be served when the food's code equals the code of the picture in the bubble. This
// compares the two ends, the MyRecipe of the kitchen and the codes of the menu.
TEST_P(ShopScreenTest, ServableItemsCarryTheCodesTheRecipesAsk) {
  const ShopCase& shop = GetParam();
  // Returns a text that is no food code when the component is missing, so the comparison shows
  // what went wrong.
  auto codeOf = [&](const std::string& path) {
    SceneObject* o = At("Kitchen/" + path);
    auto* r = o ? o->GetComponent<MyRecipe>() : nullptr;
    EXPECT_NE(r, nullptr) << path;
    return r ? r->myRecipe : std::string("<none>");
  };
  // Turns a picture's name into its code through the shared index: "Churo" is found at index 3,
  // which is "Churo" in the donut shop and "Fries" in the burger shop. The name has to be in
  // `menu`, as the result of the search is used as an index directly.
  auto menuCode = [&](const std::string& picture) {
    auto it = std::find(shop.menu.begin(), shop.menu.end(), picture);
    return shop.codes[static_cast<size_t>(it - shop.menu.begin())];
  };
  EXPECT_EQ(codeOf("IceCreamShakeOne"), menuCode("Drink"));
  EXPECT_EQ(codeOf("IceCreamShakeTwo"), menuCode("Drink"));
  EXPECT_EQ(codeOf("ChocoOne"), menuCode("Churo"));
  std::set<std::string> codes(shop.codes.begin(), shop.codes.end());
  EXPECT_EQ(codes.size(), shop.codes.size()) << "two menu items share a food code";
  for (int i = 0; i < 4; ++i) {
    SceneObject* slot = FieldObject(std::string("DonutOnTray") + kNumberWords[static_cast<size_t>(i)]);
    ASSERT_NE(slot, nullptr);
    std::string code = slot->GetComponent<MyRecipe>()->myRecipe;
    // A donut can be served plain, so its place starts with the finished code "D". A burger has to
    // be put together first, so its place starts with a code that is on no menu and yet not empty.
    if (IsDonut(shop)) {
      EXPECT_EQ(code, "D") << slot->name;
    } else {
      // A plate with only a bun must not pass for a burger.
      EXPECT_EQ(codes.count(code), 0u) << slot->name << " starts as \"" << code << "\"";
      EXPECT_FALSE(code.empty()) << slot->name;
    }
  }
}

// Listeners name their component and method as text, so the compiler can't catch a misspelt or
// moved one. This resolves each listener of the buttons and tweens against the registry.
TEST_P(ShopScreenTest, EveryListenerCallsAMethodItsTargetCarries) {
  std::vector<std::pair<std::string, const Listeners*>> lists;
  for (Button* b : screen_->GetComponentsInChildren<Button>(true))
    lists.emplace_back(b->Owner().Path() + " onClick", &b->onClick);
  // Asks for the base type, which takes in position and scale tweens alike.
  for (Tween* t : screen_->GetComponentsInChildren<Tween>(true))
    lists.emplace_back(t->Owner().Path() + " onFinished", &t->onFinished);
  // Counted so that the test can't pass on empty lists; the total is compared at the end.
  size_t calls = 0;
  for (const auto& [where, ls] : lists) {
    for (const Listener& l : *ls) {
      ++calls;
      SCOPED_TRACE(where + ": " + l.component + "." + l.method);
      ASSERT_TRUE(l.target) << "no target";
      EXPECT_TRUE(l.target->IsDescendantOf(*screen_) || l.target.get() == screen_);
      // Calls on the object itself have no registered component to look up, so they are handled
      // apart, and SetActive is the one method accepted.
      if (l.component == "SceneObject") {
        EXPECT_EQ(l.method, "SetActive");
        continue;
      }
      const TypeInfo* type = engine_->registry.Find(l.component);
      ASSERT_NE(type, nullptr);
      const MethodInfo* m = type->FindMethod(l.method);
      ASSERT_NE(m, nullptr);
      // The stored argument has to be of the kind the method declares, for example an int for
      // addCustomer.
      EXPECT_EQ(KindOf(l.arg), m->arg);
      // A registered type is not enough; the target itself has to carry that component for the
      // call to land.
      EXPECT_NE(l.target->GetComponent(*type), nullptr);
    }
  }
  EXPECT_GT(calls, 60u);
}

TEST_P(ShopScreenTest, ScreenControlsCallTheirHandlers) {
  struct Control {
    const char* path;
    const char* method;
  };
  const Control controls[] = {
      {"TopBar/PauseButton", "OnPause"},
      {"Panels/tutorial/PlayButton", "TutorialPlay"},
      {"Panels/briefing/PlayButton", "OnPlay"},
      {"Panels/pauseDialog/ResumeButton", "OnResume"},
      {"Panels/pauseDialog/HomeButton", "OnHomefromPause"},
      {"Panels/levelPass/NextButton", "OnLevelPassNextButton"},
      {"Panels/levelFail/ReplayButton", "OnReplayButton"},
      {"Panels/levelFailExtraCustomerDialog/CloseButton", "OnCrossBtnOnFail"},
      {"Panels/RateUsDialog/RateButton", "OnRateUsButton"},
      {"Panels/RateUsDialog/LaterButton", "OnMayBeLaterButton"},
      {"Panels/Market/CloseButton", "OnMarketClose"},
      {"Panels/upgradeDialog/CloseButton", "OnCrossBtn"},
  };
  // A handler the controller does not offer yet cannot be bound; each one it
  // offers must be.
  int bound = 0;
  for (const Control& c : controls) {
    SceneObject* o = At(c.path);
    ASSERT_NE(o, nullptr);
    auto* button = o->GetComponent<Button>();
    ASSERT_NE(button, nullptr) << c.path;
    if (!ControllerHas(c.method)) continue;
    ++bound;
    EXPECT_TRUE(CallsController(button->onClick, c.method)) << c.path << " does not call " << c.method;
  }
  EXPECT_GE(bound, 5);
  // The reward handlers read the name of the button pressed, which goes first.
  // The offer's button and the market's both play the rewarded video, whose
  // reward grants.
  for (const char* path : {"Panels/levelFailExtraCustomerDialog/VideoBtn", "Panels/Market/RewardedVideo"}) {
    if (!ControllerHas("OnRewardedClick") || !ControllerHas("OnRewardExtraCustomer")) break;
    SCOPED_TRACE(path);
    SceneObject* o = At(path);
    const Listeners& ls = o->GetComponent<Button>()->onClick;
    ASSERT_EQ(ls.size(), 2u);
    EXPECT_EQ(ls[0].method, "OnRewardedClick");
    EXPECT_TRUE(CallsController({ls[0]}, "OnRewardedClick", o)) << "it does not hand over itself";
    auto* video = o->GetComponent<RewardedVideo>();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(ls[1].target.get(), o);
    EXPECT_EQ(ls[1].component + "." + ls[1].method, "RewardedVideo.Watch");
    EXPECT_TRUE(CallsController(video->onReward, "OnRewardExtraCustomer"));
  }
  EXPECT_EQ(At("Panels/levelFailExtraCustomerDialog/VideoBtn")->name, "VideoBtn");
  EXPECT_EQ(At("Panels/Market/RewardedVideo")->name, "RewardedVideo");
  if (ControllerHas("OnUpgradeBtn")) {
    const Listeners& ls = At("Panels/upgradeDialog/Panel/BuyButton")->GetComponent<Button>()->onClick;
    EXPECT_TRUE(CallsController(ls, "OnUpgradeBtn", At("Panels/upgradeDialog/Panel/Tag")));
  }
}

// Measures the image that takes the hit, not the button's object, since the two can differ.
TEST_P(ShopScreenTest, TappableThingsAreAtLeast48PixelsAcross) {
  auto buttons = screen_->GetComponentsInChildren<Button>(true);
  EXPECT_GE(buttons.size(), 30u);
  for (Button* b : buttons) {
    Image* target = b->TargetImage();
    ASSERT_NE(target, nullptr) << b->Owner().Path() << " has nothing to hit";
    EXPECT_TRUE(target->raycastTarget) << b->Owner().Path();
    Vec2 size = target->DrawnSize();
    // The scale of the parents counts as well: an image 64 px wide under a total scale of 0.75
    // comes out at exactly 48 and passes. The absolute value is for mirrored images, whose scale
    // is negative.
    Vec3 scale = target->Owner().LossyScale();
    EXPECT_GE(std::fabs(size.x * scale.x), 48.0f) << b->Owner().Path();
    EXPECT_GE(std::fabs(size.y * scale.y), 48.0f) << b->Owner().Path();
  }
}

TEST_P(ShopScreenTest, AFreshScreenHasNothingToShowYet) {
  for (const char* label : {"customersServed", "EarnedCoins", "rewardCoins"}) {
    auto* text = FieldObject(label)->GetComponent<Text>();
    ASSERT_NE(text, nullptr) << label;
    EXPECT_EQ(text->text, "0") << label;
  }
  auto* bar = FieldObject("levelProgressBar")->GetComponent<Image>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->fillMethod, FillMethod::Horizontal);
  EXPECT_EQ(bar->FillAmount(), 0.0f);
  for (const char* star : {"starOne", "starTwo", "starThree"}) {
    SceneObject* s = FieldObject(star);
    EXPECT_FALSE(s->ActiveSelf()) << star;
    ASSERT_NE(s->GetComponent<TweenScale>(), nullptr) << star;
    EXPECT_EQ(s->localScale.x, s->GetComponent<TweenScale>()->from.x) << star << " pops from where it sits";
  }
  for (const char* panel : {"BlackBG", "tutorial", "briefing", "pauseDialog", "levelPass", "levelFail",
                            "levelFailExtraCustomerDialog", "RateUsDialog", "Market", "upgradeDialog", "upgradeBlackBG",
                            "levelPass_Star1", "levelPass_Star2", "levelPass_Star3"})
    EXPECT_FALSE(FieldObject(panel)->ActiveSelf()) << panel;
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(FieldObject(std::string("Donut") + kNumberWords[static_cast<size_t>(i)])->ActiveSelf());
    SceneObject* tray = FieldObject(std::string("DonutOnTray") + kNumberWords[static_cast<size_t>(i)]);
    EXPECT_FALSE(tray->ActiveSelf());
    // Places Three and Four wait for the tray upgrade, which shows their parents.
    if (i >= 2) {
      EXPECT_NE(tray->Parent()->name, "DonutTray");
      EXPECT_FALSE(tray->Parent()->ActiveSelf());
    }
  }
  for (SceneObject* o : FieldObjects("iceCreamShake")) EXPECT_FALSE(o->ActiveSelf()) << o->name;
  for (SceneObject* o : FieldObjects("chocos")) EXPECT_FALSE(o->ActiveSelf()) << o->name;
  EXPECT_EQ(FieldObject("ChipsMachine")->GetComponent<Image>()->FillAmount(), 0.0f);
  for (Tween* t : screen_->GetComponentsInChildren<Tween>(true)) {
    SceneObject& o = t->Owner();
    if (o.name != "Celeberation") {
      EXPECT_FALSE(t->IsEnabled()) << o.Path() << " moves before the logic plays it";
      continue;
    }
    // A celebration bursts by itself each time it is shown, then hides again.
    EXPECT_FALSE(o.ActiveSelf()) << o.Path();
    EXPECT_TRUE(t->IsEnabled()) << o.Path();
    EXPECT_TRUE(Shows(t->onFinished, &o, false)) << o.Path() << " stays up after its burst";
  }
  EXPECT_FALSE(FieldObject("dustbinAnim")->GetComponent<SpriteAnimator>()->IsEnabled());

  std::vector<std::string> unlockable = IsDonut(GetParam())
                                            ? std::vector<std::string>{"StrawberryFlavour", "Marshmallows", "Sprinkles"}
                                            : std::vector<std::string>{"Cheese", "Ketchup"};
  for (const std::string& name : unlockable) {
    SceneObject* o = At("Kitchen/" + name);
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->GetComponent<Image>()->IsEnabled()) << name << " is drawn before it is unlocked";
    EXPECT_FALSE(o->GetComponent<Button>()->IsEnabled()) << name << " takes taps before it is unlocked";
    ASSERT_NE(o->Find("Celeberation"), nullptr) << name;
    EXPECT_FALSE(o->Find("Celeberation")->ActiveSelf());
  }
}

// ShopPlayTest finds the time scale at 0 while the briefing or the pause dialog is open. A panel
// on game time would stay at its start position, out of reach.
TEST_P(ShopScreenTest, PanelsSlideInOnRealTimeToWhereTheySit) {
  for (const char* panel : {"tutorial", "briefing", "pauseDialog", "levelPass", "levelFail",
                            "levelFailExtraCustomerDialog", "RateUsDialog", "Market", "upgradeDialog"}) {
    SceneObject* o = FieldObject(panel);
    auto tweens = o->GetComponents<TweenPosition>();
    ASSERT_FALSE(tweens.empty()) << panel;
    // The first position tween on the panel is the one that slides it in; a further one is not
    // looked at.
    TweenPosition* t = tweens[0];
    EXPECT_TRUE(t->ignoreTimeScale) << panel << " would freeze with the paused game";
    // The slide has to end where the panel sits in the prefab, or it would settle somewhere other
    // than where it was laid out.
    EXPECT_EQ(t->to.x, o->localPosition.x) << panel;
    EXPECT_EQ(t->to.y, o->localPosition.y) << panel;
    // 360 is half of the 720 px screen height, measured along y in either direction.
    EXPECT_GE(std::fabs(t->from.y - t->to.y), 360.0f) << panel << " does not start off-screen";
  }
  auto* dim = FieldObject("BlackBG")->GetComponent<Image>();
  ASSERT_NE(dim, nullptr);
  EXPECT_TRUE(dim->raycastTarget) << "taps go through the dimming to the kitchen";
  // Covers the full 1280 by 720 screen, so no strip of the kitchen stays bright or tappable.
  EXPECT_GE(dim->DrawnSize().x, 1280.0f);
  EXPECT_GE(dim->DrawnSize().y, 720.0f);
}

// Compares positions in the list of placed graphics, where a later entry is drawn over an earlier
// one. The wanted order is kitchen and top bar, then the dimming, then the panel.
TEST_P(ShopScreenTest, PanelsDrawOverTheKitchenWithTheDimmingBetween) {
  SceneObject* dim = FieldObject("BlackBG");
  SceneObject* briefing = FieldObject("briefing");
  // Just the graphics that are drawn get into the list, so the hidden objects of interest are
  // switched on before it is made.
  dim->SetActive(true);
  briefing->SetActive(true);
  SceneObject* patience = At("Shopfront/CustomerOne/ProgressBar");
  patience->SetActive(true);
  // Null in the burger shop, where the flame checks are skipped.
  SceneObject* flames = IsDonut(GetParam()) ? At("Kitchen/FryBurner/SmallBurnerParticles") : nullptr;
  if (flames) flames->SetActive(true);
  auto placed = ui::PlaceGraphics(*engine_, ui::GraphicSet::Drawn);
  // The first (or last) graphic drawn by `o` and what lies below it; by `o` alone with `own`.
  auto indexOf = [&](const SceneObject* o, bool last, bool own = false) {
    // Stays -1 when nothing of `o` is drawn. For the dimming that fails by itself, as its index
    // has to be greater than kitchenLast, which is at least 0.
    int found = -1;
    for (size_t i = 0; i < placed.size(); ++i) {
      const SceneObject& owner = placed[i].component->Owner();
      if (&owner == o || (!own && owner.IsDescendantOf(*o))) {
        found = static_cast<int>(i);
        if (!last) break;
      }
    }
    return found;
  };
  int kitchenLast = indexOf(At("Kitchen"), true);
  int topBarLast = indexOf(At("TopBar"), true);
  int dimAt = indexOf(dim, false);
  int briefingFirst = indexOf(briefing, false);
  ASSERT_GE(kitchenLast, 0);
  EXPECT_LT(kitchenLast, dimAt);
  EXPECT_LT(topBarLast, dimAt);
  EXPECT_LT(dimAt, briefingFirst);
  // Customers stand behind the counter, their patience bars lie on it.
  int counter = indexOf(At("Shopfront/Counter"), false);
  // The counter hides the lower part of a customer, so the face comes before it in the list and
  // the patience bar after it.
  EXPECT_LT(indexOf(At("Shopfront/CustomerOne/Face"), false), counter);
  EXPECT_GT(indexOf(patience, false), counter);
  EXPECT_LT(indexOf(patience, false), dimAt);
  if (flames) {
    EXPECT_GT(indexOf(flames, false), counter);
    // Asks for the fryer's own graphic. The flames are its child, so a search that included
    // children could return the flames themselves and compare them with their own index.
    EXPECT_LT(indexOf(flames, false), indexOf(At("Kitchen/FryBurner"), false, true)) << "the flames cover the fryer";
  }
}

TEST_P(ShopScreenTest, PanelsHoldTheLabelsTheLogicLooksUp) {
  for (const char* path :
       {"Panels/pauseDialog/LevelNumber", "Panels/pauseDialog/TargetCoins", "Panels/pauseDialog/GoalCoins/TotalCoins",
        "Panels/pauseDialog/GoalCoins/EarnedCoins", "Panels/briefing/LevelNumber",
        "Panels/Market/TotalCoinsBG/TotalCoins", "Panels/upgradeDialog/Panel/Tag", "Panels/upgradeDialog/Panel/Price",
        "Panels/upgradeDialog/Panel/BeforeValue", "Panels/upgradeDialog/Panel/AfterValue"}) {
    SceneObject* o = At(path);
    ASSERT_NE(o, nullptr);
    EXPECT_NE(o->GetComponent<Text>(), nullptr) << path;
  }
  SceneObject* dialog = At("Panels/upgradeDialog");
  ASSERT_NE(dialog->Find("FullUpgraded"), nullptr);
  EXPECT_FALSE(dialog->Find("FullUpgraded")->ActiveSelf());
  EXPECT_TRUE(dialog->Find("Panel")->ActiveSelf());
  for (const char* value : {"BeforeValue", "AfterValue"})
    for (const char* icon : {"CoinImage", "Shake", "Tray", "Burner"})
      EXPECT_NE(dialog->Find(std::string("Panel/") + value + "/" + icon), nullptr) << value << "/" << icon;

  std::vector<std::string> items =
      IsDonut(GetParam())
          ? std::vector<std::string>{"Strawberry", "Chocolate", "Sprinkles", "Marshmallows", "Tray",
                                     "Donuts",     "Blender",   "Shake",     "Churo",        "DonutsPrice"}
          : std::vector<std::string>{"Cheese",  "Chocolate", "Sprinkles", "Tray",       "Donuts",
                                     "Blender", "Shake",     "Churo",     "DonutsPrice"};
  SceneObject* market = At("Panels/Market");
  for (const std::string& name : items) {
    SCOPED_TRACE(name);
    SceneObject* item = market->Find(name);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Parent(), market);
    EXPECT_NE(item->GetComponent<Button>(), nullptr);
    EXPECT_NE(item->GetComponent<Image>(), nullptr);
    EXPECT_NE(item->Find("PriceTag/Coinimage")->GetComponent<Image>(), nullptr);
    for (const char* number : {"PriceTag/Price", "AfterValue"}) {
      auto* text = item->Find(number)->GetComponent<Text>();
      ASSERT_NE(text, nullptr) << number;
      // The purchase parses these.
      EXPECT_FALSE(text->text.empty()) << number;
      EXPECT_TRUE(std::all_of(text->text.begin(), text->text.end(), ::isdigit)) << number << " " << text->text;
    }
    EXPECT_NE(item->Find("BeforeValue")->GetComponent<Text>(), nullptr);
    ASSERT_NE(item->Find("Celeberation"), nullptr);
    EXPECT_FALSE(item->Find("Celeberation")->ActiveSelf());
  }
}

TEST_P(ShopScreenTest, KitchenPlacesHaveTheChildrenTheKitchenUses) {
  const bool donut = IsDonut(GetParam());
  SceneObject* fryer = FieldObject("fryBurner");
  ASSERT_NE(fryer->Find("Tick"), nullptr);
  ASSERT_NE(FieldObject("DonutOnTrayOne")->Parent()->Find("Tick"), nullptr) << "the tray has no tick";
  if (donut) {
    for (const char* flames : {"SmallBurnerParticles", "LargeBurnerParticles"}) {
      ASSERT_NE(fryer->Find(flames), nullptr) << flames;
      EXPECT_FALSE(fryer->Find(flames)->ActiveSelf()) << flames << " (set-up picks one)";
    }
  } else {
    ASSERT_NE(fryer->Find("Burner2"), nullptr);
    EXPECT_FALSE(fryer->Find("Burner2")->ActiveSelf());
  }
  for (int i = 0; i < 4; ++i) {
    SceneObject* burner = FieldObject(std::string("Donut") + kNumberWords[static_cast<size_t>(i)]);
    SCOPED_TRACE(burner->name);
    EXPECT_EQ(burner->Parent(), fryer);
    ASSERT_NE(burner->Find("CookingBar"), nullptr);
    EXPECT_EQ(burner->Find("CookingBar")->GetComponent<Image>()->fillMethod, FillMethod::Horizontal);
    EXPECT_NE(burner->Find("CookingBarBG"), nullptr);
    EXPECT_NE(burner->GetComponent<Button>(), nullptr);
    if (!donut)
      for (const char* child : {"Pati", "HotDog", "SmokeParticle"}) {
        ASSERT_NE(burner->Find(child), nullptr) << child;
        EXPECT_FALSE(burner->Find(child)->ActiveSelf()) << child;
      }

    SceneObject* tray = FieldObject(std::string("DonutOnTray") + kNumberWords[static_cast<size_t>(i)]);
    SCOPED_TRACE(tray->name);
    std::vector<std::string> cleared;
    int clearedCount = donut ? 5 : 8;
    ASSERT_GE(tray->ChildCount(), clearedCount);
    for (int c = 0; c < clearedCount; ++c) cleared.push_back(tray->GetChild(c)->name);
    std::vector<std::string> pictures =
        donut ? std::vector<std::string>{"Chocolate", "Strawberry", "Sprinkles", "Marshmallows"}
              : std::vector<std::string>{"Bottom", "Top", "HotBottom", "HotTop", "Pati", "HotDog", "Cheese", "Ketchup"};
    for (const std::string& p : pictures)
      EXPECT_NE(std::find(cleared.begin(), cleared.end(), p), cleared.end()) << p << " is not cleared on a serve";
    if (!donut) {
      auto at = [&](const char* n) { return std::find(cleared.begin(), cleared.end(), n) - cleared.begin(); };
      EXPECT_LT(at("Bottom"), at("Pati"));
      EXPECT_LT(at("Pati"), at("Cheese"));
      EXPECT_LT(at("Cheese"), at("Top"));
      EXPECT_LT(at("HotBottom"), at("HotDog"));
      EXPECT_LT(at("HotDog"), at("Ketchup"));
      EXPECT_LT(at("Ketchup"), at("HotTop"));
    }
  }
  // Serving a shake hides one child of its place (the first in the donut shop,
  // the fourth in the burger shop); the cup itself must survive for the next one.
  for (SceneObject* shake : FieldObjects("iceCreamShake")) {
    SceneObject* hidden = shake->GetChild(donut ? 0 : 3);
    ASSERT_NE(hidden, nullptr) << shake->name;
    EXPECT_EQ(hidden->name, "Tick") << shake->name;
    ASSERT_TRUE(shake->GetComponent<Image>() && shake->GetComponent<Image>()->sprite) << shake->name;
  }
  for (SceneObject* choco : FieldObjects("chocos")) EXPECT_EQ(choco->GetChild(0)->name, "Tick");

  SceneObject* bin = Dustbin();
  ASSERT_NE(bin->Find("Cap"), nullptr);
  auto* lid = bin->Find("Cap")->GetComponent<TweenPosition>();
  ASSERT_NE(lid, nullptr);
  EXPECT_GT(lid->to.y, lid->from.y) << "the lid does not open upwards";
  EXPECT_EQ(bin->Find("Cap")->localPosition.y, lid->from.y);
  auto* anim = bin->GetComponent<SpriteAnimator>();
  ASSERT_NE(anim, nullptr);
  ASSERT_FALSE(anim->frames.empty());
  EXPECT_EQ(anim->frames.back().asset->name, "kitchen/dustbin") << "the wobble leaves the bin looking swallowed";
  EXPECT_EQ(anim->target.get(), bin->GetComponent<Image>());
  if (donut) {
    EXPECT_FALSE(FieldObject("blenderImage")->GetComponent<Image>()->IsEnabled()) << "the blender light blinks already";
  } else {
    EXPECT_EQ(FieldObject("blenderImage")->GetComponent<Image>()->FillAmount(), 0.0f);
  }
}

// Copying has to redirect references inside the screen to the copy's own objects. One that still
// pointed at the template would move or show something on a screen the player can't see.
TEST_P(ShopScreenTest, AShownCopyKeepsItsWiringInsideItself) {
  // The menu stack shows a copy of the inactive template each time.
  SceneObject* copy = engine_->Instantiate(*screen_, root_);
  ASSERT_NE(copy, nullptr);
  Component* c = copy->GetComponent(*engine_->registry.Find(GetParam().controller));
  ASSERT_NE(c, nullptr);
  // Reads the copy's controller directly, because Field() looks at the template's.
  const FieldInfo* f = c->Type().FindField("customers");
  Value slots = f->get(*c);
  for (const Value& v : std::get<Value::Array>(slots.v)) {
    SceneObject* slot = ObjectOf(v);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->IsDescendantOf(*copy));
    // Follows the references that sit on components below the controller: the recipe places of a
    // slot and the targets of its walk-in listeners.
    auto* props = slot->GetComponent<CustomerProperties>();
    EXPECT_TRUE(props->itemRoots[0]->IsDescendantOf(*copy));
    for (const Listener& l : slot->GetComponents<TweenPosition>()[0]->onFinished)
      EXPECT_TRUE(l.target->IsDescendantOf(*copy)) << l.method;
  }
  auto* pause = copy->Find("TopBar/PauseButton")->GetComponent<Button>();
  // The controller sits on the screen's root, so for the copy the target has to be the copy
  // itself.
  for (const Listener& l : pause->onClick) EXPECT_EQ(l.target.get(), copy);
  auto* tray = copy->Find("Kitchen/DonutTray/DonutTrayOne")->GetComponent<ItemProperty>();
  EXPECT_TRUE(tray->m_DustBin->IsDescendantOf(*copy));
  EXPECT_TRUE(tray->customers[0]->IsDescendantOf(*copy));
}

// Runs each TEST_P once per shop. The lambda ends the test names with the prefab instead of a
// number, as in "/DonutShop", which makes it easy to run one shop; the names have to be unique.
INSTANTIATE_TEST_SUITE_P(Shops, ShopScreenTest, ::testing::Values(kDonut, kBurger),
                         [](const ::testing::TestParamInfo<ShopCase>& info) { return std::string(info.param.prefab); });

}  // namespace
}  // namespace snack::test
