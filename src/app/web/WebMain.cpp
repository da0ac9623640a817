// The game's entry in the browser (scripts/web). The page (src/backends/web/
// js/page.js) fills the file system with the player's data, then calls main
// with the options it read from its address; main starts the game and
// returns, and from then on the page drives it: a frame for each of its
// animation frames that falls on the 60 Hz grid, its input, its visibility,
// and the driver's commands from window.snackDrive.
//
// The game speaks the language the address asks for (?language=CODE, as
// --language), else the one the player chose in the game, else the first of
// the browser's languages (navigator.languages) it has a catalogue for, else
// English, with the catalogues the page's file system carries in /locale.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppPaths.h"
#include "app/CommandLine.h"
#include "backends/web/JsPage.h"
#include "backends/web/WebBackend.h"
#include "engine/Engine.h"
#include "game/frame/GameLanguages.h"

extern "C" {
// The game has stopped: `status` 0 after quitting, 1 on an error (`message`).
void snack_page_stopped(int status, const char* message);
// The browser's languages (navigator.languages), most wanted first, one a
// line, into `out` (`size` bytes, the closing 0 included).
void snack_page_languages(char* out, int size);
// A note for the player, shown on the page once the game has started.
void snack_page_note(const char* text);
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

std::vector<std::string> BrowserLanguages() {
  std::vector<char> text(2048, '\0');
  snack_page_languages(text.data(), static_cast<int>(text.size()));
  std::vector<std::string> tags;
  std::string tag;
  for (const char* c = text.data(); *c; ++c) {
    if (*c != '\n') {
      tag += *c;
    } else if (!tag.empty()) {
      tags.push_back(tag);
      tag.clear();
    }
  }
  if (!tag.empty()) tags.push_back(tag);
  return tags;
}

// ?language=CODE arrives as --language CODE. A code the game does not speak
// stops the desktop's command line, but not the page: it is taken out of
// `args`, and the game starts as it would without it. Returns why it was
// taken out, or nothing.
std::string TakeUnknownLanguage(std::vector<std::string>& args) {
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] != "--language") continue;
    snack::CommandLine alone;
    std::string error;
    if (snack::ParseCommandLine({args[i], args[i + 1]}, alone, error)) return {};
    const std::string code = args[i + 1];
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    return "The address asks for the language \"" + code + "\", which Snack Shift does not speak (it speaks " +
           snack::GameLanguageList() + ")";
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::string unknownLanguage = TakeUnknownLanguage(args);
  snack::CommandLine commandLine;
  std::string error;
  if (!snack::ParseCommandLine(args, commandLine, error)) return Refused(2, error);
  snack::PathSources sources = snack::PathSources::FromProcess();
  // The program sits at the root of the page's file system, with the assets
  // in /assets and the catalogues in /locale beside it, found as the
  // desktop's build folder finds its own.
  sources.exeDir = "/";
  sources.systemLanguages = BrowserLanguages();
  WebGame& game = Game();
  auto backend = std::make_unique<snack::WebBackend>(game.page);
  game.backend = backend.get();
  game.app = std::make_unique<snack::App>(commandLine, std::move(sources), std::move(backend));
  if (!game.app->Start(&error)) return Refused(1, error);
  if (!unknownLanguage.empty()) {
    const snack::GameLanguage* shown = snack::FindGameLanguage(game.app->engine().translations.Language());
    const std::string note = unknownLanguage + ", so it is shown in " + (shown ? shown->name : "English") + ".";
    game.app->engine().log.Warning(note);
    snack_page_note(note.c_str());
  }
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
