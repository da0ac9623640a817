#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace snack {

// A JSON value. Objects keep their keys in file order, because scene files
// are read top to bottom and error messages should follow the author's order.
// Whole numbers are kept as integers, so a 64-bit figure reads and writes
// back digit for digit; other numbers are doubles.
class Json {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };
  using Array = std::vector<Json>;
  using Member = std::pair<std::string, Json>;

  // An object's members in their order. Once an object has many members, an
  // index by key beside them keeps finding and setting a key constant-time,
  // so an object of a million keys (the largest store) is built in linear
  // time. Members are added with Add or Json::Set, never through the
  // vector's own calls, which the index would not see.
  class Object : public std::vector<Member> {
   public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object& other);
    Object(Object&& other) noexcept;
    Object& operator=(Object&& other) noexcept;
    ~Object();

    // The member of `key`, or nullptr.
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    // Appends a member whose key is not there yet.
    Json& Add(std::string key, Json value);

   private:
    struct Index;
    // Where the member of `key` is, or size() when there is none.
    std::size_t Position(std::string_view key) const;
    void IndexMembers();

    std::unique_ptr<Index> index_;  // none while the object is small
  };

  Json() = default;
  Json(std::nullptr_t) {}
  Json(bool b) : value_(b) {}
  Json(int i) : value_(int64_t{i}) {}
  Json(int64_t i) : value_(i) {}
  Json(uint64_t u);
  Json(double d) : value_(d) {}
  Json(float f) : value_(static_cast<double>(f)) {}
  Json(const char* s) : value_(std::string(s)) {}
  Json(std::string s) : value_(std::move(s)) {}
  Json(std::string_view s) : value_(std::string(s)) {}
  Json(Array a) : value_(std::move(a)) {}
  Json(Object o) : value_(std::move(o)) {}

  static Json MakeArray() { return Json(Array{}); }
  static Json MakeObject() { return Json(Object{}); }

  Kind GetKind() const;
  bool IsNull() const { return GetKind() == Kind::Null; }
  bool IsBool() const { return GetKind() == Kind::Bool; }
  bool IsNumber() const { return GetKind() == Kind::Number; }
  bool IsString() const { return GetKind() == Kind::String; }
  bool IsArray() const { return GetKind() == Kind::Array; }
  bool IsObject() const { return GetKind() == Kind::Object; }
  // True for whole numbers: integers, and doubles without a fractional part
  // that fit a 64-bit integer (3.0, 1e2).
  bool IsInteger() const;

  bool AsBool() const { return std::get<bool>(value_); }
  // Any number as a double (a large integer rounds to the nearest double).
  double AsNumber() const;
  const std::string& AsString() const { return std::get<std::string>(value_); }
  const Array& AsArray() const { return std::get<Array>(value_); }
  Array& AsArray() { return std::get<Array>(value_); }
  const Object& AsObject() const { return std::get<Object>(value_); }
  Object& AsObject() { return std::get<Object>(value_); }

  // Object access. Find returns nullptr when the key is absent.
  const Json* Find(std::string_view key) const;
  Json* Find(std::string_view key);
  // Sets or replaces a member, keeping the position of an existing key.
  Json& Set(std::string_view key, Json value);
  // Appends to an array.
  Json& Push(Json value);

  // Compact single-line text, suitable for the driver protocol. A double
  // without a fractional part below 1e15 is written as a whole number (2, not
  // 2.0), other doubles at the shortest text that reads back the same, and
  // bytes that are not UTF-8 as U+FFFD, so the text is always valid JSON.
  std::string Dump() const;

  // Numbers are equal by value (2 == 2.0); arrays and objects member by
  // member, in order.
  bool operator==(const Json& other) const;

  static const char* KindName(Kind k);

 private:
  friend struct JsonWriter;
  // Integers above the int64 range are the only ones held as uint64_t.
  std::variant<std::nullptr_t, bool, int64_t, uint64_t, double, std::string, Array, Object> value_;
};

// Thrown by ParseJson. `line` and `column` are 1-based; the column counts
// bytes.
class JsonError : public std::runtime_error {
 public:
  JsonError(const std::string& message, int line, int column);
  int line;
  int column;
};

// Parses JSON text. Besides standard JSON it accepts // line comments,
// /* block comments */ and trailing commas, so hand-written scene files can
// carry notes. Duplicate object keys are an error, and so are numbers JSON
// does not allow (01, 1., -.5), text that is not UTF-8 and \u escapes that
// are half a surrogate pair. The error's position is where the offending
// token starts (inside a string: the offending character).
Json ParseJson(std::string_view text);

// Where an object member's key starts in a text (1-based line, column in
// bytes), for messages that must name a member without repeating its text.
// `depth` is 1 for the members of the document's own object, 2 for those of
// an object one level in, and so on.
struct JsonKeyAt {
  int depth = 0;
  int line = 0;
  int column = 0;
};
// ParseJson, also listing where every member's key is, in text order.
Json ParseJson(std::string_view text, std::vector<JsonKeyAt>* keys);

}  // namespace snack
