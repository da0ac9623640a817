#include "engine/i18n/MessageCatalog.h"

#include <cstring>

#include "engine/Utf8.h"
#include "engine/scene/PrefabCache.h"

namespace snack {

namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagicSwapped = 0xde120495;
// A catalogue of the game's few hundred messages is tens of kilobytes.
constexpr uintmax_t kMaxFileBytes = 8u << 20;
constexpr char kContextEnd = '\x04';

uint32_t Swap(uint32_t v) { return (v >> 24) | ((v >> 8) & 0xff00) | ((v << 8) & 0xff0000) | (v << 24); }

// The .mo file as a sequence of 32-bit words in its own byte order.
class Words {
 public:
  Words(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}
  bool At(uint64_t offset, uint32_t* out) const {
    if (offset + 4 > bytes_.size()) return false;
    uint32_t v = 0;
    std::memcpy(&v, bytes_.data() + offset, 4);
    *out = swapped_ ? Swap(v) : v;
    return true;
  }
  // The string a table entry (length, offset) points at; it must end in NUL.
  bool String(uint64_t entry, std::string_view* out) const {
    uint32_t length = 0, offset = 0;
    if (!At(entry, &length) || !At(entry + 4, &offset)) return false;
    if (uint64_t{offset} + length + 1 > bytes_.size() || bytes_[uint64_t{offset} + length] != '\0') return false;
    *out = bytes_.substr(offset, length);
    return true;
  }

 private:
  std::string_view bytes_;
  bool swapped_;
};

std::vector<std::string> SplitForms(std::string_view s) {
  std::vector<std::string> forms;
  size_t at = 0;
  for (;;) {
    size_t nul = s.find('\0', at);
    forms.emplace_back(s.substr(at, nul == std::string_view::npos ? std::string_view::npos : nul - at));
    if (nul == std::string_view::npos) return forms;
    at = nul + 1;
  }
}

}  // namespace

std::string MessageCatalog::Key(std::string_view context, std::string_view id) {
  if (context.empty()) return std::string(id);
  std::string key;
  key.reserve(context.size() + 1 + id.size());
  key.append(context).push_back(kContextEnd);
  key.append(id);
  return key;
}

std::filesystem::path MessageCatalog::FileOf(const std::filesystem::path& localeDir, std::string_view code) {
  return localeDir / std::string(code) / "LC_MESSAGES" / (std::string(kTextDomain) + ".mo");
}

bool MessageCatalog::Read(std::string_view bytes, std::string* error) {
  entries_.clear();
  header_.clear();
  plural_ = PluralRule();
  auto fail = [&](const std::string& why) {
    entries_.clear();
    header_.clear();
    if (error) *error = why;
    return false;
  };
  uint32_t magic = 0;
  if (bytes.size() < 28) return fail("not a compiled catalogue (.mo): too short");
  std::memcpy(&magic, bytes.data(), 4);
  if (magic != kMagic && magic != kMagicSwapped) return fail("not a compiled catalogue (.mo): wrong magic number");
  Words words(bytes, magic == kMagicSwapped);
  uint32_t revision = 0, count = 0, originals = 0, translations = 0;
  words.At(4, &revision);
  words.At(8, &count);
  words.At(12, &originals);
  words.At(16, &translations);
  if ((revision >> 16) > 1) return fail("a compiled catalogue of revision " + std::to_string(revision >> 16));
  if (uint64_t{originals} + uint64_t{count} * 8 > bytes.size() ||
      uint64_t{translations} + uint64_t{count} * 8 > bytes.size())
    return fail("a damaged compiled catalogue: its tables run past the end");
  entries_.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    std::string_view original, translation;
    if (!words.String(originals + uint64_t{i} * 8, &original) ||
        !words.String(translations + uint64_t{i} * 8, &translation))
      return fail("a damaged compiled catalogue: entry " + std::to_string(i) + " points outside the file");
    if (!IsUtf8(original) || !IsUtf8(translation))
      return fail("entry " + std::to_string(i) + " is not UTF-8 (the catalogues are written in UTF-8)");
    std::string_view id = original.substr(0, original.find('\0'));
    if (id.empty()) {
      header_ = std::string(translation);
      continue;
    }
    std::vector<std::string> forms = SplitForms(translation);
    bool empty = true;
    for (const std::string& f : forms) empty = empty && f.empty();
    if (!empty) entries_[std::string(id)] = std::move(forms);
  }
  if (std::string type = HeaderField("Content-Type"); !type.empty() && type.find("charset=UTF-8") == std::string::npos)
    return fail("the catalogue is not in UTF-8 (" + type + ")");
  if (std::string rule = HeaderField("Plural-Forms"); !rule.empty()) {
    std::string why;
    if (!plural_.Read(rule, &why)) return fail(why);
  }
  return true;
}

bool MessageCatalog::ReadFile(const std::filesystem::path& localeDir, std::string_view code, std::string* error) {
  const std::filesystem::path file = FileOf(localeDir, code);
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  std::string bytes;
  std::string why;
  if (ec)
    why = "cannot read it (" + ec.message() + ")";
  else if (size > kMaxFileBytes)
    why = "it is larger than a catalogue can be (" + std::to_string(size) + " bytes)";
  else if (!scene::ReadTextFile(file, &bytes))
    why = "cannot read it";
  else if (Read(bytes, &why))
    return true;
  entries_.clear();
  if (error) *error = file.string() + ": " + why;
  return false;
}

const std::string* MessageCatalog::Find(std::string_view context, std::string_view id) const {
  auto it = entries_.find(Key(context, id));
  return it == entries_.end() || it->second.front().empty() ? nullptr : &it->second.front();
}

const std::string* MessageCatalog::FindPlural(std::string_view context, std::string_view id, uint64_t n) const {
  auto it = entries_.find(Key(context, id));
  if (it == entries_.end()) return nullptr;
  const size_t form = static_cast<size_t>(plural_.FormFor(n));
  if (form >= it->second.size() || it->second[form].empty()) return nullptr;
  return &it->second[form];
}

std::string MessageCatalog::HeaderField(std::string_view name) const {
  size_t at = 0;
  while (at < header_.size()) {
    size_t end = header_.find('\n', at);
    if (end == std::string::npos) end = header_.size();
    std::string_view line(header_.data() + at, end - at);
    if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ':') {
      line.remove_prefix(name.size() + 1);
      while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
      return std::string(line);
    }
    at = end + 1;
  }
  return {};
}

}  // namespace snack
