#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Json.h"
#include "support/RealGame.h"

namespace snack::test {

// The real game, started as the program starts it, played only through the
// driver's command lines: what a player sees comes from `state` and `get`,
// what a player does is a `tap` (or a `press` of a panel button).
//
// PlayShift plays one shift the way a steady player would: every step of
// 0.1 s it looks at the customers' recipes and the kitchen and does the one
// most useful thing: serve what is ready, dump what nobody wants, top what
// is on the tray, move cooked food off the burners, start new food, and give
// a cookie to a customer about to leave.
class ShiftPlayer {
 public:
  enum class End { Pass, Fail, Offer, Stuck };

  struct Customer {
    std::string window;              // "Right", "Middle", "Left"
    std::vector<std::string> wants;  // food codes not yet delivered
    float patience = 1;
  };
  struct Burner {
    std::string slot;
    std::string food;   // "donut", "patty", "sausage" or empty
    std::string state;  // "empty", "cooking", "cooked", "burned"
  };
  struct Tray {
    std::string slot;
    bool shown = false;
    std::string bun;   // burger shop: "burger", "hotdog" or empty
    std::string code;  // what a customer would be given; empty for a bare bun
  };
  struct View {
    Json state;
    std::string shop;
    std::vector<Customer> customers;
    std::vector<Burner> burners;
    std::vector<Tray> trays;
    std::vector<bool> shakes;
    bool sideProduct = false;
    std::vector<std::string> panels;
    bool Panel(const std::string& name) const { return std::find(panels.begin(), panels.end(), name) != panels.end(); }
  };

  // Called at every step of StartShift and PlayShift, before the player
  // acts: for tests that look at the screen as the shift goes.
  std::function<void()> watch;
  // Commands that answered ok: false (the player never expects one).
  std::vector<std::string> errors;
  // Every food code a customer has asked for while the player looked.
  std::set<std::string> ordered;
  // The last taps with what the player saw after each, for the message of a shift that went wrong.
  std::vector<std::string> trace;
  static constexpr size_t kTraceLines = 40;

  // `scene` empty: from the start-up screen; `noAds`: with --no-ads; a
  // `backend` given plays in it instead of headless.
  explicit ShiftPlayer(uint64_t seed, const std::string& scene = "Game", bool noAds = false,
                       std::unique_ptr<Backend> backend = nullptr, const std::string& language = std::string())
      : game_(seed, scene, noAds, std::move(backend), language) {
    if (!game_.Started()) errors.push_back("start: " + game_.StartError());
  }

  bool Started() const { return game_.Started(); }
  RealGame& game() { return game_; }
  Engine& engine() { return game_.engine(); }

  Json Run(const std::string& line) {
    Json answer = game_.Execute(line);
    if (!IsOk(answer)) errors.push_back(line + " -> " + answer.Dump());
    return answer;
  }
  int Pref(const std::string& key) { return engine().prefs.GetInt(key); }

  // From the main menu through the level selection into a shift, past the
  // tutorial and the briefing, until the first customer is on the way.
  bool StartShift(const std::string& shop, int level) {
    ForShop(shop);
    Json started = Run("start " + shop + " " + std::to_string(level));
    if (!IsOk(started)) return false;
    for (int i = 0; i < 4; ++i) {
      View v = Look();
      if (watch) watch();
      if (v.Panel("tutorial"))
        Run("press " + root_ + "/Panels/tutorial/PlayButton");
      else if (v.Panel("briefing"))
        Run("press " + root_ + "/Panels/briefing/PlayButton");
      else
        return v.panels.empty();
      Run("frames 2");
    }
    return false;
  }

  // How the player's hands reach the game: taps (the default), or only the
  // keyboard (arrows, Tab, Enter), or only a gamepad (d-pad, A).
  enum class Hands { Pointer, Keys, Pad };
  void Use(Hands hands) { hands_ = hands; }

  // From the main menu the way a player goes: Play, the level's button on the
  // level selection, then past the tutorial and the briefing, until the
  // first customer is on the way. Every step is a press of the hands in use.
  bool StartShiftFromMenu(const std::string& shop, int level) {
    ForShop(shop);
    if (!Press("Canvas/Root/MainMenu/Play")) return false;
    Run("advance 1");
    const std::string row = shop == "donut" ? "DonutRow/DonutLevel" : "BurgerRow/BurgerLevel";
    const std::string button = "Canvas/Root/LevelSelection/_UI/UI_Behind/Scroll View/Viewport/Content/" + row +
                               std::to_string(level) + "/" + std::to_string(level);
    if (!Press(button)) return false;
    for (int i = 0; i < 4; ++i) {
      Run("advance 1");
      View v = Look();
      if (v.Panel("tutorial"))
        Press(root_ + "/Panels/tutorial/PlayButton");
      else if (v.Panel("briefing"))
        Press(root_ + "/Panels/briefing/PlayButton");
      else
        return v.panels.empty() && v.shop == shop;
    }
    return false;
  }

  // Presses the control at `path` with the hands in use: a tap, or the focus
  // moved onto it and Enter (or A) pressed. False when the focus could not
  // get there.
  bool Press(const std::string& path) {
    if (hands_ == Hands::Pointer) return IsOk(Run("tap " + Quoted(path)));
    if (!MoveFocusTo(path)) {
      errors.push_back("the focus never reached " + path + " (it is on " + FocusNow() + ")");
      return false;
    }
    ++presses;
    return IsOk(Run(hands_ == Hands::Keys ? "key enter" : "pad a"));
  }
  // Presses made with the keys or the pad, and the keys pressed to move the
  // focus for them.
  int presses = 0;
  int moves = 0;

  // Plays until an end panel shows; `serve` false lets every customer walk out.
  End PlayShift(bool serve = true, double maxSeconds = 900) {
    for (double t = 0; t < maxSeconds; t += kStep) {
      View v = Look();
      if (v.Panel("levelPass")) return End::Pass;
      if (v.Panel("levelFail")) return End::Fail;
      if (v.Panel("levelFailExtraCustomerDialog")) return End::Offer;
      if (watch) watch();
      if (serve) Act(v);
      Run("advance " + std::to_string(kStep));
    }
    return End::Stuck;
  }

  // The offer dialog's buttons, tapped once the dialog has slid in. With
  // adverts on, the offer's button plays the rewarded video and the customer
  // comes with its reward: `whileWatching` runs halfway through the video,
  // which is closed once its close control has come (with the reward).
  void TakeExtraCustomer(const std::function<void()>& whileWatching = nullptr) {
    Run("advance 1");
    Press(root_ + "/Panels/levelFailExtraCustomerDialog/VideoBtn");
    if (!game_.ShowsAdvert("Rewarded")) return;
    Run("advance 5");
    if (whileWatching) whileWatching();
    Run("advance 5.2");
    Run("tap HouseAdverts/Rewarded/Close");
    Run("frames 2");
  }
  void DeclineExtraCustomer() {
    Run("advance 1");
    Press(root_ + "/Panels/levelFailExtraCustomerDialog/CloseButton");
  }
  // Waits for the pass panel to settle (its stars come within 2.2 s), closes
  // a rating prompt if one came, and goes on to the level selection.
  void Next() {
    Run("advance 6");
    if (Look().Panel("RateUsDialog")) Press(root_ + "/Panels/RateUsDialog/LaterButton");
    Press(root_ + "/Panels/levelPass/NextButton");
    Run("frames 2");
  }
  void Replay() {
    Run("advance 1");
    Press(root_ + "/Panels/levelFail/ReplayButton");
    Run("frames 2");
  }

  // What went on, for the message of a shift that did not end as expected:
  // the shift's figures, the commands that failed and the last taps.
  std::string Story() {
    const Json s = Run("state");
    std::string out = "\n";
    for (const char* key : {"shop", "level", "totalCustomers", "customersServed", "objective", "target", "earned",
                            "tips", "stars", "panels"})
      if (const Json* v = s.Find(key)) out += std::string(key) + "=" + v->Dump() + " ";
    for (const std::string& e : errors) out += "\nfailed: " + e.substr(0, 300);
    for (const std::string& t : trace) out += "\n" + t;
    return out;
  }

  View Look() {
    View v;
    v.state = Run("state");
    const Json& s = v.state;
    if (const Json* shop = s.Find("shop"); shop && shop->IsString()) v.shop = shop->AsString();
    if (const Json* panels = s.Find("panels"); panels && panels->IsArray())
      for (const Json& p : panels->AsArray()) v.panels.push_back(p.AsString());
    if (const Json* customers = s.Find("customers"); customers && customers->IsArray()) {
      for (const Json& c : customers->AsArray()) {
        if (!c.Find("engaged")->AsBool()) continue;
        Customer cu;
        cu.window = c.Find("window")->AsString();
        const Json::Array& recipe = c.Find("recipe")->AsArray();
        const Json::Array& delivered = c.Find("delivered")->AsArray();
        for (size_t i = 0; i < recipe.size(); ++i)
          if (recipe[i].IsString() && !(i < delivered.size() && delivered[i].AsBool()))
            cu.wants.push_back(recipe[i].AsString());
        ordered.insert(cu.wants.begin(), cu.wants.end());
        if (const Json* p = c.Find("patience"); p && p->IsNumber()) cu.patience = static_cast<float>(p->AsNumber());
        if (!cu.wants.empty()) v.customers.push_back(cu);
      }
    }
    if (const Json* burners = s.Find("burners"); burners && burners->IsArray())
      for (const Json& b : burners->AsArray())
        v.burners.push_back({b.Find("slot")->AsString(), b.Find("food")->IsString() ? b.Find("food")->AsString() : "",
                             b.Find("state")->AsString()});
    if (const Json* trays = s.Find("trays"); trays && trays->IsArray()) {
      for (const Json& t : trays->AsArray()) {
        Tray tray;
        tray.slot = t.Find("slot")->AsString();
        tray.shown = t.Find("shown")->AsBool();
        if (const Json* bun = t.Find("bun"); bun && bun->IsString()) tray.bun = bun->AsString();
        if (tray.shown) tray.code = shop_ == "burger" ? BurgerCode(tray) : t.Find("code")->AsString();
        v.trays.push_back(tray);
      }
    }
    if (const Json* shakes = s.Find("shakes"); shakes && shakes->IsArray())
      for (const Json& sh : shakes->AsArray()) v.shakes.push_back(sh.AsBool());
    if (const Json* side = s.Find("sideProduct"); side && side->IsBool()) v.sideProduct = side->AsBool();
    return v;
  }

  static constexpr double kStep = 0.1;

 private:
  // The full path of a kitchen object of the shop on screen, by its name.
  std::string PathOf(const std::string& name) {
    auto it = paths_.find(name);
    if (it != paths_.end()) return it->second;
    Json found = Run("find " + name);
    std::string path;
    if (const Json* objects = found.Find("objects"); objects && objects->IsArray())
      for (const Json& o : objects->AsArray()) {
        const std::string& p = o.Find("path")->AsString();
        if (p.rfind(root_ + "/", 0) == 0 && (path.empty() || p.size() < path.size())) path = p;
      }
    paths_[name] = path;
    return path;
  }

  bool Shown(const std::string& path) {
    Json o = game_.Execute("get " + path);
    const Json* active = o.Find("activeInHierarchy");
    return active && active->IsBool() && active->AsBool();
  }

  // A tap that selects: a second tap on the selected item would only take its tick away.
  void Tap(const std::string& name) {
    const std::string path = PathOf(name);
    if (path.empty()) return;
    if (path == lastTapped_ && Shown(path + "/Tick")) Press(path);
    Press(path);
    lastTapped_ = path;
    {
      View v = Look();
      std::string line = "t=" + v.state.Find("time")->Dump() + " tap " + name + " |";
      for (const Customer& c : v.customers) {
        line += " " + c.window + std::to_string(static_cast<int>(c.patience * 100)) + ":";
        for (const std::string& w : c.wants) line += w + ",";
      }
      line += " |";
      for (const Burner& b : v.burners) line += " " + b.food + "/" + b.state;
      line += " |";
      for (const Tray& t : v.trays) {
        line += ' ';
        line += t.shown ? t.bun + ":" + t.code : std::string("-");
      }
      trace.push_back(line);
      if (trace.size() > kTraceLines) trace.erase(trace.begin());
    }
  }

  // What the player knows of the shop on screen starts afresh with each shift.
  void ForShop(const std::string& shop) {
    shop_ = shop;
    root_ = std::string("Canvas/Root/") + (shop == "donut" ? "DonutShop" : "BurgerShop");
    paths_.clear();
    lastTapped_.clear();
    sideCode_.clear();
  }

  static std::string Quoted(const std::string& path) {
    return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
  }

  std::string FocusNow() {
    const std::string focus = game_.Focus();
    return focus.empty() ? "nothing" : focus;
  }

  std::optional<Vec2> CentreOf(const std::string& path) {
    Json o = game_.Execute("get " + Quoted(path));
    const Json* rect = o.Find("screenRect");
    if (!rect || !rect->IsArray() || rect->AsArray().size() != 4) return std::nullopt;
    const Json::Array& r = rect->AsArray();
    return Vec2(static_cast<float>(r[0].AsNumber() + r[2].AsNumber() / 2),
                static_cast<float>(r[1].AsNumber() + r[3].AsNumber() / 2));
  }

  // Steers the focus onto `path` as a player would: the arrow (or d-pad
  // button) that points most nearly at it, a different one from a place
  // where that one led nowhere useful, and, on a keyboard, Tab when every
  // way from a place has been tried.
  bool MoveFocusTo(const std::string& path) {
    struct Way {
      const char* key;
      const char* pad;
      Vec2 dir;
    };
    static const Way kWays[] = {{"left", "dpad_left", {-1, 0}},
                                {"right", "dpad_right", {1, 0}},
                                {"up", "dpad_up", {0, -1}},
                                {"down", "dpad_down", {0, 1}}};
    std::set<std::pair<std::string, int>> tried;
    for (int step = 0; step < 120; ++step) {
      const Json state = Run("state");
      const Json* f = state.Find("focus");
      if (!f || !f->IsString()) {
        // Hidden, or nothing to stand on yet: the first key shows it.
        Run(hands_ == Hands::Keys ? "key tab" : "pad dpad_down");
        ++moves;
        continue;
      }
      const std::string at = f->AsString();
      if (at == path) return true;
      std::optional<Vec2> from = CentreOf(at), to = CentreOf(path);
      if (!from || !to) return false;
      const Vec2 d = *to - *from;
      int order[4] = {0, 1, 2, 3};
      std::sort(order, order + 4, [&](int a, int b) {
        return kWays[a].dir.x * d.x + kWays[a].dir.y * d.y > kWays[b].dir.x * d.x + kWays[b].dir.y * d.y;
      });
      int way = -1;
      for (int w : order)
        if (!tried.count({at, w})) {
          way = w;
          break;
        }
      if (way < 0) {
        if (hands_ != Hands::Keys) return false;
        Run("key tab");
        ++moves;
        continue;
      }
      tried.insert({at, way});
      Run(std::string(hands_ == Hands::Keys ? "key " : "pad ") +
          (hands_ == Hands::Keys ? kWays[way].key : kWays[way].pad));
      ++moves;
    }
    return false;
  }

  // The side machine's product carries the code its scene gives it.
  std::string SideCode() {
    if (sideCode_.empty()) {
      Json o = Run("get " + PathOf("ChocoOne"));
      if (const Json* components = o.Find("components"); components && components->IsArray())
        for (const Json& c : components->AsArray())
          if (c.Find("type")->AsString() == "MyRecipe") sideCode_ = c.Find("fields")->Find("myRecipe")->AsString();
    }
    return sideCode_;
  }

  // The burger shop writes no code for a bare bun; what lies on it tells.
  std::string BurgerCode(const Tray& tray) {
    const std::string path = PathOf(tray.slot);
    if (Shown(path + "/Pati")) return Shown(path + "/Cheese") ? "DC" : "D";
    if (Shown(path + "/HotDog")) return Shown(path + "/Ketchup") ? "DS" : "H";
    return "";
  }

  static std::map<std::string, int> Wanted(const View& v) {
    std::map<std::string, int> w;
    for (const Customer& c : v.customers)
      for (const std::string& code : c.wants) ++w[code];
    return w;
  }

  void Act(const View& v) {
    std::map<std::string, int> wanted = Wanted(v);
    if (Serve(v, wanted)) return;
    if (Cookie(v)) return;
    if (shop_ == "burger" ? Burger(v, wanted) : Donut(v, wanted)) return;
  }

  bool Serve(const View& v, const std::map<std::string, int>& wanted) {
    auto wants = [&](const std::string& code) { return wanted.count(code) && wanted.at(code) > 0; };
    for (size_t i = 0; i < v.shakes.size(); ++i)
      if (v.shakes[i] && wants("Drink")) return Tap(i == 0 ? "IceCreamShakeOne" : "IceCreamShakeTwo"), true;
    if (v.sideProduct && wants(SideCode())) return Tap("ChocoOne"), true;
    for (const Tray& t : v.trays)
      if (t.shown && !t.code.empty() && wants(t.code)) return Tap(t.slot), true;
    return false;
  }

  // A customer whose patience is nearly gone gets the window's cookie, once.
  bool Cookie(const View& v) {
    for (const Customer& c : v.customers) {
      if (c.patience > 0.2f) continue;
      const std::string cookie = root_ + "/" + c.window + "WindowRecipe/Cookie";
      if (Shown(cookie)) {
        Press(cookie);
        lastTapped_ = cookie;
        return true;
      }
    }
    return false;
  }

  bool DustbinFree() {
    Json o = game_.Execute("get " + PathOf("Dustbin"));
    return o.Dump().find("\"interactable\":true") != std::string::npos;
  }

  bool Dump(const std::string& slot) {
    if (!DustbinFree()) return false;
    Tap(slot);
    Tap("Dustbin");
    return true;
  }

  int Count(const std::vector<Burner>& burners, const std::string& state) const {
    return static_cast<int>(
        std::count_if(burners.begin(), burners.end(), [&](const Burner& b) { return b.state == state; }));
  }

  bool Donut(const View& v, std::map<std::string, int> wanted) {
    // What is on the tray covers what is wanted, best match first: a plain
    // donut can still take any glaze, a glazed one its second topping.
    std::map<std::string, int> onTray;
    for (const Tray& t : v.trays)
      if (t.shown) ++onTray[t.code];
    auto take = [&](const std::string& code, const std::string& from) {
      int n = std::min(wanted[code], onTray[from]);
      wanted[code] -= n;
      onTray[from] -= n;
      return n;
    };
    for (const char* code : {"D", "DC", "DS", "DCS", "DSM"}) take(code, code);
    // Toppings to add: sprinkles on a spare chocolate donut, marshmallows on a spare strawberry one.
    if (take("DCS", "DC") > 0) return Tap("Sprinkles"), true;
    if (take("DSM", "DS") > 0) return Tap("Marshmallows"), true;
    if (take("DC", "D") + take("DCS", "D") > 0) return Tap("ChocolateFlavour"), true;
    if (take("DS", "D") + take("DSM", "D") > 0) return Tap("StrawberryFlavour"), true;
    for (const Tray& t : v.trays)
      if (t.shown && onTray[t.code] > 0 && Dump(t.slot)) return true;
    for (const Burner& b : v.burners)
      if (b.state == "burned" && Dump(b.slot)) return true;

    const int trayPlaces = Pref("DonutsOnTray");
    const int onTrays =
        static_cast<int>(std::count_if(v.trays.begin(), v.trays.end(), [](const Tray& t) { return t.shown; }));
    for (const Burner& b : v.burners)
      if (b.state == "cooked" && onTrays < trayPlaces) return Tap(b.slot), true;
    int stillWanted = 0;
    for (const char* code : {"D", "DC", "DS", "DCS", "DSM"}) stillWanted += wanted[code];
    const int frying = Count(v.burners, "cooking") + Count(v.burners, "cooked");
    const int onBurners = frying + Count(v.burners, "burned");
    if (stillWanted > frying && onBurners < Pref("DonutsOnBurner") && onTrays + frying < trayPlaces)
      return Tap("Donut"), true;
    return false;
  }

  bool Burger(const View& v, std::map<std::string, int> wanted) {
    std::map<std::string, int> onTray;
    int bareBurgerBuns = 0, bareHotDogBuns = 0;
    for (const Tray& t : v.trays) {
      if (!t.shown) continue;
      if (t.code.empty())
        (t.bun == "hotdog" ? bareHotDogBuns : bareBurgerBuns)++;
      else
        ++onTray[t.code];
    }
    auto take = [&](const std::string& code, const std::string& from) {
      int n = std::min(wanted[code], onTray[from]);
      wanted[code] -= n;
      onTray[from] -= n;
      return n;
    };
    for (const char* code : {"D", "DC", "H", "DS"}) take(code, code);
    if (take("DC", "D") > 0) return Tap("Cheese"), true;
    if (take("DS", "H") > 0) return Tap("Ketchup"), true;
    int pattiesCooking = 0, sausagesCooking = 0;
    for (const Burner& b : v.burners) {
      if (b.state != "cooking" && b.state != "cooked") continue;
      (b.food == "sausage" ? sausagesCooking : pattiesCooking)++;
    }
    for (const Tray& t : v.trays)
      if (t.shown && !t.code.empty() && onTray[t.code] > 0 && Dump(t.slot)) return true;
    for (const Burner& b : v.burners)
      if (b.state == "burned" && Dump(b.slot)) return true;
    // A bare bun that no food is on its way for and nobody wants holds a tray place.
    for (const Tray& t : v.trays) {
      if (!t.shown || !t.code.empty()) continue;
      const bool hotDog = t.bun == "hotdog";
      const int need = hotDog ? wanted["H"] + wanted["DS"] : wanted["D"] + wanted["DC"];
      const int bare = hotDog ? bareHotDogBuns : bareBurgerBuns;
      if (bare > std::max(need, hotDog ? sausagesCooking : pattiesCooking) && Dump(t.slot)) return true;
    }
    // Cooked food goes onto a bun of its kind.
    for (const Burner& b : v.burners) {
      if (b.state != "cooked") continue;
      if ((b.food == "sausage" ? bareHotDogBuns : bareBurgerBuns) > 0) return Tap(b.slot), true;
    }
    const int needBurgers = wanted["D"] + wanted["DC"];
    const int needHotDogs = wanted["H"] + wanted["DS"];
    const int trayPlaces = Pref("B_or_HOnTray");
    const int traysUsed =
        static_cast<int>(std::count_if(v.trays.begin(), v.trays.end(), [](const Tray& t) { return t.shown; }));
    const int burnerPlaces = Pref("B_or_HOnBurner");
    const int onBurners = pattiesCooking + sausagesCooking + Count(v.burners, "burned");
    // A bun for each piece of food on its way, then the food.
    if (needBurgers > bareBurgerBuns && bareBurgerBuns < pattiesCooking + 1 && traysUsed < trayPlaces)
      return Tap("Burger"), true;
    if (needHotDogs > bareHotDogBuns && bareHotDogBuns < sausagesCooking + 1 && traysUsed < trayPlaces)
      return Tap("HotDog"), true;
    if (needBurgers > pattiesCooking && bareBurgerBuns > pattiesCooking && onBurners < burnerPlaces)
      return Tap("Donut"), true;
    if (needHotDogs > sausagesCooking && bareHotDogBuns > sausagesCooking && onBurners < burnerPlaces)
      return Tap("HotDogMeat"), true;
    return false;
  }

  RealGame game_;
  Hands hands_ = Hands::Pointer;
  std::string shop_;
  std::string root_;
  std::map<std::string, std::string> paths_;
  std::string lastTapped_;
  std::string sideCode_;
};

}  // namespace snack::test
