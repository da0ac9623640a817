#include "backends/sdl/SdlBackend.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "backends/sdl/RendererChoice.h"
#include "engine/Engine.h"
#include "engine/TextWrap.h"
#include "engine/i18n/Marks.h"

namespace snack {

namespace {

// TRANSLATORS: the window's title, the game's name.
constexpr const char* kTitle = N_("Snack Shift");
// The window's icon in the task bar.
constexpr const char* kIconPicture = "icons/donut";

// Seconds since this process started, from the kernel's record of its start
// (10 ms resolution), so the time spent loading libraries counts too.
std::optional<double> SecondsSinceProcessStart() {
  // Where this record can't be read the result is empty, and NoteFirstFrame then logs -1 seconds.
  std::ifstream in("/proc/self/stat");
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  // The command name is in parentheses and may hold spaces; fields count
  // from after it.
  size_t close = line.rfind(')');
  // The last parenthesis is searched for, because the command name may itself contain one.
  if (close == std::string::npos) return std::nullopt;
  // Two characters on, past the parenthesis and the space, reading starts at field 3. The loop
  // drops fields 3 to 21, which leaves field 22 next.
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  // Field 22 (starttime) comes 19 fields after the name (field 2).
  for (int i = 0; i < 19 && fields >> field; ++i) {
  }
  unsigned long long startTicks = 0;
  if (!(fields >> startTicks)) return std::nullopt;
  // The start is counted in clock ticks since boot, so it is compared with a clock that also
  // starts at boot and runs on through suspend. At 100 ticks a second, a start of 123450 is 1234.5
  // s; at 1235.2 s the process is 0.7 s old.
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
  double hz = static_cast<double>(sysconf(_SC_CLK_TCK));
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9 - static_cast<double>(startTicks) / hz;
}

}  // namespace

// Just stores the options; SDL stays untouched until Open, which can report a failure.
SdlBackend::SdlBackend(SdlOptions options) : options_(std::move(options)) {}

SdlBackend::~SdlBackend() {
  painter_.reset();
  texts_.reset();
  sprites_.reset();
  if (audio_) audio_->Close();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  for (const auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::Open(Engine& engine, std::string* error) {
  log_ = &engine.log;
  engine_ = &engine;
  // The app handles SIGINT and SIGTERM itself (an orderly exit saves);
  // one physical press must be one press, not a mouse and a touch.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint("SDL_APP_NAME", kTitle);
  // Without a display SDL would fall back to a driver that shows nothing,
  // and the game would run unseen until it is killed.
  const char* videoDriver = std::getenv("SDL_VIDEODRIVER");
  std::string noDisplay = NoDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), videoDriver);
  if (!noDisplay.empty()) {
    if (error) *error = noDisplay;
    return false;
  }
  // SDL connects to the display and opens its input method before the
  // process has a second thread: the input method reads its compose table a
  // character at a time, and the C library locks each read once there is
  // more than one thread (twice as slow, about 4 ms).
  const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (!video) {
    if (error) *error = std::string("cannot open the game window (no display?): ") + SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((!videoDriver || !*videoDriver) && (driver == "offscreen" || driver == "dummy")) {
    if (error)
      *error = "no display to open the game window on: SDL found only its " + driver +
               " driver (run with --headless to play without a window)";
    return false;
  }
  // The lettering's font is looked up (fontconfig reads its settings and
  // caches) while SDL looks for controllers and opens the window: neither
  // needs the other.
  std::thread fonts([this] {
    text_ = std::make_unique<TextRasterizer>(options_.fontFamily.empty() ? TextRasterizer::kGameFamily
                                                                         : options_.fontFamily);
  });
  // Controllers plugged in now and later come as device events; the game
  // plays on without them.
  controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllersStarted_) log_->Warning(std::string("no game controllers: ") + SDL_GetError());
  const bool window = OpenWindow(error);
  fonts.join();
  if (!window) return false;
  std::string fontProblem;
  if (!text_->Ready(&fontProblem)) {
    if (error) *error = "cannot draw the game's lettering: " + fontProblem;
    return false;
  }
  if (options_.useRasterCache) {
    std::string why;
    std::filesystem::path folder =
        options_.rasterCache.empty() ? RasterCache::DefaultFolder(&why) : options_.rasterCache;
    if (!folder.empty())
      rasterCache_ = std::make_unique<RasterCache>(folder);
    else
      log_->Warning("pictures are not kept on disk: " + why);
  }
  SetIcon(engine);
  sprites_ = std::make_unique<SpriteTextures>(renderer_, rasterCache_.get());
  texts_ = std::make_unique<TextTextures>(renderer_, *text_);
  // The software renderer with framebuffer acceleration off draws straight
  // into the window's surface (see OpenWindow).
  drawsIntoWindow_ = rendererName_ == "software";
  painter_ = std::make_unique<SdlPainter>(renderer_, *sprites_, *texts_, drawsIntoWindow_);
  UpdateLetterbox();
  if (options_.preloadArt && !PreloadArt(engine, error)) return false;

  audio_ = std::make_unique<MixerAudio>(engine.log);
  audio_->Open();
  engine.SetAudio(audio_.get());
  urls_ = std::make_unique<UrlOpener>(engine.log);
  engine.SetPlatform(urls_.get());
  lastFrame_ = std::chrono::steady_clock::now();
  // The first frame is due at once: nothing is on screen yet.
  nextDue_ = lastFrame_ - std::chrono::nanoseconds(1'000'000'000 / std::max(1, options_.frameRate));
  return true;
}

std::string SdlBackend::NoDisplay(const char* display, const char* waylandDisplay, const char* videoDriver) {
  auto named = [](const char* v) { return v && *v; };
  if (named(display) || named(waylandDisplay) || named(videoDriver)) return {};
  return "no display to open the game window on: neither DISPLAY nor WAYLAND_DISPLAY is set (run with --headless "
         "to play without a window, or name SDL's video driver in SDL_VIDEODRIVER)";
}

void SdlBackend::ShowError(const std::string& message) {
  // The box lays out each line as it comes, however wide.
  constexpr size_t kBoxColumns = 72;
  const std::string text = WrapText(message, 0, 0, kBoxColumns);
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kTitle, text.c_str(), window_) != 0 && log_)
    log_->Info(std::string("the message box could not be shown: ") + SDL_GetError());
}

bool SdlBackend::OpenWindow(std::string* error) {
  std::string chosen, problem;
  std::vector<std::string> available = RendererChoice::Available();
  bool automatic = options_.renderer.empty() || options_.renderer == RendererChoice::kAuto;
  if (!RendererChoice::Pick(options_.renderer, available, RendererChoice::GpuPresent(), &chosen, &problem)) {
    if (error) *error = problem;
    return false;
  }
  // Writing the window's pixels straight to the display beats uploading
  // them to a (software) GL texture each frame.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, chosen == "software" ? "0" : "1");
  uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  fullscreenApplied_ = engine_->settings.Fullscreen();
  if (fullscreenApplied_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, options_.width),
                             std::max(1, options_.height), flags);
  if (!window_) {
    if (error) *error = std::string("cannot open the game window: ") + SDL_GetError();
    return false;
  }
  renderer_ = RendererChoice::Create(window_, chosen, &problem);
  if (renderer_ && automatic && chosen != "software" &&
      RendererChoice::IsSoftwareGl(RendererChoice::GlRendererName(renderer_))) {
    SDL_DestroyRenderer(renderer_);
    chosen = "software";
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = RendererChoice::Create(window_, chosen, &problem);
  }
  if (!renderer_ && automatic && chosen != "software") {
    log_->Warning(problem + "; drawing with the software renderer");
    chosen = "software";
    renderer_ = RendererChoice::Create(window_, chosen, &problem);
  }
  if (!renderer_) {
    if (error) *error = problem;
    return false;
  }
  rendererName_ = chosen;
  return true;
}

// The icon is optional: a missing sprite, a failed raster or a failed surface leaves the window
// without one and reports nothing. A raster made here goes into the disk cache for the next start.
void SdlBackend::SetIcon(const Engine& engine) {
  const SpriteAsset* icon = engine.assets.FindSprite(kIconPicture);
  if (!icon) return;
  std::optional<RasterImage> image = rasterCache_ ? rasterCache_->Get(icon->file, 64, 64) : std::nullopt;
  if (!image) {
    SvgRasterizer svg;
    image = svg.Rasterize(icon->file, 64, 64, nullptr);
    if (!image) return;
    if (rasterCache_) rasterCache_->Put(icon->file, *image);
  }
  // The surface borrows the image's pixels, so `image` must outlive it. A row is width times 4
  // bytes, 256 for a 64-pixel icon. SDL keeps its own copy of the icon, so the surface can be
  // freed at once.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image->rgba.data(), image->width, image->height, 32,
                                                            image->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

// Asks for each catalogue picture at the pixel size it has in the current letterbox. A single
// problem makes the result false; with three, the message is the first followed by "(and 2 more
// pictures)".
bool SdlBackend::PreloadArt(const Engine& engine, std::string* error) {
  std::vector<SpriteTextures::Request> requests;
  for (const SpriteAsset* sprite : engine.assets.Sprites()) {
    PixelRect size = box_.Snap(RectF{0, 0, sprite->width, sprite->height});
    if (size.w > 0 && size.h > 0) requests.push_back({sprite, size.w, size.h});
  }
  std::vector<std::string> problems;
  auto start = std::chrono::steady_clock::now();
  sprites_->Prepare(requests, &problems, true);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  log_->Info("art checked: " + std::to_string(requests.size()) + " pictures in " +
             std::to_string(static_cast<int>(ms)) + " ms (" + std::to_string(sprites_->CacheChecks()) +
             " already in the disk cache; the others are rasterised into it in the background)");
  // Room for every picture at its own size and half as much again for the
  // other sizes scenes draw some at.
  size_t whole = 0;
  // Four bytes a pixel: 200x100 counts 80,000. The cast comes first so the product is worked out
  // in size_t and not in int. A total of 60 MB gives a budget of 90 MB, unless kBudgetBytes is
  // larger.
  for (const auto& r : requests) whole += static_cast<size_t>(r.width) * r.height * 4;
  sprites_->SetBudget(std::max(SpriteTextures::kBudgetBytes, whole * 3 / 2));
  if (problems.empty()) return true;
  if (error) {
    *error = problems.front();
    if (problems.size() > 1) *error += " (and " + std::to_string(problems.size() - 1) + " more pictures)";
  }
  return false;
}

// Measures the window anew and shares the result with the event translator, so pointer positions
// are read through the same layout that is drawn. Calling it when nothing moved changes nothing,
// so callers use it freely.
void SdlBackend::UpdateLetterbox() {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  // Without an output size, one pixel per point is assumed.
  if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0) pw = ww, ph = wh;
  Letterbox box(ww, wh, pw, ph);
  if (box != box_) needRedraw_ = true;
  box_ = box;
  events_.SetLetterbox(box_);
}

bool SdlBackend::PollEvents(Engine& engine) {
  if (!window_) return false;
  urls_->Poll();
  UpdateLetterbox();
  WindowRequests requests;
  SDL_Event event;
  while (SDL_PollEvent(&event)) events_.Handle(event, requests);
  for (int index : requests.controllersAdded) OpenController(index);
  for (SDL_JoystickID id : requests.controllersRemoved) CloseController(id);
  for (const InputEvent& e : events_.TakeInput()) engine.input.Push(e);
  if (requests.texturesLost) {
    sprites_->Clear();
    texts_->Clear();
    needRedraw_ = true;
  }
  if (requests.resized) UpdateLetterbox();
  if (requests.redraw) needRedraw_ = true;
  if (requests.pause) engine.ApplicationPause(*requests.pause);
  return !requests.quit;
}

// Waits until the next frame should run and returns the real time since the last one, so a long
// idle wait comes back as one large delta.
Ticks SdlBackend::NextFrameDelta() {
  using Clock = std::chrono::steady_clock;
  // At 60 frames a second the period is 16,666,666 ns; the lower bound of 1 avoids dividing by
  // zero.
  auto period = std::chrono::nanoseconds(1'000'000'000 / std::max(1, options_.frameRate));
  // Frames fall due on a fixed grid, so a sleep that ran long is made up by
  // a shorter next one and frames average the period; a loop that fell more
  // than a frame behind starts the grid afresh rather than rushing.
  nextDue_ += period;
  auto now = Clock::now();
  // With slots 16.7 ms apart and one due at 100 ms, arriving at 105 runs at once and leaves the
  // next due at 116.7. Arriving at 130 is more than a slot late, so the grid restarts there.
  if (now > nextDue_ + period) nextDue_ = now;
  std::optional<Ticks> idle = engine_ ? engine_->IdleFor() : std::nullopt;
  // A provisional picture still has to be redrawn crisp, so it holds off the idle wait just as a
  // pending redraw does.
  bool waitIdle = idle && !changedLastFrame_ && !needRedraw_ && !painter_->Provisional();
  auto idleUntil = lastFrame_ + std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::duration<double>(TicksToSeconds(idle.value_or(0))));
  // An idle time that ends before the next slot is left to the ordinary sleep below.
  lastWaitIdle_ = waitIdle && idleUntil > nextDue_;
  if (lastWaitIdle_) {
    // Nothing moves: wait for input (SDL wakes on the display's events) or
    // the next scheduled call, whichever comes first.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(idleUntil - now).count();
    // The null event leaves what arrived in the queue for PollEvents. The cap of 1,000,000 ms
    // keeps the value within an int; waking early merely runs one more frame.
    if (ms > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<long long>(ms, 1'000'000)));
    now = Clock::now();
    nextDue_ = now;
  } else if (now < nextDue_) {
    // Sleeping for the whole wait keeps the game off the CPU; the display
    // shows frames as they come (the software renderer has no vertical sync).
    std::this_thread::sleep_until(nextDue_);
    now = Clock::now();
  }
  auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - lastFrame_).count();
  lastFrame_ = now;
  return static_cast<Ticks>(elapsed) * (kTicksPerSecond / 1'000'000);
}

void SdlBackend::FollowFullscreen(const Engine& engine) {
  // The wish, not the window's state: a window manager that keeps the
  // window as it is is not asked again every frame.
  if (engine.settings.Fullscreen() == fullscreenApplied_) return;
  fullscreenApplied_ = engine.settings.Fullscreen();
  SetFullscreen(fullscreenApplied_);
}

void SdlBackend::OpenController(int index) {
  if (!SDL_IsGameController(index)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(index);
  if (!controller) {
    log_->Warning(std::string("cannot use the game controller plugged in: ") + SDL_GetError());
    return;
  }
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // A controller there at the start is announced once; opened twice it would
  // need closing twice.
  if (controllers_.count(id)) {
    SDL_GameControllerClose(controller);
    return;
  }
  controllers_[id] = controller;
  const char* name = SDL_GameControllerName(controller);
  log_->Info(std::string("game controller plugged in: ") + (name ? name : "unnamed"));
}

void SdlBackend::CloseController(SDL_JoystickID id) {
  auto it = controllers_.find(id);
  if (it == controllers_.end()) return;
  SDL_GameControllerClose(it->second);
  controllers_.erase(it);
  log_->Info("game controller pulled out");
}

// Does nothing when the window is already in the wanted state. After a refused switch the
// letterbox is measured all the same, from whatever size the window has.
void SdlBackend::SetFullscreen(bool on) {
  if (!window_ || on == Fullscreen()) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0 && log_)
    log_->Warning(std::string("cannot switch fullscreen ") + (on ? "on" : "off") + ": " + SDL_GetError());
  UpdateLetterbox();
  needRedraw_ = true;
}

bool SdlBackend::Fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

// insert reports true only for a new text, so a picture that fails on each frame is logged once.
void SdlBackend::ReportProblems(std::vector<std::string>& problems) {
  for (const std::string& p : problems)
    if (reported_.insert(p).second && log_) log_->Warning(p);
  problems.clear();
}

void SdlBackend::Show(const std::vector<SDL_Rect>& rects, bool whole) {
  shown_ = rects;
  if (!whole && drawsIntoWindow_) {
    // Only the repainted parts go to the display.
    SDL_RenderFlush(renderer_);
    // SDL batches its drawing, so the flush above must put the pixels into the surface before they
    // are sent. If sending fails, the whole frame is presented below.
    if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0) return;
  }
  SDL_RenderPresent(renderer_);
}

void SdlBackend::NoteFirstFrame() {
  if (++framesPainted_ != 1 || !log_) return;
  // The monotonic clock's reading lets a tool that noted the same clock
  // when it started the game time the start exactly (bench/figures.py).
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  char line[320];
  std::snprintf(line, sizeof line,
                "first frame shown %.3f s after start, at %.6f s on the monotonic clock (%s renderer, %dx%d pixels, "
                "%d pictures rasterised, %d read from the disk cache, %.1f MB of picture textures)",
                SecondsSinceProcessStart().value_or(-1), static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9,
                rendererName_.c_str(), box_.PixelWidth(), box_.PixelHeight(), sprites_->Rasterised(),
                sprites_->CacheHits(), static_cast<double>(sprites_->Bytes()) / (1 << 20));
  log_->Info(line);
}

// Leaves paintedChanges_ alone, so the next Present still builds a list if the engine changed
// since its last one.
void SdlBackend::PaintNow(const DrawList& list) {
  if (!renderer_) return;
  UpdateLetterbox();
  std::vector<std::string> problems;
  painter_->Paint(list, box_, &problems);
  ReportProblems(problems);
  Show({SDL_Rect{0, 0, box_.PixelWidth(), box_.PixelHeight()}}, true);
  needRedraw_ = false;
  havePainted_ = true;
  NoteFirstFrame();
}

// When the pixels can't be relied on, the painter is told to forget the last frame before it
// compares. An empty result means nothing differs: nothing is shown or counted, and the loop may
// go idle.
void SdlBackend::PaintChanges(const DrawList& list) {
  if (!renderer_) return;
  if (needRedraw_) painter_->Forget();
  std::vector<std::string> problems;
  const std::vector<SDL_Rect>& rects = painter_->PaintChanges(list, box_, &problems);
  ReportProblems(problems);
  needRedraw_ = false;
  havePainted_ = true;
  changedLastFrame_ = !rects.empty();
  if (rects.empty()) return;
  Show(rects, painter_->WasWhole());
  NoteFirstFrame();
}

void SdlBackend::Present(const Engine& engine) {
  FollowFullscreen(engine);
  if (!renderer_) return;
  if (titleVersion_ != engine.translations.Version()) {
    titleVersion_ = engine.translations.Version();
    const std::string* title = engine.translations.Find("", kTitle);
    SDL_SetWindowTitle(window_, title ? title->c_str() : kTitle);
  }
  uint32_t flags = SDL_GetWindowFlags(window_);
  if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN) && !options_.hidden) return;
  // A picture shown stretched is drawn again crisp once it settles, even
  // when nothing else changes.
  if (havePainted_ && !needRedraw_ && !painter_->Provisional() && engine.Changes() == paintedChanges_) {
    changedLastFrame_ = false;
    return;
  }
  paintedChanges_ = engine.Changes();
  ++listsBuilt_;
  PaintChanges(engine.BuildDrawList());
}

void SdlBackend::StopWriting() {
  if (sprites_) sprites_->StopBackground();
}

// Returns an empty image without a renderer, with a zero size or when SDL can't read the pixels
// back.
RasterImage SdlBackend::ReadPixels() const {
  if (!renderer_) return {};
  int w = box_.PixelWidth(), h = box_.PixelHeight();
  RasterImage image(w, h);
  if (image.Empty()) return image;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) != 0) return {};
  return image;
}

}  // namespace snack
