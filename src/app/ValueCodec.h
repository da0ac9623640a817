#pragma once

#include <string>

#include "engine/Json.h"
#include "engine/TypeRegistry.h"
#include "engine/Value.h"

namespace snack {

class Engine;

// Field values as the driver shows and takes them, in JSON:
//   int, float, bool, string   as themselves (floats at their shortest)
//   colour                     [r, g, b, a]; also takes [r, g, b] and "#rrggbb" / "#rrggbbaa"
//   Vec2, Vec3                 [x, y] and [x, y, z]; a Vec3 also takes [x, y]
//   enum                       its name; also takes a declared number
//   object, component          the object's driver path, or null
//   sprite, clip               the name, or null
//   listeners                  [{"target": PATH, "call": "Type.Method", "arg": ...}]
//   array                      element by element
class ValueCodec {
 public:
  explicit ValueCodec(const Engine& engine) : engine_(engine) {}

  Json Encode(const FieldInfo& field, const Value& value) const;
  // False, with what the field takes and what it got, when the JSON does
  // not fit the field.
  bool Decode(const FieldInfo& field, const Json& json, Value* out, std::string* error) const;

  Json EncodeArg(const Arg& arg) const;
  // A method argument from JSON, by the method's kind; object arguments are
  // paths.
  bool DecodeArg(ArgKind kind, const Json* json, Arg* out, std::string* error) const;

  // Floats printed at the shortest text that reads back as the same float
  // (0.1f shows as 0.1).
  static Json FloatJson(float f);

 private:
  Json EncodeKind(FieldKind kind, const FieldInfo& field, const Value& value) const;
  bool DecodeKind(FieldKind kind, const FieldInfo& field, const Json& json, Value* out, std::string* error) const;
  bool DecodeListeners(const Json& json, Listeners* out, std::string* error) const;

  const Engine& engine_;
};

}  // namespace snack
