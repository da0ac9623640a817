#include "app/RunReplayer.h"

#include "app/StateDigest.h"

namespace snack {

RunReplayer::RunReplayer(Engine& engine, const std::filesystem::path& file, const Recording& recording)
    : engine_(engine), file_(file), recording_(recording) {
  engine_.SetInputTap(this);
}

RunReplayer::~RunReplayer() {
  if (engine_.inputTap() == this) engine_.SetInputTap(nullptr);
}

bool RunReplayer::Open(std::string* error) {
  Recording header;
  return reader_.Open(file_, recording_.version, &header, error);
}

std::string RunReplayer::ReadProblem() {
  if (!readAll_) return {};
  std::string problem;
  return reader_.Finish(&problem) ? std::string() : problem;
}

const Recording::Frame* RunReplayer::RecordsOf(uint64_t frame) {
  while (!readAll_ && (!nextFrame_ || *nextFrame_ < frame)) {
    uint64_t at = 0;
    if (!reader_.Next(&at, &next_)) {
      readAll_ = true;
      nextFrame_.reset();
      break;
    }
    nextFrame_ = at;
  }
  return nextFrame_ && *nextFrame_ == frame ? &next_ : nullptr;
}

void RunReplayer::BeforeFrame(uint64_t frame, Ticks& realDelta, Input& input) {
  const Recording::Frame* records = RecordsOf(frame);
  if (records && records->delta) delta_ = *records->delta;
  realDelta = delta_;
  if (!records) {
    input.ReplaceQueued({});
    return;
  }
  delivering_ = true;
  for (bool paused : records->pauses) engine_.ApplicationPause(paused);
  delivering_ = false;
  input.ReplaceQueued(records->events);
}

void RunReplayer::AfterFrame(uint64_t frame) {
  std::optional<uint64_t> recorded;
  if (const Recording::Frame* records = RecordsOf(frame)) recorded = records->digest;
  if (frame == recording_.frames) recorded = recording_.finalDigest;
  if (!recorded || firstDifference_) return;
  if (StateDigest(engine_) == *recorded)
    lastAgreement_ = frame;
  else
    firstDifference_ = frame;
}

}  // namespace snack
