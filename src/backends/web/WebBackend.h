#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "backends/web/DeviceView.h"
#include "backends/web/DrawRecords.h"
#include "backends/web/GamepadTranslator.h"
#include "backends/web/Page.h"
#include "backends/web/PointerTranslator.h"
#include "backends/web/WebAudio.h"
#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/PrefStore.h"

namespace snack {

// The game in a browser tab: the page's canvas shows the 1280x720 logical
// screen letterboxed at any size, at the screen's real pixel density; mouse,
// touch and pen are pointers; the page's keys arrive as the keys of its key
// table and its game controllers as their buttons and left stick, queued as
// the engine's key and gamepad events, as the desktop queues its own, so
// the focus, the back key and the player's settings answer them as there;
// the page follows the player's fullscreen setting with the browser's
// Fullscreen API, and tells when the browser left fullscreen by itself;
// the page's title and language follow the game's, as the desktop's window
// title does;
// sound goes through WebAudio, each group at the settings' gain; web
// addresses open in a new tab. The page runs frames from
// requestAnimationFrame on a fixed 60 Hz grid and tells each frame how many
// of its slots it covers (NextFrameDelta); a hidden tab runs none.
//
// Like the desktop window it draws only what changed: a frame in which
// nothing marked a change (Engine::Changes) sends nothing to the page, and
// one that did sends its draw records with the parts of the canvas to paint
// again (RepaintPlan). While nothing moves every frame the page's frames
// are skipped until the next scheduled call is due or input comes.
class WebBackend : public Backend, public Platform {
 public:
  // What the page's key table sends (js/input.js has the same numbers): the
  // browser's back key, and the engine's keys (Shift+Tab and Alt+Enter are
  // told apart by the page, as ShiftTab and F11).
  enum class Key {
    Back = 1,
    Tab = 2,
    ShiftTab = 3,
    Left = 4,
    Right = 5,
    Up = 6,
    Down = 7,
    Enter = 8,
    Space = 9,
    Escape = 10,
    M = 11,
    Minus = 12,
    Plus = 13,
    F11 = 14,
  };
  static constexpr Ticks kSlotTicks = kTicksPerSecond / 60;

  explicit WebBackend(Page& page);
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  bool Open(Engine& engine, std::string* error) override;
  bool PollEvents(Engine& engine) override;
  Ticks NextFrameDelta() override;
  void Present(const Engine& engine) override;
  bool OpenUrl(const std::string& url) override;

  // From the page. The canvas is `width` x `height` device pixels.
  void Resize(int width, int height);
  void Pointer(PointerTranslator::Kind kind, PointerTranslator::Device device, int id, double x, double y);
  // A key of the page's table: false for a number that is none of Key.
  bool KeyAction(int key);
  // Game controller `pad` (the browser's index) came or went; `name` is the
  // browser's for it.
  void PadPlugged(int pad, const std::string& name);
  void PadUnplugged(int pad);
  // How controller `pad` stands now (GamepadTranslator::Read).
  void PadState(int pad, uint32_t buttons, float x, float y);
  // The page is fullscreen (true) or not, other than the game asked: the
  // player left it with the browser's own key, or the browser refused it.
  // The player's setting follows, in the next frame, so the settings panel
  // shows the truth.
  void PageFullscreen(bool on);
  // The tab was hidden (true) or shown again (false).
  void SetHidden(bool hidden);
  // The page's clock moved on by `slots` 60 Hz slots: whether a frame should
  // run now. It stays false while nothing moves, nothing is queued and the
  // next scheduled call is further away than the slots gathered so far.
  bool WantsFrame(const Engine& engine, int slots);

  // The current frame painted whole on a 1280x720 view into a PNG at `file`
  // in the page's file system.
  bool WriteScreenshot(const DrawList& list, const std::filesystem::path& file, std::string* error);

  // The file calls the preference store makes: the system's, and after each
  // save the page is told, so it keeps the data folder in the browser's
  // storage.
  PrefStore::FileOps& storeFiles() { return storeFiles_; }

  const DeviceView& view() const { return view_; }
  // Frames whose records went to the page, and of those, the ones repainted
  // only in part.
  int FramesPainted() const { return framesPainted_; }
  int PartialPaints() const { return partialPaints_; }

 private:
  class StoreFiles : public PrefStore::FileOps {
   public:
    explicit StoreFiles(Page& page) : page_(page) {}
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;

   private:
    Page& page_;
  };

  Page& page_;
  Engine* engine_ = nullptr;
  WebAudio audio_;
  StoreFiles storeFiles_;
  DrawRecords records_;
  DeviceView view_;
  PointerTranslator pointers_;
  GamepadTranslator pads_;
  // Keys and controller presses for the next frame.
  std::vector<InputEvent> keys_;
  std::optional<bool> pause_;
  // What the page was last told of the fullscreen setting, and what it said
  // of itself since the last frame.
  std::optional<bool> fullscreenTold_;
  std::optional<bool> pageFullscreen_;
  // The version of the language (Translations::Version) the page was last told.
  uint64_t languageTold_ = 0;
  int logSink_ = 0;
  // The 60 Hz slots the next frame covers (at least one).
  int slots_ = 0;
  // The painted frame's records and their bounds, for the next plan.
  std::vector<float> painted_;
  std::vector<DeviceRect> paintedBounds_;
  std::vector<float> scratch_;
  std::vector<DeviceRect> scratchBounds_;
  bool havePainted_ = false;
  bool needRepaint_ = true;
  bool changedLastFrame_ = true;
  uint64_t paintedChanges_ = 0;
  int framesPainted_ = 0;
  int partialPaints_ = 0;
};

}  // namespace snack
