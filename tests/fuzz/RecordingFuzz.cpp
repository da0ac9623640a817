// The recording reader on any bytes: it never crashes, reading a frame at a
// time agrees with reading the whole file, a refused file has a reason, and
// whatever it takes the writer writes back as a recording it takes again,
// with the same header and the same frames.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "app/App.h"
#include "app/Recording.h"
#include "fuzz/FuzzFolder.h"

namespace {

using snack::Recording;
using snack::RecordingReader;

// The header, and every frame's records, of `file`; false when it is refused.
bool ReadAll(const std::filesystem::path& file, const std::string& version, Recording& header,
             std::map<uint64_t, Recording::Frame>& frames, std::string& error) {
  RecordingReader reader;
  if (!reader.Open(file, version, &header, &error)) return false;
  uint64_t frame = 0;
  Recording::Frame records;
  while (reader.Next(&frame, &records)) {
    if (frames.count(frame)) snack::fuzz::Broken("frame " + std::to_string(frame) + " was handed out twice");
    frames[frame] = std::move(records);
  }
  return reader.Finish(&error);
}

bool SameFrame(const Recording::Frame& a, const Recording::Frame& b) {
  if (a.delta != b.delta || a.pauses != b.pauses || a.digest != b.digest || a.events.size() != b.events.size())
    return false;
  for (size_t i = 0; i < a.events.size(); ++i) {
    const snack::InputEvent& x = a.events[i];
    const snack::InputEvent& y = b.events[i];
    if (x.type != y.type || x.pointerId != y.pointerId || !(x.screen.x == y.screen.x || (x.screen.x != x.screen.x)) ||
        !(x.screen.y == y.screen.y || (x.screen.y != x.screen.y)))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The version the input claims, so the fuzzer gets past the version check.
  std::string version = snack::GameVersion();
  if (size_t at = text.find("\nversion "); at != std::string::npos) {
    size_t end = text.find('\n', at + 1);
    version = text.substr(at + 9, end == std::string::npos ? std::string::npos : end - at - 9);
  }
  const std::filesystem::path file = snack::fuzz::Folder() / "input.rec";
  {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) snack::fuzz::Broken("cannot write the input");
    std::fwrite(data, 1, size, out);
    std::fclose(out);
  }
  Recording header;
  std::string error;
  Recording whole;
  const bool read = Recording::Read(file, version, &whole, &error);
  std::map<uint64_t, Recording::Frame> frames;
  std::string again;
  if (ReadAll(file, version, header, frames, again) != read)
    snack::fuzz::Broken("the reader and Recording::Read disagree: " + error + " / " + again);
  if (!read) {
    if (error.empty()) snack::fuzz::Broken("a refused recording without a reason");
    return 0;
  }

  const std::filesystem::path copy = snack::fuzz::Folder() / "again.rec";
  snack::RecordingWriter writer;
  if (!writer.Open(copy, header, &error)) snack::fuzz::Broken("the writer refused a copy: " + error);
  for (const auto& [frame, f] : frames) {
    for (bool paused : f.pauses) writer.Pause(frame, paused);
    if (f.delta) writer.Delta(frame, *f.delta);
    for (const snack::InputEvent& e : f.events) writer.Event(frame, e);
    if (f.digest) writer.Digest(frame, *f.digest);
  }
  if (!writer.Finish(header.frames, header.finalDigest, &error))
    snack::fuzz::Broken("the copy was not written: " + error);
  Recording reread;
  std::map<uint64_t, Recording::Frame> reframes;
  if (!ReadAll(copy, version, reread, reframes, error))
    snack::fuzz::Broken("the writer's own file is refused: " + error);
  if (reread.seed != header.seed || reread.scene != header.scene || reread.noAds != header.noAds ||
      reread.digestEvery != header.digestEvery || reread.store != header.store || reread.frames != header.frames ||
      reread.finalDigest != header.finalDigest || reframes.size() != frames.size())
    snack::fuzz::Broken("the writer's own file reads back a different header");
  for (const auto& [frame, f] : frames)
    if (!SameFrame(f, reframes[frame])) snack::fuzz::Broken("frame " + std::to_string(frame) + " reads back different");
  return 0;
}
