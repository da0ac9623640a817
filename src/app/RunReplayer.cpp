/*
 * Feeds a recording back through the engine's input tap, held from construction to destruction.
 * Before each frame it overwrites the frame time, delivers the recorded pauses and swaps the
 * queued input. After the frame it compares digests, until one differs.
 */
#include "app/RunReplayer.h"

#include "app/StateDigest.h"

namespace snack {

RunReplayer::RunReplayer(Engine& engine, const Recording& recording) : engine_(engine), recording_(recording) {
  engine_.SetInputTap(this);
}

RunReplayer::~RunReplayer() {
  if (engine_.inputTap() == this) engine_.SetInputTap(nullptr);
}

void RunReplayer::BeforeFrame(uint64_t frame, Ticks& realDelta, Input& input) {
  realDelta = recording_.DeltaOf(frame);
  auto it = recording_.marked.find(frame);
  if (it == recording_.marked.end()) {
    input.ReplaceQueued({});
    return;
  }
  // Pause returns this flag, which tells the recorded pauses from live ones.
  delivering_ = true;
  for (bool paused : it->second.pauses) engine_.ApplicationPause(paused);
  delivering_ = false;
  input.ReplaceQueued(it->second.events);
}

void RunReplayer::AfterFrame(uint64_t frame) {
  std::optional<uint64_t> recorded;
  if (auto it = recording_.marked.find(frame); it != recording_.marked.end()) recorded = it->second.digest;
  if (frame == recording_.frames) recorded = recording_.finalDigest;
  if (!recorded || firstDifference_) return;
  if (StateDigest(engine_) == *recorded) lastAgreement_ = frame;
  else firstDifference_ = frame;
}

}  // namespace snack
