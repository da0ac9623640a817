// The market of both restaurants in the real game, started headless and
// driven: browsing, the upgrade dialog, buying and what an upgrade changes.

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/market/Market.h"
#include "game/shift/ShiftController.h"
#include "support/RealGame.h"

namespace snack::test {
namespace {

using SC = ShiftController;

// What the upgrade dialog shows for one market item.
struct DialogCase {
  // The object's name under Panels/Market. The title can differ from it: the burger shop's Churo
  // opens a dialog titled Fries.
  const char* item;
  const char* title;
  const char* icon;  // the one icon shown beside both values
};

// What buying one upgrade writes, from the stored defaults: the key and its
// new value as the after-value alone, added to a base key, or a capacity.
struct PurchaseCase {
  // Three forms occur. Chocolate in the donut shop has a base, so PriceWithChocolate becomes
  // PriceDonut plus the after-value; Shake has neither base nor capacity, so PriceDrink becomes
  // the after-value itself; Tray has capacity 4, so DonutsOnTray becomes 4 whatever the label
  // says.
  const char* item;
  // Goes to 1 when the item is bought, which is how the market knows it as bought.
  const char* flag;
  const char* key;
  const char* baseKey;  // none: the after-value alone
  int32_t capacity;     // not 0: the key takes this value
};

// A kitchen object and the picture it takes when its upgrade is bought.
struct KitchenLook {
  // Pointers to members, because the tables exist before any shift does; the test applies them to
  // the controller that is running at the time.
  Ref<SceneObject> ShiftController::*object;
  Sprite ShiftController::*sprite;
};

// What the shared tests expect of one restaurant. A difference between the shops belongs in here
// as data, so that the same test bodies can run for both.
struct MarketShop {
  const char* shop;
  Shop id;
  // Root of the shop's scene objects; MarketGame::Path puts it in front of the paths the tests
  // use.
  const char* screen;
  const char* tutorialKey;
  // Counts the upgrades bought in this shop, going up by one with each purchase.
  const char* counterKey;
  // Whether a purchase plays the sparkle sound. The celebration picture is expected in both shops.
  bool sparkles;
  std::vector<DialogCase> dialogs;
  // Tests also pick entries by position. The front one is an ordinary affordable item used for
  // price checks, and the back one must be a price upgrade with capacity 0, because the
  // after-value test asserts that.
  std::vector<PurchaseCase> purchases;  // in an order where no base moves before its topping is bought
  std::vector<KitchenLook> looks;       // changed by the purchases at once
  bool shakePlacesLook;                 // both shake places take the upgraded shake picture
};

// gtest finds this by argument-dependent lookup and uses it to print the parameter in failure
// messages, so it has to stay in the namespace of MarketShop. Without it gtest would print the
// object's raw bytes.
void PrintTo(const MarketShop& s, std::ostream* os) { *os << s.shop; }

// Keys are matched as text, so they must keep the exact spelling the game stores. Sprinkles build
// on the chocolate price and marshmallows on the strawberry price, which is why the two glazes
// come before them.
const MarketShop kDonut{
    "donut",
    Shop::Donut,
    "Canvas/Root/DonutShop",
    "IsTutorialDonut",
    "UpgradeCount",
    true,
    {{"Chocolate", "Chocolate", "CoinImage"},
     {"Tray", "Tray", "Tray"},
     {"Donuts", "Donuts", "Burner"},
     {"Blender", "Blender", "Shake"},
     {"DonutsPrice", "DonutsPrice", "CoinImage"}},
    {{"Strawberry", "StrawberryUpgrade", "PriceWithStrawberry", "PriceDonut", 0},
     {"Chocolate", "ChocolateUpgrade", "PriceWithChocolate", "PriceDonut", 0},
     {"Sprinkles", "SprinklesUpgrade", "PriceWithSprinkles", "PriceWithChocolate", 0},
     {"Marshmallows", "MarshmallowsUpgrade", "PriceWithMarshallows", "PriceWithStrawberry", 0},
     {"Tray", "TrayUpgrade", "DonutsOnTray", nullptr, 4},
     {"Donuts", "DonutsUpgrade", "DonutsOnBurner", nullptr, 4},
     {"Blender", "BlenderUpgrade", "Totalshakes", nullptr, 2},
     {"Shake", "ShakeUpgrade", "PriceDrink", nullptr, 0},
     {"Churo", "ChuroUpgrade", "PriceChuro", nullptr, 0},
     {"DonutsPrice", "DonutsPriceUpgrade", "PriceDonut", nullptr, 0}},
    {{&SC::strawberryFlavour, &SC::strawberryFlavour_UpgradedSprite},
     {&SC::chocolateFlavour, &SC::chocolateFlavour_UpgradedSprite},
     {&SC::blender, &SC::blender_UpgradedSprite},
     {&SC::fryBurner, &SC::fryBurner_UpgradedSprite}},
    true,
};

// The items carry the same object names as in the donut shop but mean other things: Chocolate is
// titled Ketchup and Sprinkles HotDog. The hot dog has a price of its own, while cheese and
// ketchup are added to DonutPrice.
const MarketShop kBurger{
    "burger",
    Shop::Burger,
    "Canvas/Root/BurgerShop",
    "IsTutorialBurger",
    "UpgradeCountBurger",
    false,
    {{"Churo", "Fries", "CoinImage"},
     {"Blender", "Machine", "Shake"},
     {"Chocolate", "Ketchup", "CoinImage"},
     {"Sprinkles", "HotDog", "CoinImage"},
     {"Donuts", "Burner", "Burner"},
     {"Tray", "Tray", "Tray"},
     {"DonutsPrice", "Burger", "CoinImage"}},
    {{"Cheese", "CheeseMarketUpgrade", "WithCheesePrice", "DonutPrice", 0},
     {"Chocolate", "KetchupMarketUpgrade", "WithKetchupPrice", "DonutPrice", 0},
     {"Sprinkles", "HotDogUpgrade", "HotDogPrice", nullptr, 0},
     {"Tray", "TrayPlaceUpgrade", "B_or_HOnTray", nullptr, 4},
     {"Donuts", "BurnerPlaceUpgrade", "B_or_HOnBurner", nullptr, 4},
     {"Blender", "MachineUpgrade", "TotalshakesBurger", nullptr, 2},
     {"Shake", "CokeUpgrade", "DrinkPrice", nullptr, 0},
     {"Churo", "ChipsUpgrade", "ChuroPrice", nullptr, 0},
     {"DonutsPrice", "PatiUpgrade", "DonutPrice", nullptr, 0}},
    {{&SC::cheese, &SC::Cheese_UpgradedSprite},
     {&SC::chocolateFlavour, &SC::chocolateFlavour_UpgradedSprite},
     {&SC::burger, &SC::burger_UpgradedSprite},
     {&SC::blender, &SC::blender_UpgradedSprite}},
    false,
};

// The icons that can appear beside a dialog value. IconsShown asks about each of them, so one left
// on from an earlier item shows up as an extra entry.
const char* const kIcons[4] = {"CoinImage", "Tray", "Burner", "Shake"};

// The real game on a shift of level 1 of one shop, played past its briefing.
class MarketGame {
 public:
  // Keeps a reference to the shop, so the MarketShop passed in has to outlive the game.
  explicit MarketGame(const MarketShop& shop) : shop_(shop), game_(7) {}

  bool Started() const { return game_.Started(); }
  const std::string& StartError() const { return game_.StartError(); }
  Engine& engine() { return game_.engine(); }
  Json Run(const std::string& line) { return game_.Run(line); }

  // Marks the tutorial as done and unlocks the burger level before the start command, so the shift
  // begins under those settings. Calling it again on the same game begins another shift with the
  // stored upgrades intact, which the tray test relies on.
  void StartShift() {
    Run(std::string("prefs set ") + shop_.tutorialKey + " 1");
    if (shop_.id == Shop::Burger) Run("prefs set UNLOCKED_LEVELS_BURGER 1");
    Run(std::string("start ") + shop_.shop + " 1");
    Run("press " + Path("Panels/briefing/PlayButton"));
  }
  void OpenMarket() {
    Tap("TopBar/MarketButton");
    Run("advance 0.6");  // the panel slides in
  }
  // A real tap, which must reach the object's own control.
  void Tap(const std::string& path) {
    Json answer = Run("tap " + Path(path));
    // Find gives null when the answer has no such field, so an unexpected answer is reported with
    // its text and does not crash the test.
    const Json* reached = answer.Find("reached");
    EXPECT_TRUE(reached && reached->IsBool() && reached->AsBool()) << path << " -> " << answer.Dump();
  }
  // Goes straight to the object by path and, unlike Tap, does not check that a finger could have
  // reached it.
  void Press(const std::string& path) { Run("press " + Path(path)); }
  // Opens the upgrade dialog for a market item and waits for it to settle.
  void OpenDialog(const std::string& item) {
    Tap("Panels/Market/" + item);
    Run("advance 0.5");
  }
  void Buy() { Tap("Panels/upgradeDialog/Panel/BuyButton"); }
  void CloseDialog() { Tap("Panels/upgradeDialog/CloseButton"); }

  std::string Path(const std::string& path) const { return std::string(shop_.screen) + "/" + path; }
  SceneObject* At(const std::string& path) {
    SceneObject* o = engine().Find(Path(path));
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  bool Active(const std::string& path) {
    SceneObject* o = At(path);
    return o && o->ActiveInHierarchy();
  }
  std::string Label(const std::string& path) {
    SceneObject* o = At(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : std::string("<no label>");
  }
  void SetLabel(const std::string& path, const std::string& text) {
    if (SceneObject* o = At(path)) o->GetComponent<Text>()->text = text;
  }
  int Price(const std::string& item) {
    std::optional<int32_t> v = Market::ParseInt(Label("Panels/Market/" + item + "/PriceTag/Price"));
    EXPECT_TRUE(v.has_value()) << item;
    return v.value_or(0);
  }
  int AfterValue(const std::string& item) {
    return Market::ParseInt(Label("Panels/Market/" + item + "/AfterValue")).value_or(-1);
  }
  bool Interactable(const std::string& item) {
    SceneObject* o = At("Panels/Market/" + item);
    return o && o->GetComponent<Button>()->interactable;
  }
  // The tints of the price tag, its coin and its price, which must agree.
  float Tint(const std::string& item) {
    const std::string tag = "Panels/Market/" + item + "/PriceTag";
    const Color a = At(tag)->GetComponent<Image>()->color;
    const Color b = At(tag + "/Coinimage")->GetComponent<Image>()->color;
    const Color c = At(tag + "/Price")->GetComponent<Text>()->color;
    EXPECT_TRUE(a == b && b == c) << item;
    EXPECT_TRUE(a.r == a.g && a.g == a.b && a.a == 1) << item;
    return a.r;
  }
  // The icons shown beside one of the dialog's values.
  std::vector<std::string> IconsShown(const char* value) {
    std::vector<std::string> shown;
    for (const char* icon : kIcons)
      if (Active(std::string("Panels/upgradeDialog/Panel/") + value + "/" + icon)) shown.push_back(icon);
    return shown;
  }
  int Pref(const std::string& key) { return engine().prefs.GetInt(key); }
  void SetPref(const std::string& key, int v) { Run("prefs set " + key + " " + std::to_string(v)); }
  SC& Shift() { return *SC::Running(engine(), shop_.id); }
  int OnBurner() {
    const Json state = Run("state");
    return static_cast<int>(state.Find("counters")->Find("onBurner")->AsNumber());
  }
  int SoundsOf(const std::string& clip) {
    int n = 0;
    const Json answer = Run("sounds");
    for (const Json& s : answer.Find("sounds")->AsArray())
      if (s.Find("clip")->AsString() == clip && s.Find("kind")->AsString() == "oneshot") ++n;
    return n;
  }
  bool LogSays(const std::string& words) { return Run("log").Dump().find(words) != std::string::npos; }

 private:
  const MarketShop& shop_;
  RealGame game_;
};

// Every test starts with a new game in a running shift. The assertion in SetUp is fatal, and gtest
// skips the test body after it, so no test runs against a game that failed to start.
class MarketPlay : public ::testing::TestWithParam<MarketShop> {
 protected:
  MarketPlay() : g(GetParam()) {}
  void SetUp() override {
    ASSERT_TRUE(g.Started()) << g.StartError();
    g.StartShift();
  }
  const MarketShop& shop() const { return GetParam(); }
  const ShopRules& rules() { return g.Shift().rules; }

  MarketGame g;
};

// Tries both sides of the limit for each item: with the price exactly it is enabled, with price -
// 1 it is not. A dimmed item keeps its price tag; only a bought one loses it.
TEST_P(MarketPlay, AnItemIsAffordableWithExactlyItsPriceAndDimmedOneCoinShort) {
  g.OpenMarket();
  // Ties the game's list of items to the table here, so an item added to the market without a
  // purchase row fails at once.
  ASSERT_EQ(rules().market.items.size(), shop().purchases.size());
  for (const MarketItemRule& row : rules().market.items) {
    SCOPED_TRACE(row.itemName);
    const int price = g.Price(row.itemName);
    g.SetPref("TotalCoins", price);
    g.Shift().market.PriceCheckAndDim();
    EXPECT_TRUE(g.Interactable(row.itemName));
    EXPECT_EQ(g.Tint(row.itemName), 1.0f);
    g.SetPref("TotalCoins", price - 1);
    g.Shift().market.PriceCheckAndDim();
    EXPECT_FALSE(g.Interactable(row.itemName));
    EXPECT_EQ(g.Tint(row.itemName), 0.5f);
    EXPECT_TRUE(g.Active("Panels/Market/" + std::string(row.itemName) + "/PriceTag"));
  }
}

TEST_P(MarketPlay, OpeningShowsTheStoredCoinsAndOnlyTheBackwardSlideHidesThePanel) {
  g.SetPref("TotalCoins", 77);
  g.OpenMarket();
  EXPECT_EQ(g.Label("Panels/Market/TotalCoinsBG/TotalCoins"), "77");
  EXPECT_TRUE(g.Active("Panels/Market"));
  g.Tap("Panels/Market/CloseButton");
  // Closing only starts the slide; the panel is switched off when the slide has run back, which is
  // why it is still active here.
  EXPECT_TRUE(g.Active("Panels/Market")) << "the panel slides out before it goes";
  g.Run("advance 0.6");
  EXPECT_FALSE(g.Active("Panels/Market"));
  g.OpenMarket();
  EXPECT_TRUE(g.Active("Panels/Market")) << "the market opens again after closing";
  // OpenMarket has already let the slide finish, and the extra time would reveal a panel that is
  // hidden late.
  g.Run("advance 0.6");
  EXPECT_TRUE(g.Active("Panels/Market")) << "the end of the forward slide leaves it open";
}

TEST_P(MarketPlay, BoughtItemsShowTheirBoughtLookWithoutPriceAndStillOpenTheAlreadyBoughtMessage) {
  g.SetPref("TotalCoins", 0);
  // Keeps the pictures from before the market opens, since an item without a bought sprite has to
  // go on showing the one it had.
  std::vector<Sprite> before;
  for (const MarketItemRule& row : rules().market.items) {
    g.SetPref(row.upgradeKey, 1);
    before.push_back(g.At(std::string("Panels/Market/") + row.itemName)->GetComponent<Image>()->sprite);
  }
  g.OpenMarket();
  for (size_t i = 0; i < rules().market.items.size(); ++i) {
    const MarketItemRule& row = rules().market.items[i];
    const std::string item = std::string("Panels/Market/") + row.itemName;
    SCOPED_TRACE(item);
    const Sprite shown = g.At(item)->GetComponent<Image>()->sprite;
    // boughtSprite is a pointer to a member of the controller and may be null, in which case the
    // old picture is expected.
    EXPECT_EQ(shown, row.boughtSprite ? g.Shift().*row.boughtSprite : before[i]);
    EXPECT_TRUE(shown) << "a bought item keeps a picture";
    EXPECT_FALSE(g.Active(item + "/PriceTag"));
    EXPECT_TRUE(g.Interactable(row.itemName)) << "bought, it can still be tapped, with no coins";
  }
  g.OpenDialog("Tray");
  EXPECT_TRUE(g.Active("Panels/upgradeDialog/FullUpgraded"));
  EXPECT_FALSE(g.Active("Panels/upgradeDialog/Panel"));
  g.CloseDialog();
  EXPECT_FALSE(g.Active("Panels/upgradeDialog"));
  EXPECT_FALSE(g.Active("Panels/upgradeBlackBG"));
  // Asked with ActiveSelf because the dialog around it is closed and Active would say false
  // regardless.
  EXPECT_FALSE(g.At("Panels/upgradeDialog/FullUpgraded")->ActiveSelf());
  EXPECT_TRUE(g.At("Panels/upgradeDialog/Panel")->ActiveSelf()) << "closing readies the offer for the next item";

  // An item not bought, tapped after a bought one, shows its offer.
  g.SetPref(rules().market.items[0].upgradeKey, 0);
  // Enough coins again, because an item that is not bought can be tapped only when it is
  // affordable.
  g.SetPref("TotalCoins", 1000);
  g.Shift().market.PriceCheckAndDim();
  g.OpenDialog(rules().market.items[0].itemName);
  EXPECT_FALSE(g.Active("Panels/upgradeDialog/FullUpgraded"));
  EXPECT_TRUE(g.Active("Panels/upgradeDialog/Panel"));
  EXPECT_EQ(g.Label("Panels/upgradeDialog/Panel/Tag"), rules().market.items[0].dialogTitle);
}

TEST_P(MarketPlay, TheDialogCopiesTheItemsOfferUnderItsTitleWithItsIcon) {
  g.SetPref("TotalCoins", 1000);
  g.OpenMarket();
  for (const DialogCase& c : shop().dialogs) {
    SCOPED_TRACE(c.item);
    const std::string item = std::string("Panels/Market/") + c.item;
    g.OpenDialog(c.item);
    EXPECT_TRUE(g.Active("Panels/upgradeBlackBG"));
    EXPECT_EQ(g.Label("Panels/upgradeDialog/Panel/Tag"), c.title);
    // The expected texts are read from the item itself, so what is checked is that the dialog
    // copies them and not what the values are.
    EXPECT_EQ(g.Label("Panels/upgradeDialog/Panel/BeforeValue"), g.Label(item + "/BeforeValue"));
    EXPECT_EQ(g.Label("Panels/upgradeDialog/Panel/AfterValue"), g.Label(item + "/AfterValue"));
    EXPECT_EQ(g.Label("Panels/upgradeDialog/Panel/Price"), g.Label(item + "/PriceTag/Price"));
    // Checks the controller's own handle on the price as well as the label found by path, since
    // the purchase goes by the text of itemPrice.
    EXPECT_EQ(g.Shift().itemPrice->text, g.Label(item + "/PriceTag/Price"));
    EXPECT_EQ(g.IconsShown("BeforeValue"), std::vector<std::string>{c.icon});
    EXPECT_EQ(g.IconsShown("AfterValue"), std::vector<std::string>{c.icon});
    g.CloseDialog();
  }
  // Something that is not a market item only opens the dialog as it was.
  const DialogCase& last = shop().dialogs.back();
  // Called directly, with an object that has no market row: the dialog opens but keeps the title
  // and icons of the last item.
  g.Shift().market.OnItemTapInMarket(g.At("Panels/Market/TotalCoinsBG"));
  EXPECT_TRUE(g.Active("Panels/upgradeDialog"));
  EXPECT_EQ(g.Label("Panels/upgradeDialog/Panel/Tag"), last.title);
  EXPECT_EQ(g.IconsShown("AfterValue"), std::vector<std::string>{last.icon});
}

TEST_P(MarketPlay, BuyingWithExactlyThePriceSpendsEveryCoinAndWritesTheUpgradesKey) {
  g.OpenMarket();
  int bought = 0;
  for (const PurchaseCase& c : shop().purchases) {
    SCOPED_TRACE(c.item);
    const int price = g.Price(c.item);
    // Worked out before buying, from the base as it stands at this moment. Sprinkles therefore
    // count from the PriceWithChocolate that the chocolate purchase wrote earlier in the loop.
    // Reading it after Buy would go wrong for an item whose purchase moves the value.
    const int expected = c.capacity != 0 ? c.capacity : (c.baseKey ? g.Pref(c.baseKey) : 0) + g.AfterValue(c.item);
    g.SetPref("TotalCoins", price);
    // The purchase before left zero coins and a dimmed market, so the button has to be enabled
    // again before it can be tapped.
    g.Shift().market.PriceCheckAndDim();
    // The answer is dropped on purpose: it clears sounds played so far, so that the count below
    // covers this purchase alone.
    g.Run("sounds");
    g.OpenDialog(c.item);
    g.Buy();
    ++bought;
    EXPECT_EQ(g.Pref("TotalCoins"), 0);
    EXPECT_EQ(g.Pref(c.flag), 1);
    EXPECT_EQ(g.Pref(c.key), expected);
    EXPECT_EQ(g.Pref(shop().counterKey), bought);
    EXPECT_EQ(g.Label("Panels/Market/TotalCoinsBG/TotalCoins"), "0");
    EXPECT_FALSE(g.Active("Panels/upgradeDialog"));
    EXPECT_FALSE(g.Active("Panels/upgradeBlackBG"));
    EXPECT_TRUE(g.At("Panels/upgradeDialog/Panel")->ActiveSelf());
    EXPECT_FALSE(g.Active("Panels/Market/" + std::string(c.item) + "/PriceTag"));
    EXPECT_EQ(g.SoundsOf("sparkle"), shop().sparkles ? 1 : 0);
    EXPECT_TRUE(g.Active("Panels/Market/" + std::string(c.item) + "/Celeberation"));
  }
  // The kitchen took the bought looks there and then.
  SC& s = g.Shift();
  for (const KitchenLook& look : shop().looks) {
    SceneObject* object = (s.*look.object).get();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<Image>()->sprite, s.*look.sprite) << object->name;
    // Without this check two empty sprites would compare equal and the line above would pass with
    // no picture at all.
    EXPECT_TRUE(s.*look.sprite) << object->name;
  }
  for (const Ref<SceneObject>& place : s.iceCreamShake)
    EXPECT_EQ(place->GetComponent<Image>()->sprite == s.Shake_UpgradedSprite, shop().shakePlacesLook) << place->name;
  // The keys are on disk.
  PrefStore::Entries entries = g.engine().prefs.All();
  // Compares the whole file with the store in memory, so an upgrade that is only held in memory,
  // or written without its coins, fails.
  std::ifstream file(g.engine().prefs.File());
  std::stringstream text;
  text << file.rdbuf();
  std::string problem;
  std::optional<PrefStore::Entries> onDisk = PrefStore::Parse(text.str(), problem);
  ASSERT_TRUE(onDisk.has_value()) << problem;
  EXPECT_EQ(*onDisk, entries);
}

TEST_P(MarketPlay, OneCoinShortBuysNothingAndOnlyRefreshesTheMarket) {
  g.OpenMarket();
  const PurchaseCase& c = shop().purchases.front();
  // The item must be affordable to open its dialog at all, so the one coin is taken away only
  // while the offer is up.
  g.SetPref("TotalCoins", g.Price(c.item));
  g.Shift().market.PriceCheckAndDim();
  g.OpenDialog(c.item);
  g.SetPref("TotalCoins", g.Price(c.item) - 1);
  // Planted so that the right number appears later only if pressing Buy really refreshed the
  // label.
  g.SetLabel("Panels/Market/TotalCoinsBG/TotalCoins", "stale");
  // Taken after the coins were lowered, so equality afterwards means that Buy itself changed no
  // key.
  const PrefStore::Entries before = g.engine().prefs.All();
  g.Buy();
  EXPECT_EQ(g.engine().prefs.All(), before);
  EXPECT_TRUE(g.Active("Panels/upgradeDialog/Panel")) << "the offer stays up";
  EXPECT_FALSE(g.Active("Panels/upgradeDialog/FullUpgraded"));
  EXPECT_EQ(g.Label("Panels/Market/TotalCoinsBG/TotalCoins"), std::to_string(g.Price(c.item) - 1));
  EXPECT_FALSE(g.Interactable(c.item));
  EXPECT_EQ(g.Tint(c.item), 0.5f);
}

TEST_P(MarketPlay, PressingBuyForAnUpgradeAlreadyBoughtSpendsNothing) {
  g.OpenMarket();
  const PurchaseCase& c = shop().purchases.back();
  g.SetPref("TotalCoins", 1000);
  g.Shift().market.PriceCheckAndDim();
  g.OpenDialog(c.item);
  g.SetPref(c.flag, 1);  // bought meanwhile, as by the same dialog pressed twice
  // Includes the flag set just above; what must not change is the coins, the counter and the
  // item's price.
  const PrefStore::Entries before = g.engine().prefs.All();
  g.Buy();
  EXPECT_EQ(g.engine().prefs.All(), before);
  EXPECT_TRUE(g.Active("Panels/upgradeDialog/FullUpgraded"));
  EXPECT_FALSE(g.Active("Panels/upgradeDialog/Panel"));
}

TEST_P(MarketPlay, TheTrayUpgradeShowsTraySlotsThreeAndFourAtOnceAndInLaterShifts) {
  // Looks at the parents of the slots, which stand for the tray places; a slot itself says whether
  // food is on it. Indexes 2 and 3 are places three and four.
  auto extraTraysShown = [&] {
    SC& s = g.Shift();
    return s.trays[2]->Parent()->ActiveSelf() && s.trays[3]->Parent()->ActiveSelf();
  };
  EXPECT_FALSE(g.Shift().trays[2]->Parent()->ActiveSelf());
  EXPECT_FALSE(g.Shift().trays[3]->Parent()->ActiveSelf());
  g.SetPref("TotalCoins", 1000);
  g.OpenMarket();
  g.OpenDialog("Tray");
  g.Buy();
  EXPECT_TRUE(extraTraysShown());
  g.StartShift();
  EXPECT_TRUE(extraTraysShown()) << "the next shift";
}

TEST_P(MarketPlay, TheBurnerUpgradeLetsAThirdFoodOntoTheFryerAtOnce) {
  // A second tap on the selected supply only takes its tick away.
  auto putFoodOn = [&] {
    SceneObject* tick = g.engine().Find(g.Path("Kitchen/Donut/Tick"));
    if (tick && tick->ActiveInHierarchy()) g.Tap("Kitchen/Donut");
    g.Tap("Kitchen/Donut");
    g.Run("advance 0.2");
  };
  // Three tries but only two places, so the third has to be refused. After the upgrade the count
  // goes 3, 4 and then stays at 4.
  for (int i = 0; i < 3; ++i) putFoodOn();
  EXPECT_EQ(g.OnBurner(), 2) << "two places before the upgrade";
  g.SetPref("TotalCoins", 1000);
  g.OpenMarket();
  g.OpenDialog("Donuts");
  g.Buy();
  g.Tap("Panels/Market/CloseButton");
  g.Run("advance 0.6");
  putFoodOn();
  EXPECT_EQ(g.OnBurner(), 3);
  putFoodOn();
  EXPECT_EQ(g.OnBurner(), 4);
  putFoodOn();
  EXPECT_EQ(g.OnBurner(), 4) << "four places";
  SC& s = g.Shift();
  // The shops show the larger fryer differently: the donut shop swaps the picture, the burger shop
  // switches on a second burner object.
  if (shop().id == Shop::Donut)
    EXPECT_EQ(s.fryBurner->GetComponent<Image>()->sprite, s.fryBurner_UpgradedSprite);
  else
    EXPECT_TRUE(s.fryBurner->Find("Burner2")->ActiveSelf());
}

TEST_P(MarketPlay, TheCoinVideoRewardUndimsWhatItMadeAffordableAtOnce) {
  const PurchaseCase& c = shop().purchases.front();
  g.OpenMarket();
  const int price = g.Price(c.item);
  // The reward is 20 coins, so this lands exactly on the price, the lowest total at which the item
  // may be enabled.
  g.SetPref("TotalCoins", price - 20);
  g.Shift().market.PriceCheckAndDim();
  ASSERT_FALSE(g.Interactable(c.item));
  g.Tap("Panels/Market/RewardedVideo");
  EXPECT_EQ(g.Pref("TotalCoins"), price);
  EXPECT_EQ(g.Label("Panels/Market/TotalCoinsBG/TotalCoins"), std::to_string(price));
  EXPECT_TRUE(g.Interactable(c.item));
  EXPECT_EQ(g.Tint(c.item), 1.0f);
}

TEST_P(MarketPlay, TheCoinVideoRewardStopsAtTheLargestTotal) {
  g.OpenMarket();
  // Three below the largest int32_t, so adding 20 would overflow; the total has to stop at
  // 2147483647 instead of wrapping to a negative one.
  g.SetPref("TotalCoins", std::numeric_limits<int32_t>::max() - 3);
  g.Tap("Panels/Market/RewardedVideo");
  EXPECT_EQ(g.Pref("TotalCoins"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(g.Label("Panels/Market/TotalCoinsBG/TotalCoins"), "2147483647");
}

TEST_P(MarketPlay, TheBackKeyClosesTheMarketAndASecondBackKeyPauses) {
  g.SetPref("TotalCoins", 1000);
  g.OpenMarket();
  g.OpenDialog(shop().purchases.front().item);
  // The back key acts on one layer at a time: with the dialog open it does nothing, with only the
  // market open it closes that, and with neither it pauses the shift. The time scale shows that
  // only the last of these stops the game's time.
  g.Run("key back");
  EXPECT_TRUE(g.Active("Panels/upgradeDialog")) << "the back key leaves the dialog alone";
  EXPECT_TRUE(g.Active("Panels/Market"));
  g.CloseDialog();
  g.Run("key back");
  g.Run("advance 0.6");
  EXPECT_FALSE(g.Active("Panels/Market"));
  EXPECT_FALSE(g.Active("Panels/pauseDialog"));
  EXPECT_EQ(g.engine().time.TimeScale(), 1.0f);
  g.Run("key back");
  EXPECT_TRUE(g.Active("Panels/pauseDialog"));
  EXPECT_EQ(g.engine().time.TimeScale(), 0.0f);
}

TEST_P(MarketPlay, APriceThatIsNotANumberIsNeverTakenAsFree) {
  const PurchaseCase& c = shop().purchases.front();
  g.SetPref("TotalCoins", 1000);
  g.OpenMarket();
  g.SetLabel("Panels/Market/" + std::string(c.item) + "/PriceTag/Price", "forty");
  g.Shift().market.PriceCheckAndDim();
  EXPECT_FALSE(g.Interactable(c.item));
  EXPECT_EQ(g.Tint(c.item), 0.5f);
  // The quotes are escaped twice, once for C++ and once because LogSays searches JSON text.
  EXPECT_TRUE(g.LogSays("holds \\\"forty\\\", which is not a whole number of coins"));

  // The dialog's price as set-up leaves it, before any item was tapped.
  const PrefStore::Entries before = g.engine().prefs.All();
  SceneObject* tag = g.At("Panels/upgradeDialog/Panel/Tag");
  // The tag's text tells OnUpgradeBtn which purchase is meant. It is filled in by hand because no
  // item was tapped to do it.
  tag->GetComponent<Text>()->text = g.Shift().rules.market.purchases.front().dialogTitle;
  // Guards the set-up: had an item been tapped, its price would have been copied here and the
  // check below would prove nothing.
  ASSERT_EQ(g.Shift().itemPrice->text, "Default");
  g.Shift().market.OnUpgradeBtn(tag);
  EXPECT_EQ(g.engine().prefs.All(), before);
  EXPECT_TRUE(g.LogSays("the upgrade dialog's price"));
}

TEST_P(MarketPlay, AnAfterValueThatIsNotANumberSpendsNothing) {
  const PurchaseCase& c = shop().purchases.back();  // a price upgrade in both shops
  // A capacity purchase writes a fixed number and would not depend on the after-value, so the
  // chosen entry has to be of the other kind.
  ASSERT_EQ(c.capacity, 0);
  g.SetPref("TotalCoins", 1000);
  g.OpenMarket();
  g.OpenDialog(c.item);
  // Begins with a digit, so a parser that stopped at the first other character would take it for
  // 7. The text is changed in the dialog, after the item's value was copied there.
  g.SetLabel("Panels/upgradeDialog/Panel/AfterValue", "7 coins");
  const PrefStore::Entries before = g.engine().prefs.All();
  g.Buy();
  EXPECT_EQ(g.engine().prefs.All(), before);
  EXPECT_TRUE(g.LogSays("after-value"));
}

INSTANTIATE_TEST_SUITE_P(Shops, MarketPlay, ::testing::Values(kDonut, kBurger),
                         [](const auto& info) { return std::string(info.param.shop); });

// A topped item's new price is its base item's stored price at the moment of
// purchase plus the after-value; a later change of the base leaves it.
TEST(MarketPrices, ToppedPricesAddTheAfterValueToTheBasePriceOfTheMoment) {
  MarketGame g(kDonut);
  ASSERT_TRUE(g.Started()) << g.StartError();
  g.StartShift();
  g.SetPref("TotalCoins", 1000);
  g.SetPref("PriceDonut", 5);
  g.OpenMarket();
  // Set on the item before its dialog opens, as opening copies it. The chocolate price becomes 5 +
  // 3 = 8; the base then moves to 6 and the 8 stays.
  g.SetLabel("Panels/Market/Chocolate/AfterValue", "3");
  g.OpenDialog("Chocolate");
  g.Buy();
  EXPECT_EQ(g.Pref("PriceWithChocolate"), 8);
  g.SetLabel("Panels/Market/DonutsPrice/AfterValue", "6");
  g.OpenDialog("DonutsPrice");
  g.Buy();
  EXPECT_EQ(g.Pref("PriceDonut"), 6);
  EXPECT_EQ(g.Pref("PriceWithChocolate"), 8);
}

TEST(MarketPrices, TheBurgerShopsKetchupIsPricedFromTheBurgerNotTheHotDog) {
  MarketGame g(kBurger);
  ASSERT_TRUE(g.Started()) << g.StartError();
  g.StartShift();
  g.SetPref("TotalCoins", 1000);
  g.SetPref("DonutPrice", 9);
  g.SetPref("HotDogPrice", 4);
  g.OpenMarket();
  g.SetLabel("Panels/Market/Chocolate/AfterValue", "2");
  g.OpenDialog("Chocolate");
  g.Buy();
  // 9 + 2 = 11. Counting from the hot dog's price would give 4 + 2 = 6.
  EXPECT_EQ(g.Pref("WithKetchupPrice"), 11);
  EXPECT_EQ(g.Pref("HotDogPrice"), 4);
}

TEST(MarketParseInt, OnlyAWholeDecimalNumberIsANumber) {
  const std::pair<const char*, std::optional<int32_t>> cases[] = {
      {"40", 40},
      {" 250 ", 250},
      {"-3", -3},
      {"0", 0},
      {"", std::nullopt},
      {"Default", std::nullopt},
      {"4x", std::nullopt},
      {"+4", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Market::ParseInt(text), expected) << '"' << text << '"';
}

}  // namespace
}  // namespace snack::test
