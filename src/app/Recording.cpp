#include "app/Recording.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "engine/PrefStore.h"

namespace snack {

namespace {

void Mix(uint64_t& h, std::string_view bytes) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
}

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
    case InputEventType::PointerDown: return "down";
    case InputEventType::PointerUp: return "up";
    case InputEventType::PointerMove: return "move";
    case InputEventType::Back: return "back";
    case InputEventType::Key: return "key";
    case InputEventType::Pad: return "pad";
  }
  return "move";
}

std::optional<InputEventType> EventType(const std::string& word) {
  for (InputEventType t : {InputEventType::PointerDown, InputEventType::PointerUp, InputEventType::PointerMove,
                           InputEventType::Back, InputEventType::Key, InputEventType::Pad})
    if (word == EventWord(t)) return t;
  return std::nullopt;
}

std::string Joined(const std::vector<std::string_view>& names) {
  std::string out;
  for (std::string_view n : names) out += (out.empty() ? "" : "|") + std::string(n);
  return out;
}

// Reads the header lines and the frame records; the end line and the
// checksum have been checked already.
class Reader {
 public:
  Reader(const std::vector<std::string>& lines, Recording* out) : lines_(lines), out_(out) {}

  // Empty when all is well, else what is wrong, with the line number.
  std::string Read() {
    size_t i = 1;  // line 0 is the magic line, checked already
    auto header = [&](const char* key, std::string* value) {
      if (i >= lines_.size()) return false;
      std::string prefix = std::string(key) + " ";
      if (lines_[i].rfind(prefix, 0) != 0) return false;
      *value = lines_[i].substr(prefix.size());
      ++i;
      return true;
    };
    std::string v;
    if (!header("version", &out_->version)) return At(i, "a \"version\" line was expected");
    if (!header("seed", &v) || !ParseWhole(v, &out_->seed)) return At(i, "a \"seed N\" line was expected");
    if (!header("scene", &out_->scene) || out_->scene.empty()) return At(i, "a \"scene NAME\" line was expected");
    if (!header("ads", &v) || (v != "on" && v != "off")) return At(i, "an \"ads on\" or \"ads off\" line was expected");
    out_->noAds = v == "off";
    if (!header("backend", &out_->backend)) return At(i, "a \"backend\" line was expected");
    if (!header("digest-every", &v) || !ParseWhole(v, &out_->digestEvery) || out_->digestEvery < 1)
      return At(i, "a \"digest-every N\" line (N at least 1) was expected");
    // The store is the text of a prefs.txt, with its own checksum.
    size_t count = 0;
    if (!header("store", &v) || !ParseWhole(v, &count)) return At(i, "a \"store N\" line was expected");
    if (count > lines_.size() - 1 - i) return At(i, "the store ends early");
    std::string store;
    for (size_t k = 0; k < count; ++k) store += lines_[i + k] + "\n";
    std::string problem;
    std::optional<PrefStore::Entries> entries = PrefStore::Parse(store, problem);
    if (!entries) return At(i, "the store: " + problem);
    out_->store = std::move(*entries);
    i += count;
    uint64_t last = 0;
    for (; i + 1 < lines_.size(); ++i) {
      std::vector<std::string> w = Words(lines_[i]);
      uint64_t frame = 0;
      if (w.size() < 2 || w[0].size() != 1 || !ParseWhole(w[1], &frame) || frame < 1)
        return At(i, "a record \"d|e|p|g FRAME ...\" was expected");
      if (frame < last) return At(i, "frame " + w[1] + " comes after frame " + std::to_string(last));
      if (frame > out_->frames)
        return At(i, "frame " + w[1] + " is past the last frame, " + std::to_string(out_->frames));
      last = frame;
      Recording::Frame& f = out_->marked[frame];
      const char kind = w[0][0];
      if (kind == 'd') {
        Ticks delta = 0;
        if (w.size() != 3 || !ParseWhole(w[2], &delta) || delta < 0) return At(i, "\"d FRAME TICKS\" was expected");
        f.delta = delta;
      } else if (kind == 'e') {
        std::optional<InputEventType> type = w.size() >= 3 ? EventType(w[2]) : std::nullopt;
        if (!type) return At(i, "\"e FRAME down|up|move|back|key|pad ...\" was expected");
        InputEvent e;
        e.type = *type;
        if (*type == InputEventType::Back) {
          if (w.size() != 3) return At(i, "\"e FRAME back\" takes nothing more");
        } else if (*type == InputEventType::Key) {
          std::optional<Key> key = w.size() == 4 ? KeyNamed(w[3]) : std::nullopt;
          if (!key) return At(i, "\"e FRAME key " + Joined(KeyNames()) + "\" was expected");
          e.key = *key;
        } else if (*type == InputEventType::Pad) {
          std::optional<PadButton> button = w.size() == 4 ? PadButtonNamed(w[3]) : std::nullopt;
          if (!button) return At(i, "\"e FRAME pad " + Joined(PadButtonNames()) + "\" was expected");
          e.pad = *button;
        } else if (w.size() != 6 || !ParseFloat(w[3], &e.screen.x) || !ParseFloat(w[4], &e.screen.y) ||
                   !ParseWhole(w[5], &e.pointerId)) {
          return At(i, "\"e FRAME " + w[2] + " X Y POINTER\" was expected");
        }
        f.events.push_back(e);
      } else if (kind == 'p') {
        if (w.size() != 3 || (w[2] != "pause" && w[2] != "resume"))
          return At(i, "\"p FRAME pause|resume\" was expected");
        f.pauses.push_back(w[2] == "pause");
      } else if (kind == 'g') {
        uint64_t digest = 0;
        if (w.size() != 3 || !ParseHex16(w[2], &digest))
          return At(i, "\"g FRAME DIGEST\" (16 hex digits) was expected");
        f.digest = digest;
      } else {
        return At(i, "unknown record \"" + w[0] + "\"");
      }
    }
    auto first = out_->marked.find(1);
    if (out_->frames > 0 && (first == out_->marked.end() || !first->second.delta))
      return At(i, "frame 1 has no \"d\" record with its real time");
    return {};
  }

 private:
  static std::string At(size_t index, const std::string& what) {
    return "damaged at line " + std::to_string(index + 1) + ": " + what;
  }

  const std::vector<std::string>& lines_;
  Recording* out_;
};

}  // namespace

Ticks Recording::DeltaOf(uint64_t frame) const {
  for (auto it = marked.upper_bound(frame); it != marked.begin();) {
    --it;
    if (it->second.delta) return *it->second.delta;
  }
  return 0;
}

bool Recording::Read(const std::filesystem::path& file, const std::string& expectedVersion, Recording* out,
                     std::string* error) {
  auto fail = [&](const std::string& why) {
    *error = "cannot replay " + file.string() + ": " + why;
    return false;
  };
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("it cannot be opened");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return fail("it cannot be read");
  if (text.rfind(std::string(kMagic) + "\n", 0) != 0) return fail("it is not a snackshift recording");
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      start = text.size();
    } else {
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
  }
  // The version first: a file of another build is refused for that, whatever
  // else it holds.
  const std::string versionLine = lines.size() > 1 ? lines[1] : std::string();
  if (versionLine.rfind("version ", 0) == 0 && versionLine.substr(8) != expectedVersion)
    return fail("it was made by snackshift " + versionLine.substr(8) + ", and this is " + expectedVersion +
                "; a recording replays only on the build that made it");
  const bool endsWithNewline = !text.empty() && text.back() == '\n';
  const std::string& lastLine = lines.back();
  if (!endsWithNewline || lastLine.rfind("end ", 0) != 0) {
    // The embedded store has an end line of its own, of three words.
    for (const std::string& line : lines)
      if (line.rfind("end ", 0) == 0 && Words(line).size() == 4)
        return fail("it is damaged: something follows its end line");
    return fail("it is cut short: it has " + std::to_string(lines.size()) +
                " lines and no end line (the run that made it did not finish)");
  }
  std::vector<std::string> w = Words(lastLine);
  uint64_t checksum = 0;
  if (w.size() != 4 || !ParseWhole(w[1], &out->frames) || !ParseHex16(w[2], &out->finalDigest) ||
      !ParseHex16(w[3], &checksum))
    return fail("damaged at line " + std::to_string(lines.size()) + ": \"end FRAMES DIGEST CHECKSUM\" was expected");
  uint64_t actual = 1469598103934665603ull;
  Mix(actual, std::string_view(text).substr(0, text.size() - lastLine.size() - 1));
  if (actual != checksum) return fail("it is damaged: its checksum does not match its contents");
  Reader reader(lines, out);
  if (std::string problem = reader.Read(); !problem.empty()) return fail(problem);
  return true;
}

bool RecordingWriter::Open(const std::filesystem::path& file, const Recording& header, std::string* error) {
  out_.open(file, std::ios::binary | std::ios::trunc);
  if (!out_) {
    *error = "cannot write the recording " + file.string() + ": it cannot be opened for writing";
    return false;
  }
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
  out_.flush();
  if (!out_) {
    *error = "cannot write the recording " + file.string();
    return false;
  }
  return true;
}

void RecordingWriter::Line(const std::string& text) {
  if (!out_.is_open()) return;
  std::string line = text + "\n";
  Mix(checksum_, line);
  out_ << line;
  // Often enough that a run that crashes leaves most of itself behind.
  if (++sinceFlush_ >= 256) {
    out_.flush();
    sinceFlush_ = 0;
  }
}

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

bool RecordingWriter::Finish(uint64_t frames, uint64_t finalDigest) {
  if (!out_.is_open()) return true;
  std::string line = "end " + std::to_string(frames) + " " + Hex16(finalDigest) + " " + Hex16(checksum_) + "\n";
  out_ << line;
  out_.flush();
  bool ok = static_cast<bool>(out_);
  out_.close();
  return ok;
}

}  // namespace snack
