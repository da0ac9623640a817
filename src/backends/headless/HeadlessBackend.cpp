/*
 * Gives the engine a silent audio device, reports no closing event, and leaves each frame undrawn.
 */
#include "backends/headless/HeadlessBackend.h"

#include "engine/Engine.h"

namespace snack {

bool HeadlessBackend::Open(Engine& engine, std::string* /*error*/) {
  engine.SetAudio(&audio_);
  return true;
}

bool HeadlessBackend::PollEvents(Engine& /*engine*/) { return true; }

void HeadlessBackend::Present(const Engine& /*engine*/) {}

}  // namespace snack
