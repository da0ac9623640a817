#pragma once

#include <cstdint>
#include <map>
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
class Json {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };
  using Array = std::vector<Json>;
  using Member = std::pair<std::string, Json>;
  using Object = std::vector<Member>;

  Json() = default;
  Json(std::nullptr_t) {}
  Json(bool b) : value_(b) {}
  Json(int i) : value_(static_cast<double>(i)) {}
  Json(int64_t i) : value_(static_cast<double>(i)) {}
  Json(double d) : value_(d) {}
  Json(float f) : value_(static_cast<double>(f)) {}
  Json(const char* s) : value_(std::string(s)) {}
  Json(std::string s) : value_(std::move(s)) {}
  Json(std::string_view s) : value_(std::string(s)) {}
  Json(Array a) : value_(std::move(a)) {}
  Json(Object o) : value_(std::move(o)) {}

  static Json MakeArray() { return Json(Array{}); }
  static Json MakeObject() { return Json(Object{}); }

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool IsNull() const { return kind() == Kind::Null; }
  bool IsBool() const { return kind() == Kind::Bool; }
  bool IsNumber() const { return kind() == Kind::Number; }
  bool IsString() const { return kind() == Kind::String; }
  bool IsArray() const { return kind() == Kind::Array; }
  bool IsObject() const { return kind() == Kind::Object; }
  // True for numbers without a fractional part that fit a 64-bit integer.
  bool IsInteger() const;

  bool AsBool() const { return std::get<bool>(value_); }
  double AsNumber() const { return std::get<double>(value_); }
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

  // Compact single-line text, suitable for the driver protocol.
  std::string Dump() const;
  // Indented text for humans.
  std::string DumpPretty(int indent = 2) const;

  bool operator==(const Json& other) const = default;

  static const char* KindName(Kind k);

 private:
  std::variant<std::nullptr_t, bool, double, std::string, Array, Object> value_;
};

// Thrown by ParseJson. `line` and `column` are 1-based.
class JsonError : public std::runtime_error {
 public:
  JsonError(const std::string& message, int line, int column);
  int line;
  int column;
};

// Parses JSON text. Besides standard JSON it accepts // line comments,
// /* block comments */ and trailing commas, so hand-written scene files can
// carry notes. Duplicate object keys are an error.
Json ParseJson(std::string_view text);

}  // namespace snack
