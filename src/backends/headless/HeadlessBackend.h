#pragma once

#include "backends/headless/SilentAudio.h"
#include "engine/Backend.h"

namespace snack {

// No window, no speakers, no clock: every frame is exactly 1/60 s of real
// time and runs as fast as the machine allows, so a run repeats exactly with
// the same seed and the same commands. Input only comes from the driver.
class HeadlessBackend : public Backend {
 public:
  static constexpr Ticks kFrameTicks = kTicksPerSecond / 60;

  bool Open(Engine& engine, std::string* error) override;
  bool PollEvents(Engine& engine) override;
  Ticks NextFrameDelta() override { return kFrameTicks; }
  void Present(const Engine& engine) override;

  SilentAudio& audio() { return audio_; }

 private:
  SilentAudio audio_;
};

}  // namespace snack
