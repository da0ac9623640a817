#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/Recording.h"
#include "engine/Engine.h"

namespace snack {

// --replay FILE: puts the recorded frame times, input events and pauses in
// place of the live ones (the player's input and the window's focus are
// ignored), and compares the game's state with the recorded digests. The
// recording's frames are read from the file as the replay reaches them.
class RunReplayer : public InputTap {
 public:
  // `recording` is the header Recording::Read took from `file`, which is
  // read again here, frame by frame.
  RunReplayer(Engine& engine, const std::filesystem::path& file, const Recording& recording);
  ~RunReplayer() override;

  // False with the reason when the file can no longer be read.
  bool Open(std::string* error);
  // The recording's frames have all run.
  bool Done() const { return engine_.time.FrameCount() >= recording_.frames; }
  // The first frame whose digest differed from the recorded one, if any.
  std::optional<uint64_t> FirstDifference() const { return firstDifference_; }
  // The last frame whose digest was compared and agreed.
  uint64_t LastAgreement() const { return lastAgreement_; }
  // What went wrong reading the file after it was first checked (it
  // changed under the replay), or empty.
  std::string ReadProblem();

  void BeforeFrame(uint64_t frame, Ticks& realDelta, Input& input) override;
  void AfterFrame(uint64_t frame) override;
  bool Pause(uint64_t, bool) override { return delivering_; }

 private:
  // Reads on to the records of `frame`, when it has any.
  const Recording::Frame* RecordsOf(uint64_t frame);

  Engine& engine_;
  std::filesystem::path file_;
  const Recording& recording_;
  RecordingReader reader_;
  std::optional<uint64_t> nextFrame_;  // the next frame with records, read ahead
  Recording::Frame next_;
  bool readAll_ = false;
  Ticks delta_ = 0;  // the frames' real time, from the last "d" record on
  std::optional<uint64_t> firstDifference_;
  uint64_t lastAgreement_ = 0;
  bool delivering_ = false;
};

}  // namespace snack
