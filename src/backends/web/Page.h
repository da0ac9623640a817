#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backends/web/DeviceView.h"
#include "engine/Assets.h"
#include "engine/AudioDevice.h"
#include "engine/Log.h"
#include "engine/Types.h"

namespace snack {

// One frame for the page to paint: the records of every draw command
// (DrawRecords.h has their layout), read by the page straight out of the
// program's memory, and the parts of the canvas to paint again.
struct PaintFrame {
  const float* records = nullptr;
  int count = 0;  // records, DrawRecords::kFloats floats each
  Color clear;
  DeviceView view;
  // Paint the whole canvas (bars included), or only `rects`.
  bool whole = true;
  std::vector<DeviceRect> rects;
};

// What the web backend asks of the page it runs in: the scripts in
// src/backends/web/js, through JsPage. Tests give their own, to watch it.
class Page {
 public:
  virtual ~Page() = default;

  // Picture `index` of the draw records is the SVG `file` in the page's file
  // system, `width` x `height` logical pixels at its natural size.
  virtual void DefineSprite(int index, const std::string& file, float width, float height) = 0;
  // Text `id` of the draw records; a text crosses into the page once, not
  // with every frame that shows it.
  virtual void DefineText(int id, const std::string& text) = 0;
  // Every text id is forgotten (the table had grown too long).
  virtual void ForgetTexts() = 0;
  virtual void Paint(const PaintFrame& frame) = 0;
  // Paints `frame` (whole, on a 1280x720 view) into a PNG at `file` in the
  // page's file system; false with the reason.
  virtual bool Screenshot(const PaintFrame& frame, const std::string& file, std::string* error) = 0;

  // Sound. `clip` carries its samples; `realTime` is the engine's real time
  // when it started, so a sound started before the page may play (the
  // browser waits for the player's first tap or key) starts there in its
  // right place.
  // `group` is the sound's SoundGroup (music or effects), whose gain it
  // plays under.
  virtual void PlayVoice(int voice, const ClipAsset& clip, bool loop, float volume, SoundGroup group,
                         double realTime) = 0;
  virtual void StopVoice(int voice) = 0;
  virtual void PlayOneShot(const ClipAsset& clip, float volume, SoundGroup group, double realTime) = 0;
  // What every sound of a group is multiplied by (the player's settings:
  // the mute switch, the master volume and the group's own).
  virtual void SetGroupGain(SoundGroup group, float gain) = 0;

  // The player's fullscreen setting, at the first frame and at every change:
  // the page follows it with the browser's Fullscreen API (as soon as the
  // browser lets it) and tells the backend when it cannot, or when the
  // browser left fullscreen by itself (WebBackend::PageFullscreen).
  virtual void SetFullscreen(bool on) = 0;

  // A file of the data folder was written: the page keeps the folder in the
  // browser's storage.
  virtual void Saved() = 0;
  // Opens an https address in a new tab; false when the browser refused.
  virtual bool OpenUrl(const std::string& url) = 0;
  // A line of the game's log, for the browser's console.
  virtual void Log(LogLevel level, const std::string& text) = 0;
  // The language the game is shown in (a catalogue's code: "de", "pt_BR";
  // "en"), at the first frame and at every change, with the page's title in
  // it: the page follows both, as the desktop's window title does.
  virtual void ShowLanguage(const std::string& code, const std::string& title) = 0;
};

}  // namespace snack
