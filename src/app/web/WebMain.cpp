// The game's entry in the browser (scripts/web). The page (src/backends/web/
// js/page.js) fills the file system with the player's data, then calls main
// with the options it read from its address; main starts the game and
// returns, and from then on the page drives it: a frame for each of its
// animation frames that falls on the 60 Hz grid, its input, its visibility,
// and the driver's commands from window.snackDrive.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "backends/web/JsPage.h"
#include "backends/web/WebBackend.h"
#include "engine/Engine.h"

extern "C" {
// The game has stopped: `status` 0 after quitting, 1 on an error (`message`).
void snack_page_stopped(int status, const char* message);
}

namespace {

struct WebGame {
  snack::JsPage page;
  snack::WebBackend* backend = nullptr;  // owned by the app
  std::unique_ptr<snack::App> app;
  bool driven = false;  // ?drive: frames run only when a command asks
  bool running = false;
  std::string answer;  // the last driver answer, kept for the page to read
};

WebGame& Game() {
  static WebGame game;
  return game;
}

// The end of a run: saved, and the page told.
void Stop(int status, const std::string& message) {
  WebGame& game = Game();
  if (!game.running) return;
  game.running = false;
  bool saved = game.app->Shutdown();
  snack_page_stopped(saved ? status : 1,
                     message.empty() && !saved ? "the progress could not be saved" : message.c_str());
}

// After a frame or a driver command: a game that quit or failed stops.
void CheckStopped(bool quit) {
  WebGame& game = Game();
  snack::Engine& engine = game.app->engine();
  if (!engine.FatalError().empty())
    Stop(1, engine.FatalError());
  else if (quit || engine.QuitRequested())
    Stop(0, "");
}

// A start refused: the reason goes to stderr, which the page shows.
int Refused(int status, const std::string& why) {
  std::fprintf(stderr, "snackshift: %s\n", why.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  snack::CommandLine commandLine;
  std::string error;
  if (!snack::ParseCommandLine({argv + 1, argv + argc}, commandLine, error)) return Refused(2, error);
  WebGame& game = Game();
  auto backend = std::make_unique<snack::WebBackend>(game.page);
  game.backend = backend.get();
  game.app = std::make_unique<snack::App>(commandLine, snack::PathSources::FromProcess(), std::move(backend));
  if (!game.app->Start(&error)) return Refused(1, error);
  game.driven = commandLine.drive;
  game.running = true;
  return 0;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE int snack_running() { return Game().running ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void snack_resize(int width, int height) {
  if (Game().backend) Game().backend->Resize(width, height);
}

// The page's input. A driven game takes it too: it waits for the next frame
// a command runs, so a test can press real keys and still step exactly.

// `kind`, `device`: PointerTranslator's numbers; `x`, `y` in canvas pixels.
EMSCRIPTEN_KEEPALIVE void snack_pointer(int kind, int device, int id, double x, double y) {
  WebGame& game = Game();
  if (!game.running) return;
  game.backend->Pointer(static_cast<snack::PointerTranslator::Kind>(kind),
                        static_cast<snack::PointerTranslator::Device>(device), id, x, y);
}

// A key of the page's table (WebBackend::Key); 1 when the game takes it.
EMSCRIPTEN_KEEPALIVE int snack_key(int key) {
  WebGame& game = Game();
  if (!game.running) return 0;
  return game.backend->KeyAction(key) ? 1 : 0;
}

// Game controller `pad` was plugged in (`name` the browser's for it) or
// pulled out (`name` null).
EMSCRIPTEN_KEEPALIVE void snack_pad_plugged(int pad, const char* name) {
  WebGame& game = Game();
  if (!game.running) return;
  if (name)
    game.backend->PadPlugged(pad, name);
  else
    game.backend->PadUnplugged(pad);
}

// How controller `pad` stands at this animation frame (GamepadTranslator).
EMSCRIPTEN_KEEPALIVE void snack_pad(int pad, int buttons, double x, double y) {
  WebGame& game = Game();
  if (!game.running) return;
  game.backend->PadState(pad, static_cast<uint32_t>(buttons), static_cast<float>(x), static_cast<float>(y));
}

// The page went fullscreen (1) or left it (0) other than the game asked.
EMSCRIPTEN_KEEPALIVE void snack_fullscreen(int on) {
  WebGame& game = Game();
  if (game.running) game.backend->PageFullscreen(on != 0);
}

// The page ran an animation frame that covers `slots` slots of the 60 Hz
// grid. 1 when a game frame ran.
EMSCRIPTEN_KEEPALIVE int snack_frame(int slots) {
  WebGame& game = Game();
  if (!game.running || game.driven) return 0;
  if (!game.backend->WantsFrame(game.app->engine(), slots)) return 0;
  game.app->StepFrame();
  CheckStopped(false);
  return 1;
}

// The tab was hidden (1) or came back (0). The game hears it at once, in a
// frame of its own, as the desktop game hears its window losing focus: a
// hidden tab runs no more frames.
EMSCRIPTEN_KEEPALIVE void snack_pause(int hidden) {
  WebGame& game = Game();
  if (!game.running) return;
  game.backend->SetHidden(hidden != 0);
  if (game.driven) return;
  game.app->StepFrame();
  CheckStopped(false);
}

// Saves the store now (the page is being hidden or closed). 1 when saved.
EMSCRIPTEN_KEEPALIVE int snack_save() {
  WebGame& game = Game();
  if (!game.app) return 0;
  return game.app->engine().prefs.Flush() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double snack_real_time() {
  WebGame& game = Game();
  return game.app ? game.app->engine().time.RealSeconds() : 0.0;
}

// One driver command; its JSON answer, valid until the next command.
EMSCRIPTEN_KEEPALIVE const char* snack_drive(const char* line) {
  WebGame& game = Game();
  if (!game.running) {
    game.answer = R"({"ok":false,"error":"the game is not running"})";
    return game.answer.c_str();
  }
  snack::Driver& driver = game.app->driver();
  game.answer = driver.Execute(line).Dump();
  CheckStopped(driver.QuitRequested());
  return game.answer.c_str();
}

}  // extern "C"
