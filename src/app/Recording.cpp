#include "app/Recording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/PrefStore.h"

namespace snack {

namespace {

// FNV-1a's starting value, and the one format 1 used by mistake.
constexpr uint64_t kFnvBasis = 14695981039346656037ull;
constexpr uint64_t kFormat1Basis = 1469598103934665603ull;

// The state carries over between calls, so mixing a file line by line gives the same result as
// mixing it in one piece. The writer does the first and Recording::Read the second.
void Mix(uint64_t& h, std::string_view bytes) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
}

// Zero-padded to 16 digits, since ParseHex16 refuses any other length: 255 becomes
// "00000000000000ff". The buffer has one more byte for the terminator.
std::string Hex16(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

bool ParseHex16(const std::string& text, uint64_t* out) {
  if (text.size() != 16) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out, 16);
  return ec == std::errc() && end == text.data() + text.size();
}

// The number must fill the whole text, so "12x", " 12", "+12" and values too large for T are
// refused. The target may already have been written when this returns false, as with "12x".
template <class T>
bool ParseWhole(const std::string& text, T* out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseFloat(const std::string& text, float* out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return ec == std::errc() && end == text.data() + text.size();
}

// std::to_chars without a precision gives the shortest text that parses back to the same float, so
// pointer positions replay exactly rather than rounded.
std::string FloatText(float v) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, end);
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

const char* EventWord(InputEventType type) {
  switch (type) {
    case InputEventType::PointerDown:
      return "down";
    case InputEventType::PointerUp:
      return "up";
    case InputEventType::PointerMove:
      return "move";
    case InputEventType::Back:
      return "back";
    case InputEventType::Key:
      return "key";
    case InputEventType::Pad:
      return "pad";
  }
  return "move";
}

std::optional<InputEventType> EventType(const std::string& word) {
  for (InputEventType t : {InputEventType::PointerDown, InputEventType::PointerUp, InputEventType::PointerMove,
                           InputEventType::Back, InputEventType::Key, InputEventType::Pad})
    if (word == EventWord(t)) return t;
  return std::nullopt;
}

std::string Lines(uint64_t count) { return std::to_string(count) + (count == 1 ? " line" : " lines"); }

std::string Joined(const std::vector<std::string_view>& names) {
  std::string out;
  for (std::string_view n : names) out += (out.empty() ? "" : "|") + std::string(n);
  return out;
}

}  // namespace

RecordingReader::~RecordingReader() {
  if (in_) std::fclose(in_);
  std::free(buffer_);
}

std::string RecordingReader::Failed(const std::string& why) const { return "cannot replay " + file_ + ": " + why; }

void RecordingReader::Damaged(const std::string& what) {
  if (problem_.empty()) problem_ = "damaged at line " + std::to_string(line_) + ": " + what;
}

bool RecordingReader::ReadLine(std::string* line) {
  if (!in_ || offset_ >= bodyEnd_) return false;
  ssize_t n = ::getline(&buffer_, &bufferSize_, in_);
  if (n <= 0) {
    // Shorter than when it was opened: something else is writing it.
    if (problem_.empty()) problem_ = "it is cut short: it changed while it was read";
    offset_ = bodyEnd_;
    return false;
  }
  std::string_view text(buffer_, static_cast<size_t>(n));
  Mix(checksum_, text);
  offset_ += static_cast<uint64_t>(n);
  ++line_;
  if (text.back() == '\n') text.remove_suffix(1);
  line->assign(text);
  return true;
}

std::string RecordingReader::NoEndLine() {
  // The end line of the embedded store has three words; a recording's has four.
  bool endInside = false;
  std::string line;
  while (ReadLine(&line))
    if (line.rfind("end ", 0) == 0 && Words(line).size() == 4) endInside = true;
  if (endInside) return "it is damaged: something follows its end line";
  return "it is cut short: it has " + Lines(line_) + " and no end line (the run that made it did not finish)";
}

bool RecordingReader::Open(const std::filesystem::path& file, const std::string& expectedVersion, Recording* header,
                           std::string* error) {
  file_ = file.string();
  auto fail = [&](const std::string& why) {
    *error = Failed(why);
    return false;
  };
  // Not blocking, so a FIFO in its place cannot hang the game.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail("it cannot be opened");
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return fail("it is not a regular file");
  }
  const uint64_t size = static_cast<uint64_t>(info.st_size);
  if (size > Recording::kMaxBytes) {
    ::close(fd);
    return fail("it is " + std::to_string(size / (1024 * 1024)) + " MiB, more than the " +
                std::to_string(Recording::kMaxBytes / (1024 * 1024)) + " MiB a recording may be; it is not read");
  }
  ::fcntl(fd, F_SETFL, 0);
  in_ = ::fdopen(fd, "rb");
  if (!in_) {
    ::close(fd);
    return fail("it cannot be read");
  }
  bodyEnd_ = size;

  std::string line;
  const std::string magicName = "snackshift-recording ";
  if (!ReadLine(&line) || line.rfind(magicName, 0) != 0) return fail("it is not a snackshift recording");
  if (line == "snackshift-recording 1")
    header->format = 1;
  else if (line == Recording::kMagic)
    header->format = Recording::kFormat;
  else
    return fail("its format (" + line.substr(magicName.size()) + ") is not one this build reads");
  checksum_ = header->format == 1 ? kFormat1Basis : kFnvBasis;
  Mix(checksum_, line + "\n");

  // The version first: a file of another build is refused for that, whatever
  // else it holds.
  std::string version;
  if (ReadLine(&version) && version.rfind("version ", 0) == 0 && version.substr(8) != expectedVersion)
    return fail("it was made by snackshift " + version.substr(8) + ", and this is " + expectedVersion +
                "; a recording replays only on the build that made it");

  // The end line, from the file's end: the frame count bounds every record.
  char tail[4096];
  const uint64_t tailSize = std::min<uint64_t>(size, sizeof tail);
  ssize_t got = ::pread(::fileno(in_), tail, tailSize, static_cast<off_t>(size - tailSize));
  std::string_view end(tail, got > 0 ? static_cast<size_t>(got) : 0);
  const bool newlineAtEnd = !end.empty() && end.back() == '\n';
  if (newlineAtEnd) end.remove_suffix(1);
  size_t lastBreak = end.rfind('\n');
  std::string_view endLine = lastBreak == std::string_view::npos ? end : end.substr(lastBreak + 1);
  const uint64_t endStart = size - endLine.size() - (newlineAtEnd ? 1 : 0);
  if (!newlineAtEnd || endLine.rfind("end ", 0) != 0 || endStart < offset_ ||
      (lastBreak == std::string_view::npos && tailSize < size))
    return fail(NoEndLine());
  std::vector<std::string> w = Words(std::string(endLine));
  if (w.size() != 4 || !ParseWhole(w[1], &header->frames) || !ParseHex16(w[2], &header->finalDigest) ||
      !ParseHex16(w[3], &recordedChecksum_)) {
    std::string rest;
    while (ReadLine(&rest)) {
    }
    return fail("damaged at line " + std::to_string(line_ + 1) + ": \"end FRAMES DIGEST CHECKSUM\" was expected");
  }
  frames_ = header->frames;
  bodyEnd_ = endStart;

  header->version = version.rfind("version ", 0) == 0 ? version.substr(8) : std::string();
  if (version.rfind("version ", 0) != 0) Damaged("a \"version\" line was expected");
  if (problem_.empty()) ReadHeader(expectedVersion, header);
  if (!problem_.empty()) {
    // A sum that does not agree says more than the first odd line.
    std::string rest;
    while (ReadLine(&rest)) {
    }
    std::string why;
    Finish(&why);
    *error = why;
    return false;
  }
  return true;
}

bool RecordingReader::ReadHeader(const std::string&, Recording* out) {
  std::string line;
  auto header = [&](const char* key, std::string* value) {
    std::string prefix = std::string(key) + " ";
    if (!ReadLine(&line)) {
      ++line_;
      return false;
    }
    if (line.rfind(prefix, 0) != 0) return false;
    *value = line.substr(prefix.size());
    return true;
  };
  std::string v;
  if (!header("seed", &v) || !ParseWhole(v, &out->seed)) {
    Damaged("a \"seed N\" line was expected");
  } else if (!header("scene", &out->scene) || out->scene.empty()) {
    Damaged("a \"scene NAME\" line was expected");
  } else if (!header("ads", &v) || (v != "on" && v != "off")) {
    Damaged("an \"ads on\" or \"ads off\" line was expected");
  } else if (out->noAds = v == "off"; !header("backend", &out->backend)) {
    Damaged("a \"backend\" line was expected");
  } else if (!header("digest-every", &v) || !ParseWhole(v, &out->digestEvery) || out->digestEvery < 1) {
    Damaged("a \"digest-every N\" line (N at least 1) was expected");
  } else if (size_t count = 0; !header("store", &v) || !ParseWhole(v, &count)) {
    Damaged("a \"store N\" line was expected");
  } else {
    // The store is the text of a prefs.txt, with its own checksum.
    std::string store;
    for (size_t k = 0; k < count; ++k) {
      if (!ReadLine(&line)) {
        Damaged("the store ends early");
        return false;
      }
      store += line;
      store += '\n';
      if (store.size() > PrefStore::kMaxFileBytes) {
        Damaged("the store is larger than a store may be");
        return false;
      }
    }
    std::string problem;
    std::optional<PrefStore::Entries> entries = PrefStore::Parse(store, problem);
    if (!entries) {
      Damaged("the store: " + problem);
      return false;
    }
    out->store = std::move(*entries);
    return true;
  }
  return false;
}

bool RecordingReader::Next(uint64_t* frameOut, Recording::Frame* records) {
  std::string line;
  while (!done_ && problem_.empty()) {
    if (!ReadLine(&line)) {
      done_ = true;
      break;
    }
    std::vector<std::string> w = Words(line);
    uint64_t frame = 0;
    if (w.size() < 2 || w[0].size() != 1 || !ParseWhole(w[1], &frame) || frame < 1) {
      Damaged("a record \"d|e|p|g FRAME ...\" was expected");
      break;
    }
    if (frame < lastFrame_) {
      Damaged("frame " + w[1] + " comes after frame " + std::to_string(lastFrame_));
      break;
    }
    if (frame > frames_) {
      Damaged("frame " + w[1] + " is past the last frame, " + std::to_string(frames_));
      break;
    }
    lastFrame_ = frame;
    std::optional<std::pair<uint64_t, Recording::Frame>> finished;
    if (pending_ && pending_->first != frame) {
      finished = std::move(pending_);
      pending_.reset();
    }
    if (!pending_) pending_.emplace(frame, Recording::Frame{});
    Recording::Frame& f = pending_->second;
    const char kind = w[0][0];
    if (kind == 'd') {
      Ticks delta = 0;
      if (w.size() != 3 || !ParseWhole(w[2], &delta) || delta < 0) {
        Damaged("\"d FRAME TICKS\" was expected");
        break;
      }
      f.delta = delta;
    } else if (kind == 'e') {
      std::optional<InputEventType> type = w.size() >= 3 ? EventType(w[2]) : std::nullopt;
      if (!type) {
        Damaged("\"e FRAME down|up|move|back|key|pad ...\" was expected");
        break;
      }
      InputEvent e;
      e.type = *type;
      if (*type == InputEventType::Back) {
        if (w.size() != 3) {
          Damaged("\"e FRAME back\" takes nothing more");
          break;
        }
      } else if (*type == InputEventType::Key) {
        std::optional<Key> key = w.size() == 4 ? KeyNamed(w[3]) : std::nullopt;
        if (!key) {
          Damaged("\"e FRAME key " + Joined(KeyNames()) + "\" was expected");
          break;
        }
        e.key = *key;
      } else if (*type == InputEventType::Pad) {
        std::optional<PadButton> button = w.size() == 4 ? PadButtonNamed(w[3]) : std::nullopt;
        if (!button) {
          Damaged("\"e FRAME pad " + Joined(PadButtonNames()) + "\" was expected");
          break;
        }
        e.pad = *button;
      } else if (w.size() != 6 || !ParseFloat(w[3], &e.screen.x) || !ParseFloat(w[4], &e.screen.y) ||
                 !ParseWhole(w[5], &e.pointerId)) {
        Damaged("\"e FRAME " + w[2] + " X Y POINTER\" was expected");
        break;
      }
      f.events.push_back(e);
    } else if (kind == 'p') {
      if (w.size() != 3 || (w[2] != "pause" && w[2] != "resume")) {
        Damaged("\"p FRAME pause|resume\" was expected");
        break;
      }
      f.pauses.push_back(w[2] == "pause");
    } else if (kind == 'g') {
      uint64_t digest = 0;
      if (w.size() != 3 || !ParseHex16(w[2], &digest)) {
        Damaged("\"g FRAME DIGEST\" (16 hex digits) was expected");
        break;
      }
      f.digest = digest;
    } else {
      Damaged("unknown record \"" + w[0] + "\"");
      break;
    }
    if (finished) return Hand(std::move(*finished), frameOut, records);
  }
  if (!problem_.empty()) {
    pending_.reset();
    return false;
  }
  if (done_ && pending_) {
    std::pair<uint64_t, Recording::Frame> last = std::move(*pending_);
    pending_.reset();
    return Hand(std::move(last), frameOut, records);
  }
  return false;
}

bool RecordingReader::Hand(std::pair<uint64_t, Recording::Frame> frame, uint64_t* frameOut, Recording::Frame* records) {
  if (!handedAny_ && (frame.first != 1 || !frame.second.delta)) {
    Damaged("frame 1 has no \"d\" record with its real time");
    return false;
  }
  handedAny_ = true;
  *frameOut = frame.first;
  *records = std::move(frame.second);
  return true;
}

bool RecordingReader::Finish(std::string* error) {
  std::string rest;
  while (ReadLine(&rest)) {
  }
  if (problem_.empty() && frames_ > 0 && !handedAny_) {
    ++line_;
    Damaged("frame 1 has no \"d\" record with its real time");
  }
  if (checksum_ != recordedChecksum_) {
    *error = Failed("it is damaged: its checksum does not match its contents");
    return false;
  }
  if (!problem_.empty()) {
    *error = Failed(problem_);
    return false;
  }
  return true;
}

bool Recording::Read(const std::filesystem::path& file, const std::string& expectedVersion, Recording* out,
                     std::string* error) {
  RecordingReader reader;
  if (!reader.Open(file, expectedVersion, out, error)) return false;
  uint64_t frame = 0;
  Frame records;
  while (reader.Next(&frame, &records)) {
  }
  return reader.Finish(error);
}

bool RecordingWriter::Open(const std::filesystem::path& file, const Recording& header, std::string* error) {
  auto fail = [&](const std::string& why) {
    *error = "cannot write the recording " + file.string() + ": " + why;
    return false;
  };
  // Only an earlier recording is replaced: a slip of the hand must not cost
  // the player a file.
  if (FileWriter::Inspect(file).kind == FileWriter::Entry::Kind::Regular) {
    std::string head;
    std::string problem;
    const std::string magic = "snackshift-recording ";
    if (!FileWriter::ReadHead(file, magic.size(), head, problem) || head != magic)
      return fail("a file that is not a recording is there, and it is not replaced");
  }
  std::string problem;
  FileWriter::RemoveTemporaries(file, true);
  if (!FileWriter().Begin(file, file_, &problem)) return fail(problem);
  checksum_ = kFnvBasis;
  Line(Recording::kMagic);
  Line("version " + header.version);
  Line("seed " + std::to_string(header.seed));
  Line("scene " + header.scene);
  Line(std::string("ads ") + (header.noAds ? "off" : "on"));
  Line("backend " + header.backend);
  Line("digest-every " + std::to_string(header.digestEvery));
  std::string store = PrefStore::Format(header.store);
  if (!store.empty() && store.back() == '\n') store.pop_back();
  Line("store " + std::to_string(std::count(store.begin(), store.end(), '\n') + 1));
  Line(store);
  if (!file_.Write(buffer_)) {
    file_.Commit(&problem);
    return fail(problem);
  }
  buffer_.clear();
  return true;
}

void RecordingWriter::Line(const std::string& text) {
  if (!file_.IsOpen()) return;
  buffer_ += text;
  buffer_ += '\n';
  Mix(checksum_, std::string_view(buffer_).substr(buffer_.size() - text.size() - 1));
  // Handed on in pieces, so a long run holds little of itself.
  if (buffer_.size() >= 64 * 1024) {
    file_.Write(buffer_);
    buffer_.clear();
  }
}

// Here and in the other record methods, frames count from 1 and must not go backwards between
// calls, or Reader will refuse the finished file.
void RecordingWriter::Delta(uint64_t frame, Ticks delta) {
  Line("d " + std::to_string(frame) + " " + std::to_string(delta));
}

void RecordingWriter::Event(uint64_t frame, const InputEvent& e) {
  std::string line = "e " + std::to_string(frame) + " " + EventWord(e.type);
  if (e.type == InputEventType::Key)
    line += " " + std::string(KeyName(e.key));
  else if (e.type == InputEventType::Pad)
    line += " " + std::string(PadButtonName(e.pad));
  else if (e.type != InputEventType::Back)
    line += " " + FloatText(e.screen.x) + " " + FloatText(e.screen.y) + " " + std::to_string(e.pointerId);
  Line(line);
}

void RecordingWriter::Pause(uint64_t frame, bool paused) {
  Line("p " + std::to_string(frame) + (paused ? " pause" : " resume"));
}

void RecordingWriter::Digest(uint64_t frame, uint64_t digest) {
  Line("g " + std::to_string(frame) + " " + Hex16(digest));
}

bool RecordingWriter::Finish(uint64_t frames, uint64_t finalDigest, std::string* error) {
  if (!file_.IsOpen()) return true;
  buffer_ += "end " + std::to_string(frames) + " " + Hex16(finalDigest) + " " + Hex16(checksum_) + "\n";
  file_.Write(buffer_);
  buffer_.clear();
  return file_.Commit(error);
}

}  // namespace snack
