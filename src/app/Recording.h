#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/FileWriter.h"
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
//   snackshift-recording 2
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
// Frames count from 1, and records come in frame order. Format 1 is the
// same but for its check sum, FNV-1a's steps from another starting value
// (1469598103934665603, where FNV-1a's is 14695981039346656037); recordings
// of that format still replay.
struct Recording {
  static constexpr const char* kMagic = "snackshift-recording 2";
  static constexpr int kFormat = 2;
  // Far beyond a day of play: a larger file is refused before it is read.
  static constexpr uint64_t kMaxBytes = uint64_t{256} * 1024 * 1024;

  // The records of one frame.
  struct Frame {
    std::optional<Ticks> delta;  // from this frame on
    std::vector<InputEvent> events;
    std::vector<bool> pauses;  // before the frame, in order: true pause, false resume
    std::optional<uint64_t> digest;
  };

  int format = kFormat;
  std::string version;
  uint64_t seed = 0;
  std::string scene;
  bool noAds = false;
  std::string backend;
  int digestEvery = 30;
  std::vector<std::pair<std::string, int32_t>> store;
  uint64_t frames = 0;
  uint64_t finalDigest = 0;

  // Reads `file` whole as a stream, holding none of its frames: false with
  // the file named and what is wrong with it: larger than kMaxBytes, made by
  // another version (`expectedVersion`), damaged, or cut short. The frames
  // are read again, as the replay goes, by a RecordingReader.
  static bool Read(const std::filesystem::path& file, const std::string& expectedVersion, Recording* out,
                   std::string* error);
};

// Reads a recording's lines in order, a frame's records at a time, checking
// each as it goes and summing the check sum, so the file is never held
// whole. Its end line is read first, from the file's end.
class RecordingReader {
 public:
  RecordingReader() = default;
  ~RecordingReader();
  RecordingReader(const RecordingReader&) = delete;
  RecordingReader& operator=(const RecordingReader&) = delete;

  // Opens `file`, reads its end line and its header and store into
  // `header`. False with the reason (what Recording::Read says).
  bool Open(const std::filesystem::path& file, const std::string& expectedVersion, Recording* header,
            std::string* error);
  // The next frame that has records of its own, in order; false after the
  // last one, or at the first fault (Finish then says what it is).
  bool Next(uint64_t* frame, Recording::Frame* records);
  // After Next returned false: true when every line up to the end line was
  // read and sound and the check sum agrees; else false with the reason.
  bool Finish(std::string* error);

 private:
  // The next line before the end line, without its line break; false once
  // the end line is reached (or the file ends early).
  bool ReadLine(std::string* line);
  // Remembers the first fault, with its line.
  void Damaged(const std::string& what);
  std::string Failed(const std::string& why) const;
  // The whole file read for the fault to name when it has no end line.
  std::string NoEndLine();
  bool ReadHeader(const std::string& expectedVersion, Recording* header);
  // Gives a frame's records to the caller; false when frame 1 lacks its time.
  bool Hand(std::pair<uint64_t, Recording::Frame> frame, uint64_t* frameOut, Recording::Frame* records);

  std::FILE* in_ = nullptr;
  char* buffer_ = nullptr;  // getline's
  std::size_t bufferSize_ = 0;
  std::string file_;
  uint64_t bodyEnd_ = 0;  // where the end line starts
  uint64_t offset_ = 0;   // bytes read so far
  uint64_t line_ = 0;     // lines read so far
  uint64_t checksum_ = 0;
  uint64_t recordedChecksum_ = 0;
  uint64_t frames_ = 0;  // from the end line
  uint64_t lastFrame_ = 0;
  std::string problem_;
  // A frame whose records are read, waiting for the first record of the next.
  std::optional<std::pair<uint64_t, Recording::Frame>> pending_;
  bool done_ = false;
  bool handedAny_ = false;
};

// Writes a recording as the run goes, into a file of its own beside `file`
// (FileWriter) that takes the name when the run ends (Finish).
class RecordingWriter {
 public:
  // Starts `file` and writes the header; false with the reason. An existing
  // file is replaced only when it is a recording.
  bool Open(const std::filesystem::path& file, const Recording& header, std::string* error);
  void Delta(uint64_t frame, Ticks delta);
  void Event(uint64_t frame, const InputEvent& e);
  void Pause(uint64_t frame, bool paused);
  void Digest(uint64_t frame, uint64_t digest);
  // The end line, then the file takes its name; false with the reason when
  // it could not be written.
  bool Finish(uint64_t frames, uint64_t finalDigest, std::string* error = nullptr);
  bool IsOpen() const { return file_.IsOpen(); }

 private:
  void Line(const std::string& text);

  FileWriter::Pending file_;
  std::string buffer_;  // lines not yet handed to the file
  uint64_t checksum_ = 0;
};

}  // namespace snack
