#include "app/StateDigest.h"

#include <cstdio>

#include "app/ObjectPaths.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/ui/Focus.h"
#include "game/GameDriver.h"

namespace snack {

namespace {

// FNV-1a's steps from the starting value the first recordings used
// (1469598103934665603, not FNV-1a's 14695981039346656037): the digests of
// every recording made so far are sums of this kind, so it stays.
uint64_t Sum(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

Json DigestedState(Engine& engine) {
  Json state = Json::MakeObject();
  state.Set("scene", engine.ActiveSceneName());
  state.Set("frame", static_cast<int64_t>(engine.time.FrameCount()));
  state.Set("gameTicks", static_cast<int64_t>(engine.time.GameNow()));
  state.Set("realTicks", static_cast<int64_t>(engine.time.RealNow()));
  state.Set("timeScale", static_cast<double>(engine.time.TimeScale()));
  // A copy's next number tells where the source stands without moving it.
  Random probe = engine.random;
  state.Set("random", std::to_string(probe.Next()));
  // Where the keyboard focus stands decides what the next Enter presses.
  SceneObject* focused = ui::FocusedObject(engine);
  state.Set("focus", focused ? Json(paths::PathOf(*focused)) : Json());
  ReportGameState(engine, state);
  Json store = Json::MakeObject();
  for (const auto& [key, value] : engine.prefs.All()) store.Set(key, static_cast<int>(value));
  state.Set("store", std::move(store));
  return state;
}

uint64_t StateDigest(Engine& engine) { return Sum(DigestedState(engine).Dump()); }

std::string DigestText(uint64_t digest) {
  // Sixteen digits and the closing zero: 255 becomes 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
  return text;
}

}  // namespace snack
