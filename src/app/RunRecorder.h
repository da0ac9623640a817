#pragma once

#include <filesystem>
#include <string>

#include "app/Recording.h"
#include "engine/Engine.h"

namespace snack {

// --record FILE: watches what enters the engine and writes it down as it
// goes, with a digest of the game's state every few frames and at the end.
class RunRecorder : public InputTap {
 public:
  explicit RunRecorder(Engine& engine) : engine_(engine) {}
  ~RunRecorder() override;

  // Writes the header (`header` holds how the run starts) and starts
  // watching; false with the reason.
  bool Start(const std::filesystem::path& file, const Recording& header, std::string* error);
  // The end line with the final digest, once; false when the file could not
  // be written (said in the log).
  bool Finish();
  const std::filesystem::path& File() const { return file_; }

  void BeforeFrame(uint64_t frame, Ticks& realDelta, Input& input) override;
  void AfterFrame(uint64_t frame) override;
  bool Pause(uint64_t frame, bool paused) override;

 private:
  Engine& engine_;
  std::filesystem::path file_;
  RecordingWriter writer_;
  int digestEvery_ = 30;
  std::optional<Ticks> lastDelta_;
  uint64_t frames_ = 0;
  bool finished_ = false;
};

}  // namespace snack
