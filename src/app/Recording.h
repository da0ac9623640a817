#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/Time.h"

namespace snack {

// A run of the game as it reached the engine: how it started (the build, the
// seed, the first scene, adverts on or off, the store's contents) and, frame
// by frame, the real time each frame covered, the input events it handled and
// the application's pauses, with a digest of the game's state every few
// frames and at the end.
//
// The file is plain text, one record a line:
//
//   snackshift-recording 1
//   version 0.1                    the build that made it
//   seed 42
//   scene Startup                  the first scene
//   ads on                         or off (--no-ads)
//   backend headless               or window; for information
//   digest-every 30
//   store 4                        then that many lines: the store the run
//   ...                            started from, as the text of a prefs.txt
//   d FRAME TICKS                  the real time of each frame from FRAME on
//   e FRAME down|up|move X Y ID    a pointer event (logical pixels)
//   e FRAME back                   the device's back button
//   e FRAME key NAME               a key: tab, shift+tab, left, ..., f11
//   e FRAME pad NAME               a gamepad button: a, b, start, dpad_left, ...
//   p FRAME pause|resume           before FRAME
//   g FRAME DIGEST                 the state after FRAME (16 hex digits)
//   end FRAMES DIGEST CHECKSUM     the frames run, the state after the last,
//                                  FNV-1a of every byte before this line
//
// Frames count from 1, and records come in frame order.
struct Recording {
  static constexpr const char* kMagic = "snackshift-recording 1";

  struct Frame {
    std::optional<Ticks> delta;  // from this frame on
    std::vector<InputEvent> events;
    std::vector<bool> pauses;  // before the frame, in order: true pause, false resume
    std::optional<uint64_t> digest;
  };

  std::string version;
  uint64_t seed = 0;
  std::string scene;
  bool noAds = false;
  std::string backend;
  int digestEvery = 30;
  std::vector<std::pair<std::string, int32_t>> store;
  uint64_t frames = 0;
  uint64_t finalDigest = 0;
  // Only the frames that have something of their own (a new delta, events,
  // pauses or a digest); the others take the last delta.
  std::map<uint64_t, Frame> marked;

  // The frame's delta: its own, else the last one before it.
  Ticks DeltaOf(uint64_t frame) const;

  // Reads `file`. False with the file named and what is wrong with it: made
  // by another version (`expectedVersion`), damaged, or cut short.
  static bool Read(const std::filesystem::path& file, const std::string& expectedVersion, Recording* out,
                   std::string* error);
};

// Writes a recording as the run goes, so that a run that ends on an error
// still leaves one behind (Finish writes the end line).
class RecordingWriter {
 public:
  // Opens (or replaces) `file` and writes the header; false with the reason.
  bool Open(const std::filesystem::path& file, const Recording& header, std::string* error);
  void Delta(uint64_t frame, Ticks delta);
  void Event(uint64_t frame, const InputEvent& e);
  void Pause(uint64_t frame, bool paused);
  void Digest(uint64_t frame, uint64_t digest);
  // The end line; false when the file could not be written.
  bool Finish(uint64_t frames, uint64_t finalDigest);
  bool IsOpen() const { return out_.is_open(); }

 private:
  void Line(const std::string& text);

  std::ofstream out_;
  uint64_t checksum_ = 1469598103934665603ull;
  int sinceFlush_ = 0;
};

}  // namespace snack
