// The scene reader on any bytes, with every component type of the game and
// the game's own pictures, sounds and prefabs to refer to: a file it cannot
// use is refused with a SceneError, never a crash. The scene is built into a
// throwaway tree that never wakes, so no game code runs on it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "fuzz/FuzzFolder.h"
#include "game/GameTypes.h"

namespace {

std::unique_ptr<snack::Engine> engine;
std::filesystem::path sceneFile;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  namespace fs = std::filesystem;
  // An assets folder whose scene is the input; the game's art, sounds and
  // prefabs are copied in (a link out of an assets folder stops the start).
  const fs::path assets = snack::fuzz::Folder() / "assets";
  const fs::path game = SNACK_SOURCE_ASSETS;
  fs::create_directories(assets / "scenes");
  for (const char* part : {"art", "audio", "scenes/prefabs"})
    fs::copy(game / part, assets / part, fs::copy_options::recursive);
  sceneFile = assets / "scenes" / "Fuzz.scene.json";
  snack::EngineConfig config;
  config.assetsDir = assets;
  config.logToStderr = false;
  engine = std::make_unique<snack::Engine>(config);
  if (!engine->StartupError().empty()) snack::fuzz::Broken(engine->StartupError());
  snack::RegisterGameTypes(engine->registry);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(sceneFile, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    engine->loader().CheckScene("Fuzz");
  } catch (const snack::SceneError& e) {
    if (std::string(e.what()).find("Fuzz.scene.json") == std::string::npos)
      snack::fuzz::Broken(std::string("a scene error that does not name the file: ") + e.what());
  }
  return 0;
}
