#include "game/autoplay/KitchenPlan.h"

#include <algorithm>
#include <map>

namespace snack {

namespace {

using Taps = std::vector<std::string>;
using Counts = std::map<std::string, int>;

// A customer this close to leaving gets the window's cookie.
constexpr float kCookiePatience = 0.2f;

// Orders add up across customers: two bubbles that each ask for "D" give a count of 2.
Counts Wanted(const KitchenView& v) {
  Counts w;
  for (const auto& c : v.customers)
    for (const std::string& code : c.wants) ++w[code];
  return w;
}

int Count(const std::vector<KitchenView::Burner>& burners, const std::string& state) {
  return static_cast<int>(
      std::count_if(burners.begin(), burners.end(), [&](const auto& b) { return b.state == state; }));
}

// Bare buns count too, since they hold a tray place just as food does.
int TraysUsed(const KitchenView& v) {
  return static_cast<int>(std::count_if(v.trays.begin(), v.trays.end(), [](const auto& t) { return t.shown; }));
}

// Matches what lies on the trays (`onTray`) against what is wanted, taking
// the matched ones out of both.
struct Matcher {
  // References, so every Take shrinks the caller's maps and later calls see only what is left.
  Counts& wanted;
  Counts& onTray;
  // `from` may be a less finished food than `code`. With 2 "DC" wanted and 1 "D" lying, Take("DC",
  // "D") returns 1 and leaves 1 wanted and no "D".
  int Take(const std::string& code, const std::string& from) {
    int n = std::min(wanted[code], onTray[from]);
    wanted[code] -= n;
    onTray[from] -= n;
    return n;
  }
};

Taps Serve(const KitchenView& v, const Counts& wanted) {
  // The map is const here, so operator[] is not available and a missing code has to be tested
  // before at().
  auto wants = [&](const std::string& code) { return wanted.count(code) && wanted.at(code) > 0; };
  for (size_t i = 0; i < v.shakes.size(); ++i)
    if (v.shakes[i] && wants("Drink")) return {i == 0 ? "IceCreamShakeOne" : "IceCreamShakeTwo"};
  if (v.sideProduct && !v.sideCode.empty() && wants(v.sideCode)) return {"ChocoOne"};
  for (const auto& t : v.trays)
    if (t.shown && !t.code.empty() && wants(t.code)) return {t.slot};
  return {};
}

Taps Cookie(const KitchenView& v) {
  for (const auto& c : v.customers)
    if (c.patience <= kCookiePatience && c.cookieShown) return {c.window + "WindowRecipe/Cookie"};
  return {};
}

// The first tap picks the food, the second throws it away. While the lid moves the list is empty,
// and the callers go on to other work instead of waiting.
Taps Dump(const KitchenView& v, const std::string& slot) {
  if (!v.dustbinFree) return {};
  return {slot, "Dustbin"};
}

// What lies somewhere that nobody wants (`spare` > 0 for its code), then
// what burned.
Taps ClearUnwanted(const KitchenView& v, Counts& spare) {
  // `spare` is what matching left over: a "DC" lying while only "DS" is wanted stays at 1, so its
  // tray is emptied.
  for (const auto& t : v.trays)
    if (t.shown && !t.code.empty() && spare[t.code] > 0)
      if (Taps taps = Dump(v, t.slot); !taps.empty()) return taps;
  for (const auto& b : v.burners)
    if (b.state == "burned")
      if (Taps taps = Dump(v, b.slot); !taps.empty()) return taps;
  return {};
}

Taps Donut(const KitchenView& v, Counts wanted) {
  // What lies on the trays covers what is wanted, best match first: a plain
  // donut can still take any glaze, a glazed one its second topping.
  Counts onTray;
  for (const auto& t : v.trays)
    if (t.shown) ++onTray[t.code];
  Matcher m{wanted, onTray};
  // Exact matches go first, so that a finished donut is not also counted as the base for another
  // order.
  for (const char* code : {"D", "DC", "DS", "DCS", "DSM"}) m.Take(code, code);
  // Donuts that lack only their last topping come before plain ones.
  if (m.Take("DCS", "DC") > 0) return {"Sprinkles"};
  if (m.Take("DSM", "DS") > 0) return {"Marshmallows"};
  // Chocolate is the first step to "DCS" as well as to "DC". A plain donut for a "DCS" order gets
  // chocolate now, and once its tray reads "DC" the sprinkles test above matches.
  if (m.Take("DC", "D") + m.Take("DCS", "D") > 0) return {"ChocolateFlavour"};
  if (m.Take("DS", "D") + m.Take("DSM", "D") > 0) return {"StrawberryFlavour"};
  if (Taps taps = ClearUnwanted(v, onTray); !taps.empty()) return taps;

  const int onTrays = TraysUsed(v);
  for (const auto& b : v.burners)
    if (b.state == "cooked" && onTrays < v.trayPlaces) return {b.slot};
  int stillWanted = 0;
  for (const char* code : {"D", "DC", "DS", "DCS", "DSM"}) stillWanted += wanted[code];
  // Cooked donuts still on a burner count as supply, otherwise a replacement would be started for
  // each one waiting to be moved.
  const int frying = Count(v.burners, "cooking") + Count(v.burners, "cooked");
  const int onBurners = frying + Count(v.burners, "burned");
  // Each donut on a burner reserves a tray place: with 2 places, an empty tray and 1 frying,
  // another may start, but with 2 frying it may not. Burned ones block a burner without counting
  // as supply.
  if (stillWanted > frying && onBurners < v.burnerPlaces && onTrays + frying < v.trayPlaces) return {"Donut"};
  return {};
}

Taps Burger(const KitchenView& v, Counts wanted) {
  Counts onTray;
  int bareBurgerBuns = 0, bareHotDogBuns = 0;
  for (const auto& t : v.trays) {
    if (!t.shown) continue;
    if (t.code.empty())
      (t.bun == "hotdog" ? bareHotDogBuns : bareBurgerBuns)++;
    else
      ++onTray[t.code];
  }
  Matcher m{wanted, onTray};
  for (const char* code : {"D", "DC", "H", "DS"}) m.Take(code, code);
  if (m.Take("DC", "D") > 0) return {"Cheese"};
  if (m.Take("DS", "H") > 0) return {"Ketchup"};
  int pattiesCooking = 0, sausagesCooking = 0;
  for (const auto& b : v.burners) {
    if (b.state != "cooking" && b.state != "cooked") continue;
    (b.food == "sausage" ? sausagesCooking : pattiesCooking)++;
  }
  if (Taps taps = ClearUnwanted(v, onTray); !taps.empty()) return taps;
  // A bare bun that no food is on its way for and nobody wants holds a tray place.
  for (const auto& t : v.trays) {
    if (!t.shown || !t.code.empty()) continue;
    const bool hotDog = t.bun == "hotdog";
    const int need = hotDog ? wanted["H"] + wanted["DS"] : wanted["D"] + wanted["DC"];
    const int bare = hotDog ? bareHotDogBuns : bareBurgerBuns;
    if (bare > std::max(need, hotDog ? sausagesCooking : pattiesCooking))
      if (Taps taps = Dump(v, t.slot); !taps.empty()) return taps;
  }
  // Cooked food goes onto a bun of its kind.
  for (const auto& b : v.burners) {
    if (b.state != "cooked") continue;
    if ((b.food == "sausage" ? bareHotDogBuns : bareBurgerBuns) > 0) return {b.slot};
  }
  const int needBurgers = wanted["D"] + wanted["DC"];
  const int needHotDogs = wanted["H"] + wanted["DS"];
  const int traysUsed = TraysUsed(v);
  const int onBurners = pattiesCooking + sausagesCooking + Count(v.burners, "burned");
  // A bun for each piece of food on its way, then the food.
  if (needBurgers > bareBurgerBuns && bareBurgerBuns < pattiesCooking + 1 && traysUsed < v.trayPlaces)
    return {"Burger"};
  if (needHotDogs > bareHotDogBuns && bareHotDogBuns < sausagesCooking + 1 && traysUsed < v.trayPlaces)
    return {"HotDog"};
  if (needBurgers > pattiesCooking && bareBurgerBuns > pattiesCooking && onBurners < v.burnerPlaces) return {"Donut"};
  if (needHotDogs > sausagesCooking && bareHotDogBuns > sausagesCooking && onBurners < v.burnerPlaces)
    return {"HotDogMeat"};
  return {};
}

}  // namespace

std::vector<std::string> NextKitchenTaps(const KitchenView& view) {
  const Counts wanted = Wanted(view);
  if (Taps taps = Serve(view, wanted); !taps.empty()) return taps;
  if (Taps taps = Cookie(view); !taps.empty()) return taps;
  return view.burgerShop ? Burger(view, wanted) : Donut(view, wanted);
}

}  // namespace snack
