#pragma once

#include <optional>

#include "app/Recording.h"
#include "engine/Engine.h"

namespace snack {

// --replay FILE: puts the recorded frame times, input events and pauses in
// place of the live ones (the player's input and the window's focus are
// ignored), and compares the game's state with the recorded digests.
class RunReplayer : public InputTap {
 public:
  RunReplayer(Engine& engine, const Recording& recording);
  ~RunReplayer() override;

  // The recording's frames have all run.
  bool Done() const { return engine_.time.FrameCount() >= recording_.frames; }
  // The first frame whose digest differed from the recorded one, if any.
  std::optional<uint64_t> FirstDifference() const { return firstDifference_; }
  // The last frame whose digest was compared and agreed.
  uint64_t LastAgreement() const { return lastAgreement_; }

  void BeforeFrame(uint64_t frame, Ticks& realDelta, Input& input) override;
  void AfterFrame(uint64_t frame) override;
  bool Pause(uint64_t, bool) override { return delivering_; }

 private:
  Engine& engine_;
  const Recording& recording_;
  std::optional<uint64_t> firstDifference_;
  uint64_t lastAgreement_ = 0;
  bool delivering_ = false;
};

}  // namespace snack
