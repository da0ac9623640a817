#include "app/RunRecorder.h"

#include "app/StateDigest.h"

namespace snack {

RunRecorder::~RunRecorder() {
  if (engine_.inputTap() == this) engine_.SetInputTap(nullptr);
}

bool RunRecorder::Start(const std::filesystem::path& file, const Recording& header, std::string* error) {
  file_ = file;
  digestEvery_ = header.digestEvery;
  if (!writer_.Open(file, header, error)) return false;
  engine_.SetInputTap(this);
  return true;
}

void RunRecorder::BeforeFrame(uint64_t frame, Ticks& realDelta, Input& input) {
  // Frame times of 16, 16 and 17 ticks from frame 1 give delta records at frames 1 and 3 only.
  if (!lastDelta_ || *lastDelta_ != realDelta) {
    writer_.Delta(frame, realDelta);
    lastDelta_ = realDelta;
  }
  for (const InputEvent& e : input.Queued()) writer_.Event(frame, e);
}

void RunRecorder::AfterFrame(uint64_t frame) {
  frames_ = frame;
  if (frame % static_cast<uint64_t>(digestEvery_) == 0) writer_.Digest(frame, StateDigest(engine_));
}

bool RunRecorder::Pause(uint64_t frame, bool paused) {
  writer_.Pause(frame, paused);
  return true;
}

bool RunRecorder::Finish() {
  if (finished_) return true;
  finished_ = true;
  if (engine_.inputTap() == this) engine_.SetInputTap(nullptr);
  std::string problem;
  if (writer_.Finish(frames_, StateDigest(engine_), &problem)) {
    engine_.log.Info("recording: " + std::to_string(frames_) + " frames written to " + file_.string());
    return true;
  }
  engine_.log.Error("recording: cannot finish " + file_.string() + ": " + problem);
  return false;
}

}  // namespace snack
