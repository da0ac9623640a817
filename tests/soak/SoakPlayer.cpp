// Plays many shifts of the real game (headless, no adverts, a data folder of
// its own in a temporary folder) with random taps, clicks and waits, and
// after every move checks what the driver's state shows: the kitchen's
// counters within its places, every patience and cooking bar between empty
// and full, coins never below zero. In one shift of two the stored values
// (prices, the menu pool, places, counters, levels) are set at the edges of
// the integer range first, as a hand-edited store may hold them. Built with the sanitizers by scripts/soak,
// so a memory error or undefined behaviour on the way stops it too.
//
//   snack_soak SHIFTS [SEED]
//
// Exit status 0 when everything stayed in range, 1 with the seed, the shift
// and the last moves when something did not.

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/Engine.h"
#include "engine/Json.h"

namespace snack {
namespace {

constexpr int kMovesPerShift = 200;
constexpr size_t kMovesShown = 20;

class Soak {
 public:
  Soak(uint64_t seed, std::filesystem::path data) : seed_(seed), random_(seed), data_(std::move(data)) {}

  bool Play(int shifts) {
    for (shift_ = 1; shift_ <= shifts; ++shift_) {
      if (!game_ && !StartGame()) return false;
      if (!PlayShift()) return false;
      if (Ended()) game_.reset();
    }
    std::printf("soak: %d shifts (%d played to their end panel), %d moves, seed %llu: everything stayed in range\n",
                shifts, ended_, moves_, static_cast<unsigned long long>(seed_));
    return true;
  }

 private:
  bool StartGame() {
    CommandLine cl;
    cl.headless = true;
    cl.drive = true;
    cl.quiet = true;
    cl.noAds = true;
    cl.seed = random_();
    cl.scene = "Game";
    cl.assetsDir = SNACK_SOURCE_ASSETS;
    cl.dataDir = data_;
    game_ = std::make_unique<App>(cl, PathSources{});
    std::string error;
    if (!game_->Start(&error)) return Fail("the game did not start: " + error);
    return true;
  }

  bool Ended() {
    Engine& e = game_->engine();
    return game_->driver().QuitRequested() || e.QuitRequested() || !e.FatalError().empty();
  }

  Json Run(const std::string& line) {
    history_.push_back(line);
    if (history_.size() > kMovesShown) history_.pop_front();
    return game_->driver().Execute(line);
  }

  int Pick(int count) { return static_cast<int>(random_() % static_cast<uint64_t>(count)); }

  bool PlayShift() {
    const bool burger = Pick(2) == 1;
    // Every level open, tutorials seen or not, and sometimes a coin total
    // at the edge of the range, so the saturating sums get their turn.
    const int32_t coins[] = {0, 150, 5000, 2147483000, 2147483647};
    for (const char* key : {"UNLOCKED_LEVELS", "UNLOCKED_LEVELS_BURGER"}) Run(std::string("prefs set ") + key + " 10");
    Run(std::string("prefs set IsTutorial") + (burger ? "Burger " : "Donut ") + std::to_string(Pick(2)));
    Run("prefs set TotalCoins " + std::to_string(coins[Pick(5)]));
    if (Pick(2) == 0) PutValuesAtTheEdges();
    const std::string start = std::string("start ") + (burger ? "burger " : "donut ") + std::to_string(1 + Pick(10));
    if (!Answered(Run(start), start)) return false;
    seenEnd_ = false;
    for (int move = 0; move < kMovesPerShift && !Ended(); ++move) {
      ++moves_;
      std::string line = NextMove();
      if (!Answered(Run(line), line) || !InRange()) return false;
    }
    if (seenEnd_) ++ended_;
    return true;
  }

  // Every other stored key at an edge of the range, or just inside.
  void PutValuesAtTheEdges() {
    const int64_t edges[] = {std::numeric_limits<int32_t>::min(),     std::numeric_limits<int32_t>::min() + 1, -1, 0, 5,
                             std::numeric_limits<int32_t>::max() - 1, std::numeric_limits<int32_t>::max()};
    Json prefs = game_->driver().Execute("prefs");
    const Json* all = prefs.Find("prefs");
    if (!all || !all->IsObject()) return;
    for (const auto& [key, value] : all->AsObject())
      if (key != "TotalCoins" && Pick(2) == 0)
        Run("prefs set \"" + key + "\" " + std::to_string(edges[Pick(static_cast<int>(std::size(edges)))]));
  }

  std::string NextMove() {
    // Mostly taps anywhere, as a player mashing the kitchen does; sometimes
    // one of the controls on screen, which leads to the panels and screens.
    int kind = Pick(20);
    if (kind < 3) {
      Json controls = game_->driver().Execute("controls");
      const Json* list = controls.Find("controls");
      if (list && list->IsArray() && !list->AsArray().empty()) {
        const Json& control = list->AsArray()[static_cast<size_t>(Pick(static_cast<int>(list->AsArray().size())))];
        return "tap \"" + control.Find("path")->AsString() + "\"";
      }
    }
    if (kind < 14) return "click " + std::to_string(Pick(1281)) + " " + std::to_string(Pick(721));
    return "advance " + std::to_string(0.1 * (1 + Pick(50)));
  }

  // Every answer is an object with "ok"; a refused move is fine (a control
  // can go away between the listing and the tap), a stopped game is not.
  bool Answered(const Json& answer, const std::string& line) {
    const Json* ok = answer.Find("ok");
    if (!ok || !ok->IsBool()) return Fail("\"" + line + "\" got an answer without \"ok\": " + answer.Dump());
    if (answer.Find("fatal")) return Fail("the game stopped: " + answer.Dump());
    return true;
  }

  static bool Between(const Json* value, double low, double high) {
    return !value || value->IsNull() || (value->IsNumber() && value->AsNumber() >= low && value->AsNumber() <= high);
  }

  bool InRange() {
    Json state = game_->driver().Execute("state");
    if (const Json* counters = state.Find("counters")) {
      const double burners = static_cast<double>(state.Find("burners")->AsArray().size());
      const double trays = static_cast<double>(state.Find("trays")->AsArray().size());
      if (!Between(counters->Find("onBurner"), 0, burners) || !Between(counters->Find("onTray"), 0, trays) ||
          !Between(counters->Find("bunsOnTray"), 0, trays))
        return Fail("kitchen counters out of range: " + counters->Dump() + " with " + std::to_string(burners) +
                    " burners and " + std::to_string(trays) + " trays");
      for (const Json& burner : state.Find("burners")->AsArray())
        if (!Between(burner.Find("bar"), 0, 1)) return Fail("a cooking bar out of range: " + burner.Dump());
    }
    if (const Json* customers = state.Find("customers")) {
      for (const Json& customer : customers->AsArray())
        if (!Between(customer.Find("patience"), 0, 1)) return Fail("patience out of range: " + customer.Dump());
    }
    if (const Json* panels = state.Find("panels"); panels && panels->IsArray() && !seenEnd_) {
      for (const Json& panel : panels->AsArray())
        if (panel.IsString() && (panel.AsString() == "levelPass" || panel.AsString() == "levelFail")) seenEnd_ = true;
    }
    if (state.Find("shop") && !state.Find("shop")->IsNull()) {
      if (!Between(state.Find("earned"), 0, 2147483647) || !Between(state.Find("tips"), 0, 2147483647) ||
          !Between(state.Find("progress"), 0, 1) ||
          !Between(state.Find("customersServed"), 0, state.Find("totalCustomers")->AsNumber()))
        return Fail("shift figures out of range: " + state.Dump());
    }
    if (game_->engine().prefs.GetInt("TotalCoins") < 0)
      return Fail("the coin total went below zero: " + std::to_string(game_->engine().prefs.GetInt("TotalCoins")));
    return true;
  }

  bool Fail(const std::string& what) {
    std::fprintf(stderr, "soak: seed %llu, shift %d: %s\nthe last moves:\n", static_cast<unsigned long long>(seed_),
                 shift_, what.c_str());
    for (const std::string& line : history_) std::fprintf(stderr, "  %s\n", line.c_str());
    return false;
  }

  uint64_t seed_;
  std::mt19937_64 random_;
  std::filesystem::path data_;
  std::unique_ptr<App> game_;
  std::deque<std::string> history_;
  int shift_ = 0;
  int moves_ = 0;
  int ended_ = 0;
  bool seenEnd_ = false;
};

}  // namespace
}  // namespace snack

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || std::atoi(argv[1]) <= 0) {
    std::fprintf(stderr, "usage: snack_soak SHIFTS [SEED]\n");
    return 2;
  }
  const int shifts = std::atoi(argv[1]);
  const uint64_t seed = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 1;
  std::string pattern = (std::filesystem::temp_directory_path() / "snack-soak-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::perror("soak: mkdtemp");
    return 1;
  }
  bool ok = snack::Soak(seed, pattern).Play(shifts);
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
  return ok ? 0 : 1;
}
