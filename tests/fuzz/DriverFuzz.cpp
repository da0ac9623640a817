// The driver's command reader on any bytes, one command a line, against the
// real game (headless, no adverts, its data folder in the fuzzer's own
// folder). Every answer must be one JSON object with "ok" that reads back as
// UTF-8 JSON. Screenshots are written only into the fuzzer's folder whatever
// path a line names, each input runs at most one second of game, and a game
// that quit or stopped is started afresh.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/App.h"
#include "app/CommandWords.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "fuzz/FuzzFolder.h"

namespace {

constexpr int kFramesPerInput = 60;
constexpr int kLinesPerInput = 16;

class FuzzedGame : public snack::App {
 public:
  explicit FuzzedGame(snack::CommandLine cl) : App(std::move(cl), snack::PathSources{}) {}
  void StepFrame() override {
    ++frames_;
    App::StepFrame();
  }
  bool StopRequested() override { return frames_ >= kFramesPerInput || App::StopRequested(); }
  bool WriteScreenshot(const std::filesystem::path&, std::string* error) override {
    return App::WriteScreenshot(snack::fuzz::Folder() / "screenshot.png", error);
  }
  void NextInput() { frames_ = 0; }

 private:
  int frames_ = 0;
};

std::unique_ptr<FuzzedGame> game;

void StartGame() {
  game.reset();
  snack::CommandLine cl;
  cl.headless = true;
  cl.drive = true;
  cl.quiet = true;
  cl.noAds = true;
  cl.seed = 1;
  cl.scene = "Game";
  cl.assetsDir = SNACK_SOURCE_ASSETS;
  cl.dataDir = snack::fuzz::Folder() / "data";
  game = std::make_unique<FuzzedGame>(cl);
  std::string error;
  if (!game->Start(&error)) snack::fuzz::Broken("the game did not start: " + error);
}

bool Ended() {
  snack::Engine& e = game->engine();
  return game->driver().QuitRequested() || e.QuitRequested() || !e.FatalError().empty();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (Ended()) StartGame();
  game->NextInput();
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  for (int n = 0; n < kLinesPerInput && !rest.empty() && !Ended(); ++n) {
    size_t end = rest.find('\n');
    std::string line(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    // A quit would end the game for every input after this one.
    snack::CommandWords words;
    if (words.Split(line, nullptr, 1) && words.Count() > 0 && words[0] == "quit") continue;
    snack::Json answer = game->driver().Execute(line);
    const snack::Json* ok = answer.Find("ok");
    if (!answer.IsObject() || !ok || !ok->IsBool()) snack::fuzz::Broken("an answer without \"ok\": " + answer.Dump());
    try {
      snack::ParseJson(answer.Dump());
    } catch (const snack::JsonError& e) {
      snack::fuzz::Broken(std::string("an answer that is not JSON: ") + e.what());
    }
  }
  return 0;
}
