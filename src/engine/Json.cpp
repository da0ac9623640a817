#include "engine/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace snack {

Json::Json(uint64_t u) {
  if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    value_ = static_cast<int64_t>(u);
  } else {
    value_ = u;
  }
}

Json::Kind Json::GetKind() const {
  // In the order of value_'s alternatives.
  static constexpr Kind kKinds[] = {Kind::Null,   Kind::Bool,   Kind::Number, Kind::Number,
                                    Kind::Number, Kind::String, Kind::Array,  Kind::Object};
  static_assert(std::size(kKinds) == std::variant_size_v<decltype(value_)>);
  return kKinds[value_.index()];
}

bool Json::IsInteger() const {
  if (std::holds_alternative<int64_t>(value_) || std::holds_alternative<uint64_t>(value_)) return true;
  if (!std::holds_alternative<double>(value_)) return false;
  double d = std::get<double>(value_);
  return std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.2e18;
}

double Json::AsNumber() const {
  if (auto* i = std::get_if<int64_t>(&value_)) return static_cast<double>(*i);
  if (auto* u = std::get_if<uint64_t>(&value_)) return static_cast<double>(*u);
  return std::get<double>(value_);
}

// Open addressing over the members' positions: a slot holds a position plus
// one, 0 when free, and the table is kept at most half full.
struct Json::Object::Index {
  std::vector<uint32_t> slots;
  std::size_t indexed = 0;  // the members indexed, from the first on

  static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>()(key); }
};

namespace {

// Below this many members a look along them is as quick as the index.
constexpr std::size_t kIndexFrom = 16;

}  // namespace

Json::Object::Object(const Object& other) : std::vector<Member>(other) {
  if (other.index_) index_ = std::make_unique<Index>(*other.index_);
}

Json::Object& Json::Object::operator=(const Object& other) {
  if (this == &other) return *this;
  std::vector<Member>::operator=(other);
  index_ = other.index_ ? std::make_unique<Index>(*other.index_) : nullptr;
  return *this;
}

Json::Object::Object() = default;
Json::Object::Object(Object&& other) noexcept = default;
Json::Object& Json::Object::operator=(Object&& other) noexcept = default;
Json::Object::~Object() = default;

std::size_t Json::Object::Position(std::string_view key) const {
  const std::size_t indexed = index_ ? index_->indexed : 0;
  if (index_) {
    const std::size_t mask = index_->slots.size() - 1;
    for (std::size_t slot = Index::Hash(key) & mask; index_->slots[slot] != 0; slot = (slot + 1) & mask) {
      const std::size_t at = index_->slots[slot] - 1;
      if ((*this)[at].first == key) return at;
    }
  }
  // Members added past the index (none, when all were added through Add).
  for (std::size_t at = indexed; at < size(); ++at)
    if ((*this)[at].first == key) return at;
  return size();
}

void Json::Object::IndexMembers() {
  if (size() < kIndexFrom && !index_) return;
  if (!index_) index_ = std::make_unique<Index>();
  Index& index = *index_;
  if (index.slots.size() < 2 * size()) {
    std::size_t slots = 64;
    while (slots < 4 * size()) slots *= 2;
    index.slots.assign(slots, 0);
    index.indexed = 0;
  }
  const std::size_t mask = index.slots.size() - 1;
  for (; index.indexed < size(); ++index.indexed) {
    std::size_t slot = Index::Hash((*this)[index.indexed].first) & mask;
    while (index.slots[slot] != 0) slot = (slot + 1) & mask;
    index.slots[slot] = static_cast<uint32_t>(index.indexed + 1);
  }
}

const Json* Json::Object::Find(std::string_view key) const {
  std::size_t at = Position(key);
  return at < size() ? &(*this)[at].second : nullptr;
}

Json* Json::Object::Find(std::string_view key) {
  std::size_t at = Position(key);
  return at < size() ? &(*this)[at].second : nullptr;
}

Json& Json::Object::Add(std::string key, Json value) {
  emplace_back(std::move(key), std::move(value));
  IndexMembers();
  return back().second;
}

const Json* Json::Find(std::string_view key) const { return IsObject() ? AsObject().Find(key) : nullptr; }

Json* Json::Find(std::string_view key) { return IsObject() ? AsObject().Find(key) : nullptr; }

Json& Json::Set(std::string_view key, Json value) {
  if (IsNull()) value_ = Object{};
  auto& obj = AsObject();
  if (Json* existing = obj.Find(key)) {
    *existing = std::move(value);
    return *existing;
  }
  return obj.Add(std::string(key), std::move(value));
}

Json& Json::Push(Json value) {
  if (IsNull()) value_ = Array{};
  auto& arr = AsArray();
  arr.push_back(std::move(value));
  return arr.back();
}

bool Json::operator==(const Json& other) const {
  if (value_.index() == other.value_.index()) return value_ == other.value_;
  // Different kinds of number: an integer and a double compare by value. The
  // two integer kinds never hold the same number.
  bool eitherDouble = std::holds_alternative<double>(value_) || std::holds_alternative<double>(other.value_);
  return IsNumber() && other.IsNumber() && eitherDouble && AsNumber() == other.AsNumber();
}

const char* Json::KindName(Kind k) {
  switch (k) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return "bool";
    case Kind::Number:
      return "number";
    case Kind::String:
      return "string";
    case Kind::Array:
      return "array";
    case Kind::Object:
      return "object";
  }
  return "?";
}

// Writes text the library's serializer writes, byte for byte (a digest of
// the game's state is a sum of this text), without building the library's
// values first: plain text and whole numbers directly, and anything that
// needs escaping or a shortest round-trip form through the library.
struct JsonWriter {
  using Library = nlohmann::ordered_json;

  static void Text(const std::string& s, std::string& out) {
    const bool plain =
        std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    if (!plain) {
      out += Library(s).dump(-1, ' ', false, Library::error_handler_t::replace);
      return;
    }
    out += '"';
    out += s;
    out += '"';
  }

  template <class Int>
  static void Whole(Int i, std::string& out) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, i);
    out.append(buffer, end);
  }

  // Whole doubles are written as integers (a position of 640 reads "640",
  // not "640.0"); the rest at the library's shortest round-trip text.
  static void Number(double d, std::string& out) {
    if (!std::isfinite(d))
      out += "null";
    else if (std::floor(d) == d && std::fabs(d) < 1e15)
      Whole(static_cast<int64_t>(d), out);
    else
      out += Library(d).dump();
  }

  static void Write(const Json& j, std::string& out) {
    const auto& v = j.value_;
    if (auto* b = std::get_if<bool>(&v)) {
      out += *b ? "true" : "false";
    } else if (auto* i = std::get_if<int64_t>(&v)) {
      Whole(*i, out);
    } else if (auto* u = std::get_if<uint64_t>(&v)) {
      Whole(*u, out);
    } else if (auto* d = std::get_if<double>(&v)) {
      Number(*d, out);
    } else if (auto* s = std::get_if<std::string>(&v)) {
      Text(*s, out);
    } else if (auto* a = std::get_if<Json::Array>(&v)) {
      out += '[';
      for (std::size_t k = 0; k < a->size(); ++k) {
        if (k) out += ',';
        Write((*a)[k], out);
      }
      out += ']';
    } else if (auto* o = std::get_if<Json::Object>(&v)) {
      out += '{';
      for (std::size_t k = 0; k < o->size(); ++k) {
        if (k) out += ',';
        Text((*o)[k].first, out);
        out += ':';
        Write((*o)[k].second, out);
      }
      out += '}';
    } else {
      out += "null";
    }
  }
};

std::string Json::Dump() const {
  std::string out;
  JsonWriter::Write(*this, out);
  return out;
}

JsonError::JsonError(const std::string& message, int l, int c)
    : std::runtime_error("line " + std::to_string(l) + ", column " + std::to_string(c) + ": " + message),
      line(l),
      column(c) {}

namespace {

// Past spaces, line breaks and comments, the way the library skips them. It
// stops at a /* comment that never ends, which is then the offending token.
size_t SkipBlanks(std::string_view text, size_t at) {
  while (at < text.size()) {
    char c = text[at];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      ++at;
    } else if (text.compare(at, 2, "//") == 0) {
      at = std::min(text.find_first_of("\n\r", at), text.size());
    } else if (text.compare(at, 2, "/*") == 0) {
      size_t end = text.find("*/", at + 2);
      if (end == std::string_view::npos) return at;
      at = end + 2;
    } else {
      break;
    }
  }
  return at;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where the string token that ends just before `end` opens: the nearest
// quote before it that no backslash escapes.
size_t StringStart(std::string_view text, size_t end) {
  for (size_t i = end - 1; i-- > 0;) {
    if (text[i] != '"') continue;
    size_t slashes = 0;
    while (slashes < i && text[i - 1 - slashes] == '\\') ++slashes;
    if (slashes % 2 == 0) return i;
  }
  return 0;
}

std::string Shown(char c) {
  if (c >= 0x20 && c < 0x7f) return std::string("character '") + c + "'";
  char buf[16];
  std::snprintf(buf, sizeof buf, "byte 0x%02X", static_cast<unsigned char>(c));
  return buf;
}

// Hands the text to the library a character at a time and counts them, so
// the builder knows how far the library has read when it reports a token.
class CountingReader {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingReader(const char* at, size_t* read) : at_(at), read_(read) {}
  reference operator*() const { return *at_; }
  CountingReader& operator++() {
    ++at_;
    ++*read_;
    return *this;
  }
  CountingReader operator++(int) {
    CountingReader before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingReader& other) const { return at_ == other.at_; }

 private:
  const char* at_;
  size_t* read_;
};

// Builds our values from the library's reading events. The library tells
// how far it read, not where a token starts, so the builder remembers where
// the last token it was given ends and finds the offending one from there;
// it also refuses duplicate keys and too deep a nesting, and spots the
// trailing commas the library does not take.
class Builder : public nlohmann::json_sax<nlohmann::json> {
 public:
  static constexpr size_t kMaxDepth = 200;

  Builder(std::string_view text, const size_t* read, std::vector<std::pair<int, size_t>>* keys)
      : text_(text), read_(read), keys_(keys) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") end_ = 3;  // the library skips a UTF-8 byte order mark
  }

  bool null() override { return Add(Json(), *read_); }
  bool boolean(bool b) override { return Add(Json(b), *read_); }
  bool number_integer(number_integer_t i) override { return AddNumber(Json(int64_t{i})); }
  bool number_unsigned(number_unsigned_t u) override { return AddNumber(Json(uint64_t{u})); }
  bool number_float(number_float_t d, const string_t&) override { return AddNumber(Json(d)); }
  bool string(string_t& s) override { return Add(Json(std::move(s)), *read_); }
  bool binary(binary_t&) override { return false; }  // only binary formats have these
  bool start_object(std::size_t) override { return Open(Json::MakeObject()); }
  bool start_array(std::size_t) override { return Open(Json::MakeArray()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& k) override {
    if (open_.back()->AsObject().Find(k)) return Refuse(StringStart(text_, *read_), "duplicate key \"" + k + "\"");
    if (keys_) keys_->emplace_back(static_cast<int>(open_.size()), StringStart(text_, *read_));
    key_ = std::move(k);
    Took(Last::Key, *read_);
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    const std::string what = e.what();
    size_t wordsEnd = what.find("; last read: '");
    bool unreadable = wordsEnd != std::string::npos;  // the library could not read the token itself
    auto libraryWords = [&] {
      size_t from = what.find(" - ");
      return from < wordsEnd ? what.substr(from + 3, wordsEnd - from - 3) : what;
    };

    bool inArray = !open_.empty() && open_.back()->IsArray();
    size_t separator = 0;
    size_t at = NextToken(&separator);  // where the offending token starts
    bool took = at != separator;        // the library took a ',' or ':' before it
    bool atEnd = at >= text_.size();
    char c = atEnd ? '\0' : text_[at];

    if (!atEnd && text_.compare(at, 2, "/*") == 0) return Refuse(at, "unterminated /* comment");
    if (last_ == Last::Value && !took) {  // the document or a member has just ended
      if (lastWasNumber_ && at == end_ && IsDigit(c))
        return Refuse(at - 1, "a number cannot start with a 0 followed by digits (write 1, not 01)");
      if (open_.empty()) return Refuse(at, "unexpected text after the end of the document");
      return Refuse(at, inArray ? "expected ',' or ']' in array" : "expected ',' or '}' in object");
    }
    if (last_ == Last::Key && !took) return Refuse(at, "expected ':' after key \"" + key_ + "\"");
    if (last_ == Last::Value && c == (inArray ? ']' : '}')) {
      trailingComma_ = separator;
      return false;
    }
    // Inside a string (a key or a value) the position is just past the
    // offending character.
    if (unreadable && c == '"') return Refuse(std::min(position, text_.size()), libraryWords());
    bool keyDue = !open_.empty() && !inArray && last_ != Last::Key;
    if (keyDue) return Refuse(at, atEnd ? "unterminated object" : "expected a quoted key");
    // A value is due.
    if (atEnd) return Refuse(at, inArray ? "unterminated array" : "unexpected end of text, expected a value");
    if (unreadable && (c == '-' || IsDigit(c))) return Refuse(at, libraryWords());
    if (e.id == 406) return Refuse(at, "number " + std::string(text_.substr(at, position - at)) + " is out of range");
    return Refuse(at, "unexpected " + Shown(c));
  }

  // The value read; for a text that is refused, the reason is thrown.
  Json Finish() {
    // Only blanks may follow the document; the library stops at a NUL byte
    // as if the text ended there.
    if (size_t rest = SkipBlanks(text_, end_); rest < text_.size()) {
      Refuse(rest, "unexpected text after the end of the document");
      Throw();
    }
    return std::move(root_);
  }

  // Where the library stopped at a trailing comma, which we allow.
  std::optional<size_t> TrailingComma() const { return trailingComma_; }

  [[noreturn]] void Throw() const {
    int line = 1, column = 1;
    for (size_t i = 0; i < problemAt_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw JsonError(problem_, line, column);
  }

 private:
  enum class Last { Nothing, Opening, Key, Value };

  void Took(Last what, size_t end) {
    last_ = what;
    end_ = end;
  }

  bool Add(Json value, size_t end) {
    Place(std::move(value));
    Took(Last::Value, end);
    lastWasNumber_ = false;
    return true;
  }

  // Where the token after the last one reported starts: past blanks, and
  // past the separator the library takes there (',' after a member, ':'
  // after a key), which goes to `separator`.
  size_t NextToken(size_t* separator) const {
    *separator = SkipBlanks(text_, end_);
    char next = *separator < text_.size() ? text_[*separator] : '\0';
    bool took = (last_ == Last::Value && !open_.empty() && next == ',') || (last_ == Last::Key && next == ':');
    return took ? SkipBlanks(text_, *separator + 1) : *separator;
  }

  // The library reads one character past a number, unless the text ends
  // there. A lone zero followed by a digit (01) ends at the zero.
  bool AddNumber(Json value) {
    size_t end = *read_ - 1;
    if (*read_ == text_.size() && IsDigit(text_.back())) {
      size_t separator = 0;
      size_t zero = NextToken(&separator);
      if (text_[zero] == '-') ++zero;
      if (!(text_[zero] == '0' && zero + 1 < text_.size() && IsDigit(text_[zero + 1]))) end = *read_;
    }
    Add(std::move(value), end);
    lastWasNumber_ = true;
    return true;
  }

  bool Open(Json container) {
    if (open_.size() >= kMaxDepth) return Refuse(*read_ - 1, "nesting too deep");
    open_.push_back(&Place(std::move(container)));
    Took(Last::Opening, *read_);
    return true;
  }

  bool Close() {
    open_.pop_back();
    Took(Last::Value, *read_);
    lastWasNumber_ = false;
    return true;
  }

  // Puts a value where the text says: the whole document, the next element,
  // or the member for the key just read.
  Json& Place(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return root_;
    }
    Json& parent = *open_.back();
    if (parent.IsArray()) return parent.Push(std::move(value));
    return parent.AsObject().Add(std::move(key_), std::move(value));
  }

  bool Refuse(size_t at, std::string message) {
    problemAt_ = at;
    problem_ = std::move(message);
    return false;
  }

  std::string_view text_;
  const size_t* read_;
  std::vector<std::pair<int, size_t>>* keys_;  // depth and offset of every key read, when asked for
  Json root_;
  std::vector<Json*> open_;  // the arrays and objects being filled, innermost last
  std::string key_;
  Last last_ = Last::Nothing;
  bool lastWasNumber_ = false;
  size_t end_ = 0;  // where the last token the library reported ends
  size_t problemAt_ = 0;
  std::string problem_;
  std::optional<size_t> trailingComma_;
};

// Turns every trailing comma (one that only blanks part from the ']' or '}'
// after it) into a space, stepping over strings and comments. The length
// stays the same, so positions stay true.
void BlankTrailingCommas(std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (text.compare(i, 2, "//") == 0 || text.compare(i, 2, "/*") == 0) {
      size_t after = SkipBlanks(text, i);
      if (after == i) return;  // a comment that never ends
      i = after - 1;
    } else if (text[i] == ',') {
      size_t next = SkipBlanks(text, i + 1);
      if (next < text.size() && (text[next] == ']' || text[next] == '}')) text[i] = ' ';
    }
  }
}

}  // namespace

Json ParseJson(std::string_view text) { return ParseJson(text, nullptr); }

Json ParseJson(std::string_view text, std::vector<JsonKeyAt>* keys) {
  // The library refuses trailing commas. When it stops at one, the text is
  // read again with all of them blanked out, and the one it stopped at for
  // sure, so every round gets further.
  std::string blanked;
  std::string_view current = text;
  std::vector<std::pair<int, size_t>> offsets;
  while (true) {
    size_t read = 0;
    offsets.clear();
    Builder builder(current, &read, keys ? &offsets : nullptr);
    CountingReader first(current.data(), &read), last(current.data() + current.size(), &read);
    if (nlohmann::json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json, true, true)) {
      Json value = builder.Finish();
      if (keys) {
        // The keys come in text order: one walk along the text places them all.
        keys->clear();
        int line = 1, column = 1;
        size_t at = 0;
        for (const auto& [depth, offset] : offsets) {
          for (; at < offset && at < text.size(); ++at) {
            if (text[at] == '\n') {
              ++line;
              column = 1;
            } else {
              ++column;
            }
          }
          keys->push_back({depth, line, column});
        }
      }
      return value;
    }
    std::optional<size_t> comma = builder.TrailingComma();
    if (!comma) builder.Throw();
    if (blanked.empty()) {
      blanked.assign(text);
      BlankTrailingCommas(blanked);
    }
    blanked[*comma] = ' ';
    current = blanked;
  }
}

}  // namespace snack
