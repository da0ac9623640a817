#pragma once

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "backends/raster/RasterCache.h"
#include "backends/raster/TextRasterizer.h"
#include "backends/sdl/EventTranslator.h"
#include "backends/sdl/Letterbox.h"
#include "backends/sdl/MixerAudio.h"
#include "backends/sdl/SdlPainter.h"
#include "backends/sdl/SpriteTextures.h"
#include "backends/sdl/TextTextures.h"
#include "backends/sdl/UrlOpener.h"
#include "engine/Backend.h"
#include "engine/Render.h"

namespace snack {

struct SdlOptions {
  // An SDL render driver ("software", "opengl", "opengles2"), or empty /
  // "auto" for the fastest on this machine (see RendererChoice).
  std::string renderer;
  // Where rasterised pictures are kept between runs; empty: the user's
  // cache folder (RasterCache::DefaultFolder), and none when there is none.
  std::filesystem::path rasterCache;
  bool useRasterCache = true;
  // The window's first size in window points.
  int width = kLogicalWidth;
  int height = kLogicalHeight;
  // Tests keep the window off screen.
  bool hidden = false;
  // Rasterise every picture of the catalogue at its natural size while
  // opening, so a broken picture stops the game before it starts and the
  // first screens draw without waiting.
  bool preloadArt = true;
  // Frames per second the loop keeps to when nothing else limits it.
  int frameRate = 60;
  // The lettering's font family, found through fontconfig; empty: the
  // game's (TextRasterizer::kGameFamily), which screenshots use too, so the
  // window and a screenshot always agree.
  std::string fontFamily;
};

// The desktop: one resizable window titled "Snack Shift" showing the
// 1280x720 logical screen letterboxed at any size and drawn at the window's
// real pixel density; mouse and touch as pointers; the keyboard and game
// controllers (plugged in at any time) as keys and gamepad buttons, Escape
// and B as the back key; F11 and Alt+Enter for fullscreen, M for mute and -
// and + for the volume (the engine applies these keys to its PlayerSettings,
// which the window's fullscreen and the mixer's gains follow); sound through
// SDL2_mixer; web addresses through xdg-open.
//
// An idle screen costs next to nothing: a frame in which nothing marked a
// change (Engine::Changes) builds no draw list, a frame whose list equals the
// last one draws nothing, and with the software renderer a frame that
// changed a few things repaints and shows only those parts of the window.
// While nothing moves every frame (no tween or animator playing) the loop
// waits for input or the next scheduled call instead of ticking at 60 Hz.
class SdlBackend : public Backend {
 public:
  explicit SdlBackend(SdlOptions options = {});
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool Open(Engine& engine, std::string* error) override;
  bool PollEvents(Engine& engine) override;
  Ticks NextFrameDelta() override;
  void Present(const Engine& engine) override;
  void StopWriting() override;
  // SDL's message box, over the window when there is one.
  void ShowError(const std::string& message) override;

  // Why there is no display to open the window on, or empty when there is
  // one: neither DISPLAY nor WAYLAND_DISPLAY names one, and SDL_VIDEODRIVER
  // does not ask for a driver (such as "offscreen") by name.
  static std::string NoDisplay(const char* display, const char* waylandDisplay, const char* videoDriver);

  void SetFullscreen(bool on);
  bool Fullscreen() const;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  const std::string& RendererName() const { return rendererName_; }
  const Letterbox& letterbox() const { return box_; }
  MixerAudio& audio() { return *audio_; }
  SdlPainter& painter() { return *painter_; }
  SpriteTextures& sprites() { return *sprites_; }
  // Game controllers open now (plugged in and usable).
  size_t ControllersOpen() const { return controllers_.size(); }
  // Frames actually drawn and shown (unchanged frames are skipped).
  int FramesPainted() const { return framesPainted_; }
  // Draw lists built (frames in which something marked a change).
  int ListsBuilt() const { return listsBuilt_; }
  // The device rectangles shown by the last frame drawn (the whole window
  // after a whole repaint).
  const std::vector<SDL_Rect>& LastShown() const { return shown_; }
  // Whether the last NextFrameDelta waited for input or a scheduled call
  // rather than for the next 60 Hz slot.
  bool LastWaitWasIdle() const { return lastWaitIdle_; }
  // Whether the last frame drawn repainted only parts of the window.
  bool LastWasPartial() const { return !painter_->WasWhole(); }
  // The window's pixels as last drawn (software renderer; tests).
  RasterImage ReadPixels() const;
  // Draws `list` now whether or not it changed, all of it, and shows it.
  void PaintNow(const DrawList& list);
  // Draws what differs in `list` from the last frame drawn, and shows it.
  void PaintChanges(const DrawList& list);

 private:
  bool OpenWindow(std::string* error);
  void SetIcon(const Engine& engine);
  bool PreloadArt(const Engine& engine, std::string* error);
  void UpdateLetterbox();
  void ReportProblems(std::vector<std::string>& problems);
  // The window follows the player's fullscreen setting once a frame has run.
  void FollowFullscreen(const Engine& engine);
  void OpenController(int index);
  void CloseController(SDL_JoystickID id);
  void Show(const std::vector<SDL_Rect>& rects, bool whole);
  void NoteFirstFrame();

  SdlOptions options_;
  Log* log_ = nullptr;
  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string rendererName_;
  Letterbox box_;
  EventTranslator events_;
  std::unique_ptr<RasterCache> rasterCache_;
  std::unique_ptr<TextRasterizer> text_;
  std::unique_ptr<SpriteTextures> sprites_;
  std::unique_ptr<TextTextures> texts_;
  std::unique_ptr<SdlPainter> painter_;
  std::unique_ptr<MixerAudio> audio_;
  // The fullscreen wish the window was last put in (PlayerSettings).
  bool fullscreenApplied_ = false;
  std::unique_ptr<UrlOpener> urls_;
  bool controllersStarted_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;  // by instance id
  Engine* engine_ = nullptr;
  // The renderer draws into the window's own surface, which keeps its
  // pixels, so parts of it can be repainted and shown.
  bool drawsIntoWindow_ = false;
  bool havePainted_ = false;
  // The window's pixels are not to be trusted (uncovered, resized, textures
  // lost): the next frame repaints them all.
  bool needRedraw_ = true;
  uint64_t paintedChanges_ = 0;  // Engine::Changes when the last list was built
  uint64_t titleVersion_ = 0;    // Translations::Version the window's title is in
  bool changedLastFrame_ = true;
  bool lastWaitIdle_ = false;
  int framesPainted_ = 0;
  int listsBuilt_ = 0;
  std::vector<SDL_Rect> shown_;
  std::set<std::string> reported_;
  std::chrono::steady_clock::time_point lastFrame_;
  std::chrono::steady_clock::time_point nextDue_;
};

}  // namespace snack
