#include "engine/PrefStore.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/Utf8.h"

namespace snack {

namespace {

// The header of a version 1 file; version 2's differs in its digit only.
constexpr std::string_view kHeader = "snackshift-prefs 1\n";
constexpr std::string_view kHeaderName = "snackshift-prefs ";
constexpr std::size_t kVersionDigit = kHeaderName.size();
// "end <count> <checksum>\n" at its longest: a 20-digit count.
constexpr std::size_t kMaxEndLineBytes = 4 + 20 + 1 + 16 + 1;

constexpr uint64_t kFnvBasis = 0xcbf29ce484222325ULL;
constexpr uint64_t kFnvPrime = 0x100000001b3ULL;

// FNV-1a, going on from `hash` (the sum of the bytes before these).
uint64_t Fnv1a(std::string_view bytes, uint64_t hash = kFnvBasis) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= kFnvPrime;
  }
  return hash;
}

// Version 2's checksum carried on over the next block's sum. Both steps are
// one to one, so a sum that differs in one block always differs at the end;
// and the blocks' order counts.
uint64_t WithBlock(uint64_t checksum, uint64_t blockSum) { return (checksum ^ blockSum) * kFnvPrime; }

// The checksum of `text`, a header and whole lines, in the version its
// header names.
uint64_t Checksum(std::string_view text) {
  if (text[kVersionDigit] == '1') return Fnv1a(text);
  uint64_t checksum = Fnv1a(text.substr(0, kHeader.size()));
  std::string_view rest = text.substr(kHeader.size());
  while (!rest.empty()) {
    std::size_t end = 0;
    for (std::size_t line = 0; line < PrefStore::kBlockLines && end < rest.size(); ++line) {
      const std::size_t lineEnd = rest.find('\n', end);
      end = lineEnd == std::string_view::npos ? rest.size() : lineEnd + 1;
    }
    checksum = WithBlock(checksum, Fnv1a(rest.substr(0, end)));
    rest.remove_prefix(end);
  }
  return checksum;
}

// The version digit of a file's header, '1' or '2'; 0 when it has neither.
char VersionOf(std::string_view text) {
  if (text.size() < kHeader.size() || !text.starts_with(kHeaderName) || text[kHeader.size() - 1] != '\n') return 0;
  const char digit = text[kVersionDigit];
  return digit == '1' || digit == '2' ? digit : 0;
}

// The version digit a file of this many bytes before its end line is
// written with.
char VersionFor(std::size_t bytes) { return bytes < PrefStore::kLargeFileBytes ? '1' : '2'; }

// Pads with zeros to exactly 16 digits, because Parse refuses a checksum of any other length. The
// 17th byte holds the terminator.
std::string Hex16(uint64_t value) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(value));
  return buf;
}

// A key byte the file writes as an escape.
bool NeedsEscape(unsigned char c) { return c == '\\' || c < 0x20 || c == 0x7f; }

// Appends a key as the file writes it: plain bytes as they are, backslash,
// tab, line breaks and other control bytes as \\, \t, \n, \r or \xHH.
void AppendEscaped(std::string& out, std::string_view key) {
  while (!key.empty()) {
    std::size_t plain = 0;
    while (plain < key.size() && !NeedsEscape(static_cast<unsigned char>(key[plain]))) ++plain;
    out.append(key.data(), plain);
    if (plain == key.size()) return;
    const unsigned char c = static_cast<unsigned char>(key[plain]);
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default: {
        const char digits[] = "0123456789abcdef";
        const char escape[4] = {'\\', 'x', digits[c >> 4], digits[c & 15]};
        out.append(escape, sizeof escape);
      }
    }
    key.remove_prefix(plain + 1);
  }
}

std::string EscapeKey(std::string_view key) {
  std::string out;
  AppendEscaped(out, key);
  return out;
}

std::size_t EscapedSize(std::string_view key) {
  std::size_t size = 0;
  for (unsigned char c : key) size += !NeedsEscape(c) ? 1 : (c == '\\' || c == '\t' || c == '\n' || c == '\r') ? 2 : 4;
  return size;
}

std::size_t DigitsOf(int32_t value) {
  char buf[16];
  return static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, value).ptr - buf);
}

// Writes an entry's line at `at`, which has room for LineBytes of it; the
// end of what was written.
char* WriteLine(char* at, std::string_view key, int32_t value) {
  std::size_t plain = 0;
  while (plain < key.size() && !NeedsEscape(static_cast<unsigned char>(key[plain]))) ++plain;
  std::memcpy(at, key.data(), plain);
  at += plain;
  for (unsigned char c : key.substr(plain)) {
    if (!NeedsEscape(c)) {
      *at++ = static_cast<char>(c);
      continue;
    }
    *at++ = '\\';
    switch (c) {
      case '\\':
        *at++ = '\\';
        break;
      case '\t':
        *at++ = 't';
        break;
      case '\n':
        *at++ = 'n';
        break;
      case '\r':
        *at++ = 'r';
        break;
      default: {
        const char digits[] = "0123456789abcdef";
        *at++ = 'x';
        *at++ = digits[c >> 4];
        *at++ = digits[c & 15];
      }
    }
  }
  *at++ = '\t';
  at = std::to_chars(at, at + 11, value).ptr;
  *at++ = '\n';
  return at;
}

// An entry's line, appended to `out`: no allocation but the text's own.
void AppendLine(std::string& out, std::string_view key, int32_t value) {
  AppendEscaped(out, key);
  char line[16];
  line[0] = '\t';
  char* end = std::to_chars(line + 1, line + sizeof line - 1, value).ptr;
  *end++ = '\n';
  out.append(line, static_cast<std::size_t>(end - line));
}

std::string EndLine(std::size_t count, uint64_t checksum) {
  return "end " + std::to_string(count) + " " + Hex16(checksum) + "\n";
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool UnescapeKey(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i == text.size()) return false;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 'x': {
        if (i + 2 >= text.size()) return false;
        int hi = HexDigit(text[i + 1]);
        int lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

// Succeeds only if the number uses up the whole text. "12a" returns false with no error code set,
// while a number too big for Int returns false with result_out_of_range, which lets Parse word the
// two cases differently.
template <typename Int>
bool ParseWhole(std::string_view text, Int& value, std::errc& error) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  error = ec;
  return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  quoted += EscapeKey(text);
  quoted += '"';
  return quoted;
}

std::string LineProblem(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

std::string OsReason(int err) { return std::strerror(err); }

// The bytes one entry takes in the file.
std::size_t LineBytes(std::string_view key, int32_t value) { return EscapedSize(key) + 1 + DigitsOf(value) + 1; }

std::size_t BodyBytes(const PrefStore::Entries& entries) {
  std::size_t bytes = kHeader.size();
  for (const auto& [key, value] : entries) bytes += LineBytes(key, value);
  return bytes;
}

// Local time to the second, so two calls within one second return the same text and SetAside needs
// its numeric suffix.
std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

bool PathTaken(const std::filesystem::path& path) {
  // Looks at the link itself rather than its target, so a dangling link also counts as taken.
  std::error_code ec;
  auto status = std::filesystem::symlink_status(path, ec);
  // When in doubt, count it as taken: a set-aside must never replace anything.
  if (ec) return ec != std::errc::no_such_file_or_directory;
  return status.type() != std::filesystem::file_type::not_found;
}

}  // namespace

PrefStore::PrefStore(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(log), bodyBytes_(kHeader.size()), text_(kHeader) {}

void PrefStore::UseFileOps(FileOps* ops) { writer_.UseOps(ops); }

const std::string& PrefStore::Refusal() const { return refusal_; }

void PrefStore::Load() {
  entries_.clear();
  text_.assign(kHeader);
  blocks_.clear();
  remakeFrom_ = 0;
  bodyBytes_ = kHeader.size();
  dirty_ = false;
  flushRequested_ = false;
  keepOffFile_ = false;
  refusal_.clear();
  // The game holds the folder: whatever temporary files are there, a killed
  // game left.
  FileWriter::RemoveTemporaries(file_, false);
  if (FileWriter::Inspect(file_).kind == FileWriter::Entry::Kind::Link) {
    // Replacing the link would take the player's store away from where it
    // points; writing through it would let a link aim the game's writes
    // anywhere. Neither is done, and nothing is lost.
    std::error_code ec;
    std::filesystem::path target = std::filesystem::read_symlink(file_, ec);
    keepOffFile_ = true;
    refusal_ = "the preferences file " + file_.string() + " is a symbolic link" +
               (ec ? std::string() : " (to " + target.string() + ")") +
               ", and the game never writes through a link; put the file itself in its place, or keep the "
               "whole data folder where the file is";
    return;
  }

  std::string text;
  std::string problem;
  bool missing = false;
  if (!FileWriter::ReadOwn(file_, kMaxFileBytes, text, missing, problem)) {
    if (!missing) SetAside(problem);
    return;
  }
  std::optional<Entries> parsed = Parse(text, problem);
  if (!parsed) {
    SetAside(problem);
    return;
  }
  entries_ = std::move(*parsed);
  bodyBytes_ = BodyBytes(entries_);
}

void PrefStore::SetAside(const std::string& problem) {
  std::filesystem::path base = file_;
  base += ".damaged-" + TimeStamp();
  std::filesystem::path aside = base;
  constexpr int kMaxSuffix = 1000;
  int n = 1;
  while (PathTaken(aside) && n < kMaxSuffix) {
    aside = base;
    aside += '-';
    aside += std::to_string(++n);
  }
  std::string failure;
  if (PathTaken(aside)) {
    failure = "every name up to " + aside.string() + " is taken";
  } else if (::rename(file_.c_str(), aside.c_str()) != 0) {
    failure = "could not be moved to " + aside.string() + ": " + OsReason(errno);
  }
  if (!failure.empty()) {
    keepOffFile_ = true;
    log_.Warning("preferences file " + file_.string() + " is damaged (" + problem + ") and " + failure +
                 "; starting with empty preferences and leaving the file untouched, so nothing will be "
                 "saved this session");
    return;
  }
  log_.Warning("preferences file " + file_.string() + " is damaged (" + problem + "); moved it to " + aside.string() +
               " and started with empty preferences");
}

// Binary search, valid only while entries_ is sorted by key. The bound is the first key not less
// than the one sought, so equality still has to be tested.
PrefStore::Entries::const_iterator PrefStore::Find(std::string_view key) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const auto& entry, std::string_view k) { return entry.first < k; });
  if (it != entries_.end() && it->first == key) return it;
  return entries_.end();
}

bool PrefStore::HasKey(std::string_view key) const { return Find(key) != entries_.end(); }

int32_t PrefStore::GetInt(std::string_view key, int32_t defaultValue) const {
  auto it = Find(key);
  return it == entries_.end() ? defaultValue : it->second;
}

bool PrefStore::SetInt(std::string_view key, int32_t value, std::string* why) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const auto& entry, std::string_view k) { return entry.first < k; });
  const bool present = it != entries_.end() && it->first == key;
  if (present && it->second == value) return true;
  std::string refusal;
  if (!IsUtf8(key)) {
    refusal = "the key is not UTF-8 text";
  } else {
    std::size_t bytes = bodyBytes_ + LineBytes(key, value) - (present ? LineBytes(key, it->second) : 0);
    if (bytes + kMaxEndLineBytes > kMaxFileBytes)
      refusal = "the preferences file would grow past " + std::to_string(kMaxFileBytes) +
                " bytes, more than the game reads back";
    else
      bodyBytes_ = bytes;
  }
  if (!refusal.empty()) {
    std::string shown = EscapeNonUtf8(key.substr(0, std::min<std::size_t>(key.size(), 80)));
    refusal = "cannot store the key \"" + shown + (key.size() > 80 ? "..." : "") + "\": " + refusal;
    if (why)
      *why = refusal;
    else
      log_.Error(refusal);
    return false;
  }
  const std::size_t block = static_cast<std::size_t>(it - entries_.begin()) / kBlockLines;
  if (present) {
    it->second = value;
    if (block < remakeFrom_) blocks_[block].changed = true;
  } else {
    entries_.emplace(it, std::string(key), value);
    remakeFrom_ = std::min(remakeFrom_, block);
  }
  dirty_ = true;
  return true;
}

bool PrefStore::Flush() {
  if (!dirty_) return true;
  if (keepOffFile_) {
    log_.Error("not saving preferences to " + file_.string() + ": " +
               (refusal_.empty() ? "that file is damaged and could not be moved aside, and saving would destroy it"
                                 : "it is a symbolic link"));
    return false;
  }
  std::string problem;
  std::filesystem::path folder = file_.parent_path();
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) problem = "cannot create folder " + folder.string() + ": " + ec.message();
  // Only the blocks that changed are made again and summed again.
  RemakeText();
  const char version = VersionFor(bodyBytes_);
  text_[kVersionDigit] = version;
  uint64_t checksum = 0;
  if (version == '1') {
    checksum = Fnv1a(text_);
  } else {
    checksum = Fnv1a(std::string_view(text_).substr(0, kHeader.size()));
    for (const Block& block : blocks_) checksum = WithBlock(checksum, block.sum);
  }
  FileWriter::Pending file;
  if (problem.empty() && writer_.Begin(file_, file, &problem)) {
    file.Write(text_);
    file.Write(EndLine(entries_.size(), checksum));
    file.Commit(&problem);
  }
  if (!problem.empty()) {
    log_.Error("could not save preferences to " + file_.string() + ": " + problem);
    return false;
  }
  dirty_ = false;
  ++flushWrites_;
  return true;
}

void PrefStore::RemakeText() {
  std::size_t changed = 0;
  std::size_t firstChanged = remakeFrom_;
  for (std::size_t b = 0; b < remakeFrom_; ++b) {
    if (!blocks_[b].changed) continue;
    firstChanged = std::min(firstChanged, b);
    ++changed;
  }
  if (changed > kMostChangedInPlace) remakeFrom_ = firstChanged;
  // A block whose lines are the same keys as before is made again in its
  // place, the text after it moving by what its length changed.
  for (std::size_t b = firstChanged; b < remakeFrom_; ++b) {
    if (!blocks_[b].changed) continue;
    const std::size_t begin = blocks_[b].offset;
    const std::size_t end = b + 1 < blocks_.size() ? blocks_[b + 1].offset : text_.size();
    std::size_t bytes = 0;
    const std::size_t last = std::min(entries_.size(), (b + 1) * kBlockLines);
    for (std::size_t i = b * kBlockLines; i < last; ++i) bytes += LineBytes(entries_[i].first, entries_[i].second);
    text_.replace(begin, end - begin, bytes, '\0');
    for (std::size_t later = b + 1; later < blocks_.size(); ++later)
      blocks_[later].offset = blocks_[later].offset + bytes - (end - begin);
    WriteBlock(b);
  }
  // From the first block whose lines moved on, everything is made again,
  // written in place into room made once (bodyBytes_ is the text's length).
  std::size_t at = remakeFrom_ < blocks_.size() ? blocks_[remakeFrom_].offset : text_.size();
  blocks_.resize(remakeFrom_);
  text_.resize(bodyBytes_);
  for (std::size_t first = remakeFrom_ * kBlockLines; first < entries_.size(); first += kBlockLines) {
    blocks_.push_back(Block{at, 0, false});
    at = WriteBlock(blocks_.size() - 1);
  }
  remakeFrom_ = blocks_.size();
}

std::size_t PrefStore::WriteBlock(std::size_t b) {
  Block& block = blocks_[b];
  char* const begin = text_.data() + block.offset;
  char* at = begin;
  const std::size_t last = std::min(entries_.size(), (b + 1) * kBlockLines);
  for (std::size_t i = b * kBlockLines; i < last; ++i) at = WriteLine(at, entries_[i].first, entries_[i].second);
  block.sum = Fnv1a(std::string_view(begin, static_cast<std::size_t>(at - begin)));
  block.changed = false;
  return static_cast<std::size_t>(at - text_.data());
}

bool PrefStore::Dirty() const { return dirty_; }

void PrefStore::RequestFlush() { flushRequested_ = true; }

bool PrefStore::FlushRequested() const { return flushRequested_; }

bool PrefStore::FlushIfRequested() {
  if (!flushRequested_) return true;
  // Cleared before the attempt, so a failing disk is not retried on every call. The store stays
  // dirty and waits for another request or a direct Flush.
  flushRequested_ = false;
  return Flush();
}

PrefStore::Entries PrefStore::All() const { return entries_; }

const std::filesystem::path& PrefStore::File() const { return file_; }

int PrefStore::FlushWrites() const { return flushWrites_; }

std::string PrefStore::Format(const Entries& entries) {
  std::string text;
  text.reserve(BodyBytes(entries) + kMaxEndLineBytes);
  text += kHeader;
  for (const auto& [key, value] : entries) AppendLine(text, key, value);
  text[kVersionDigit] = VersionFor(text.size());
  text += EndLine(entries.size(), Checksum(text));
  return text;
}

std::optional<PrefStore::Entries> PrefStore::Parse(std::string_view text, std::string& problem) {
  if (!VersionOf(text)) {
    if (text.empty()) {
      problem = "the file is empty";
    } else if (text.starts_with(kHeaderName)) {
      std::string_view version = text.substr(kHeaderName.size());
      version = version.substr(0, std::min(version.find('\n'), std::size_t{20}));
      problem = "unsupported format version " + Quote(version);
    } else {
      problem = "line 1: not a preferences file header";
    }
    return std::nullopt;
  }
  if (text.back() != '\n') {
    problem = "the last line is cut off";
    return std::nullopt;
  }

  std::string_view body = text.substr(0, text.size() - 1);
  std::size_t lastBreak = body.rfind('\n');
  std::size_t endStart = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
  std::string_view endLine = body.substr(endStart);
  int lineCount = static_cast<int>(std::count(text.begin(), text.end(), '\n'));

  std::size_t countStart = 4;
  std::size_t countEnd = endLine.find(' ', countStart);
  uint64_t expectedCount = 0;
  uint64_t expectedSum = 0;
  std::errc ec{};
  if (endStart < kHeader.size() || !endLine.starts_with("end ") || countEnd == std::string_view::npos ||
      !ParseWhole(endLine.substr(countStart, countEnd - countStart), expectedCount, ec)) {
    problem = "the closing \"end\" line is missing or malformed, so the file may be cut short";
    return std::nullopt;
  }
  std::string_view sumText = endLine.substr(countEnd + 1);
  if (sumText.size() != 16 || !std::all_of(sumText.begin(), sumText.end(),
                                           [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); })) {
    problem = LineProblem(lineCount, "malformed checksum " + Quote(sumText));
    return std::nullopt;
  }
  std::from_chars(sumText.data(), sumText.data() + sumText.size(), expectedSum, 16);
  uint64_t actualSum = Checksum(text.substr(0, endStart));
  if (actualSum != expectedSum) {
    problem = "checksum mismatch: the file says " + std::string(sumText) + ", the contents give " + Hex16(actualSum);
    return std::nullopt;
  }

  struct Parsed {
    std::string key;
    int32_t value;
    int line;
  };
  std::vector<Parsed> rows;
  std::string_view rest = text.substr(kHeader.size(), endStart - kHeader.size());
  int lineNumber = 1;
  while (!rest.empty()) {
    ++lineNumber;
    std::size_t lineEnd = rest.find('\n');
    std::string_view line = rest.substr(0, lineEnd);
    rest.remove_prefix(lineEnd + 1);

    std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      problem = LineProblem(lineNumber, "no tab between key and value");
      return std::nullopt;
    }
    Parsed row{};
    row.line = lineNumber;
    if (!UnescapeKey(line.substr(0, tab), row.key)) {
      problem = LineProblem(lineNumber, "bad escape in key " + Quote(line.substr(0, tab)));
      return std::nullopt;
    }
    std::string_view valueText = line.substr(tab + 1);
    if (!ParseWhole(valueText, row.value, ec)) {
      problem = LineProblem(
          lineNumber, (ec == std::errc::result_out_of_range ? "value out of range " : "bad value ") + Quote(valueText));
      return std::nullopt;
    }
    rows.push_back(std::move(row));
  }
  if (rows.size() != expectedCount) {
    problem = "the closing line promises " + std::to_string(expectedCount) + " keys but there are " +
              std::to_string(rows.size());
    return std::nullopt;
  }

  std::stable_sort(rows.begin(), rows.end(), [](const Parsed& a, const Parsed& b) { return a.key < b.key; });
  Entries entries;
  entries.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!entries.empty() && rows[i].key == entries.back().first) {
      problem = LineProblem(
          rows[i].line, "key " + Quote(rows[i].key) + " already appeared on line " + std::to_string(rows[i - 1].line));
      return std::nullopt;
    }
    entries.emplace_back(std::move(rows[i].key), rows[i].value);
  }
  return entries;
}

}  // namespace snack
