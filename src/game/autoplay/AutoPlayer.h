#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Json.h"
#include "game/autoplay/KitchenPlan.h"

namespace snack {

class ShiftController;
class Text;

// The game playing itself (--autoplay), from wherever it is: it answers the
// terms "no", closes adverts once they can be closed, goes from the main menu
// to the level selection, picks the first level without stars (the donut
// shop's, then the burger shop's), plays the shift, takes the extra customer
// when it is offered, replays a failed level, and at the start of each shift
// spends the coins in the market, kitchen places first.
//
// It plays the way a finger does: a pointer press and release at the middle
// of the control on screen, queued like the backend's input before a frame,
// so it can only do what a player can. It reads the game the way a player sees
// it: the customers' bubbles, the burners, trays and machines (the facts of
// the driver's `state`), the panels and the controls on screen.
//
// The player's first press or key stops it for good, with a note on screen.
class AutoPlayer {
 public:
  struct LevelResult {
    bool burger = false;
    int level = 0;
    int stars = 0;           // on the pass
    int retries = 0;         // failed plays before it
    int extraCustomers = 0;  // offers taken
  };

  explicit AutoPlayer(Engine& engine);
  ~AutoPlayer();
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  // Before each frame, once the backend has queued the player's input for
  // it: stops on a press or key of the player's, else queues its own taps.
  void BeforeFrame();

  bool Playing() const { return !stopped_; }
  // Every level of both shops is passed; it has stopped.
  bool CampaignDone() const { return done_; }
  // Nothing has moved on for a long time (no shift started or ended): it
  // has stopped, and GaveUpReason says where it was.
  bool GaveUp() const { return !gaveUpReason_.empty(); }
  const std::string& GaveUpReason() const { return gaveUpReason_; }
  // The levels passed, in the order they were passed.
  const std::vector<LevelResult>& Results() const { return results_; }
  // Taps queued so far.
  uint64_t Taps() const { return taps_; }

  // How long it waits for the game to move on before it gives up.
  static constexpr uint64_t kStuckFrames = 60 * 60 * 30;
  // The note stays this long after the player takes over.
  static constexpr double kStopNoteSeconds = 4;

 private:
  void Decide();
  bool Frontend();
  bool SelectLevel();
  bool Shift(ShiftController& shift);
  bool ShopInMarket(ShiftController& shift);
  bool UpgradeDialog(ShiftController& shift);
  // The coins last seen in the shop's market, with what was earned since,
  // may pay for the next upgrade it wants.
  bool MarketWorthAVisit(bool burger) const;
  bool WorkKitchen(ShiftController& shift, const Json& state);
  KitchenView SeeKitchen(ShiftController& shift, const Json& state);

  // Taps the first control on screen whose click calls `method` (of any
  // component); false when none can be pressed now.
  bool TapCalling(const char* method);
  // Taps the object: a press at the middle of where it shows on screen,
  // and the release on the next frame.
  bool Tap(SceneObject* object);
  SceneObject* KitchenObject(ShiftController& shift, const std::string& name);
  void Wait(int frames) { wait_ = frames; }
  void Stop(const std::string& note, bool forGood);
  void Note(const std::string& text);
  void Progress() { lastProgress_ = engine_.time.FrameCount(); }

  Engine& engine_;
  bool stopped_ = false;
  bool done_ = false;
  std::string gaveUpReason_;
  int wait_ = 0;
  bool releasePending_ = false;
  Vec2 releaseAt_;
  std::deque<std::string> queued_;  // kitchen objects still to tap
  uint64_t taps_ = 0;
  uint64_t lastProgress_ = 0;

  // The shift on screen and what was done in it.
  Ref<Component> shift_;
  bool marketVisited_ = false;
  bool marketLeft_ = false;
  std::string wantedUpgrade_;  // the dialog title of the upgrade being bought
  uint64_t passSeenAt_ = 0;
  bool endCounted_ = false;
  bool advertCleared_ = false;
  bool kitchenTap_ = false;                   // the tap being made is the kitchen's
  std::map<bool, int> coins_;                 // burger? -> coins seen in its market, plus those earned since
  std::map<bool, int> nextPrice_;             // burger? -> the price of the next upgrade wanted; -1: none left
  std::map<std::string, std::string> paths_;  // kitchen object name -> path below the shift

  // (burger, level) -> failed plays and offers so far; passed levels.
  std::map<std::pair<bool, int>, LevelResult> tally_;
  std::vector<LevelResult> results_;

  Ref<SceneObject> note_;
  Ref<Text> noteText_;
  double noteUntil_ = -1;  // real seconds; < 0 keeps it up
};

}  // namespace snack
