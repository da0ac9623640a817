#pragma once

#include <string>
#include <vector>

namespace snack {

// The kitchen as a player sees it during a shift: what each waiting
// customer's bubble still asks for and how much patience is left, what lies
// on each burner and tray place, which shakes are poured and whether the side
// machine's product is out, and how many places the kitchen works with.
struct KitchenView {
  struct Customer {
    std::string window;              // "Right", "Middle", "Left"
    std::vector<std::string> wants;  // food codes not yet delivered
    float patience = 1;              // the patience bar's fill, 0 to 1
    bool cookieShown = false;        // the window's cookie can still be given
  };
  struct Burner {
    std::string slot;   // "DonutOne" ...
    std::string food;   // "donut", "patty", "sausage" or empty
    std::string state;  // "empty", "cooking", "cooked", "burned"
  };
  struct Tray {
    std::string slot;    // "DonutTrayOne" ...
    bool shown = false;  // something lies on it
    std::string bun;     // burger shop: "burger", "hotdog" or empty
    std::string code;    // what a customer would be given; empty for a bare bun
  };

  bool burgerShop = false;
  std::vector<Customer> customers;  // only those still waiting for something
  std::vector<Burner> burners;
  std::vector<Tray> trays;
  std::vector<bool> shakes;  // each shake place: a shake stands ready
  bool sideProduct = false;  // the side machine's product is out
  std::string sideCode;      // its food code
  int burnerPlaces = 2;
  int trayPlaces = 2;
  bool dustbinFree = true;  // the dustbin's lid is not moving
};

// What a steady player does next in the kitchen, as the kitchen objects to
// tap in order (names below the shop's screen, "RightWindowRecipe/Cookie"
// for a window's cookie); empty when nothing is worth doing now. In this
// order of importance: serve what is ready, give a cookie to a customer about
// to leave, top what lies on a tray, clear what nobody wants and what burned,
// move cooked food onto the trays, start new food for what is still wanted.
std::vector<std::string> NextKitchenTaps(const KitchenView& view);

}  // namespace snack
