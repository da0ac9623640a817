#include "app/ValueCodec.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/ObjectPaths.h"
#include "engine/Engine.h"

namespace snack {

namespace {

// Keeps quoted input short in messages: a dump of 81 bytes or more is cut to 77 and three dots, 80
// in all.
std::string Shown(const Json& j) {
  std::string text = j.Dump();
  if (text.size() > 80) text = text.substr(0, 77) + "...";
  return text;
}

// Returns false so that a caller can report and leave in one statement. A caller that wants no
// message may pass a null error.
bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

bool ToInt32(const Json& j, int32_t* out) {
  if (!j.IsNumber() || !j.IsInteger()) return false;
  double d = j.AsNumber();
  // Checked before the cast, since converting a double outside the target's range is undefined.
  // Both limits are exact as doubles, so 2147483647 passes and 2147483648 is refused.
  if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max()) return false;
  *out = static_cast<int32_t>(d);
  return true;
}

bool ToFloat(const Json& j, float* out) {
  if (!j.IsNumber()) return false;
  double d = j.AsNumber();
  // Narrowing a double beyond float's range is undefined, so 1e39 is refused here. NaN needs the
  // isfinite test, as it would pass the size comparison.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  *out = static_cast<float>(d);
  return true;
}

// `out` must have room for maxCount floats. Entries past the array's length are left as the caller
// set them, which is how a missing alpha stays 1 and a missing z stays 0. On failure some entries
// may already be overwritten, so the caller must not use them.
bool ToFloats(const Json& j, size_t minCount, size_t maxCount, float* out, size_t* count) {
  if (!j.IsArray()) return false;
  const auto& a = j.AsArray();
  if (a.size() < minCount || a.size() > maxCount) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!ToFloat(a[i], &out[i])) return false;
  *count = a.size();
  return true;
}

bool HexColor(const std::string& s, Color* out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float ch[4] = {1, 1, 1, 1};
  // Takes two digits a turn: "#ff8000" has 7 characters, so i runs from 0 to 2 and gives 1,
  // 128/255 and 0, with alpha left at 1. With 9 characters a fourth turn reads alpha.
  for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    unsigned v = 0;
    auto [end, ec] = std::from_chars(s.data() + 1 + i * 2, s.data() + 3 + i * 2, v, 16);
    // from_chars stops quietly at the first character that is no hex digit, so the end must be
    // checked too: "f?" would otherwise pass as 15.
    if (ec != std::errc() || end != s.data() + 3 + i * 2) return false;
    ch[i] = static_cast<float>(v) / 255.0f;
  }
  *out = Color(ch[0], ch[1], ch[2], ch[3]);
  return true;
}

Json Floats(std::initializer_list<float> values) {
  Json a = Json::MakeArray();
  for (float f : values) a.Push(ValueCodec::FloatJson(f));
  return a;
}

const char* KindWords(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int:
      return "a whole number";
    case FieldKind::Float:
      return "a number";
    case FieldKind::Bool:
      return "true or false";
    case FieldKind::String:
      return "a JSON string such as \"Order up\"";
    case FieldKind::Color:
      return "a colour: [r, g, b], [r, g, b, a] with channels 0..1, or \"#rrggbb\"";
    case FieldKind::Vec2:
      return "[x, y]";
    case FieldKind::Vec3:
      return "[x, y] or [x, y, z]";
    case FieldKind::Enum:
      return "one of its names";
    case FieldKind::Object:
      return "an object path or null";
    case FieldKind::Component:
      return "an object path or null";
    case FieldKind::Sprite:
      return "a sprite name such as \"donut/raw\", or null";
    case FieldKind::Clip:
      return "a sound name such as \"tap\", or null";
    case FieldKind::Listeners:
      return "a list of calls [{\"target\": PATH, \"call\": \"Type.Method\", \"arg\": ...}]";
    case FieldKind::Array:
      return "a JSON array";
  }
  return "a value";
}

}  // namespace

// Goes through the shortest decimal text that reads back as the same float. Widening 0.1f directly
// would give 0.10000000149011612; by way of the text "0.1" it becomes the double 0.1 and is shown
// as people wrote it. Infinity and NaN have no JSON form and give an empty Json.
Json ValueCodec::FloatJson(float f) {
  if (!std::isfinite(f)) return Json();
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  if (ec != std::errc()) return Json(static_cast<double>(f));
  *end = '\0';
  return Json(std::strtod(buf, nullptr));
}

Json ValueCodec::Encode(const FieldInfo& field, const Value& value) const {
  return EncodeKind(field.kind, field, value);
}

// An argument that holds nothing falls through every test to the empty Json at the end.
Json ValueCodec::EncodeArg(const Arg& arg) const {
  if (auto* r = std::get_if<Ref<SceneObject>>(&arg)) return r->get() ? Json(paths::PathOf(*r->get())) : Json();
  if (auto* i = std::get_if<int32_t>(&arg)) return Json(static_cast<int>(*i));
  if (auto* f = std::get_if<float>(&arg)) return FloatJson(*f);
  if (auto* b = std::get_if<bool>(&arg)) return Json(*b);
  if (auto* s = std::get_if<std::string>(&arg)) return Json(*s);
  return Json();
}

// The stored type picks the form; `kind` matters only to tell an enum from a plain int, as both
// are held as int32_t. It is passed apart from the field because array elements have a kind of
// their own.
Json ValueCodec::EncodeKind(FieldKind kind, const FieldInfo& field, const Value& value) const {
  const auto& v = value.v;
  if (auto* i = std::get_if<int32_t>(&v)) {
    if (kind == FieldKind::Enum) {
      std::string name = field.EnumName(*i);
      // A value without a name falls back to its number, so it still shows.
      if (!name.empty()) return Json(name);
    }
    return Json(static_cast<int>(*i));
  }
  if (auto* f = std::get_if<float>(&v)) return FloatJson(*f);
  if (auto* b = std::get_if<bool>(&v)) return Json(*b);
  if (auto* s = std::get_if<std::string>(&v)) return Json(*s);
  if (auto* c = std::get_if<Color>(&v)) return Floats({c->r, c->g, c->b, c->a});
  if (auto* p = std::get_if<Vec2>(&v)) return Floats({p->x, p->y});
  if (auto* p = std::get_if<Vec3>(&v)) return Floats({p->x, p->y, p->z});
  if (auto* r = std::get_if<Ref<SceneObject>>(&v)) return r->get() ? Json(paths::PathOf(*r->get())) : Json();
  // Written as the path of the owning object, without the component's type. Decoding gets the type
  // back from the field, through findComponent.
  if (auto* r = std::get_if<Ref<Component>>(&v)) return r->get() ? Json(paths::PathOf(r->get()->Owner())) : Json();
  if (auto* s = std::get_if<Sprite>(&v)) return s->asset ? Json(s->Name()) : Json();
  if (auto* c = std::get_if<AudioClip>(&v)) return c->asset ? Json(c->Name()) : Json();
  if (auto* ls = std::get_if<Listeners>(&v)) {
    Json out = Json::MakeArray();
    for (const Listener& l : *ls) {
      Json entry = Json::MakeObject();
      entry.Set("target", l.target.get() ? Json(paths::PathOf(*l.target.get())) : Json());
      entry.Set("call", l.component + "." + l.method);
      // DecodeArg treats a missing "arg" like null, so a call without an argument can leave the
      // key out.
      if (!std::holds_alternative<std::monostate>(l.arg)) entry.Set("arg", EncodeArg(l.arg));
      out.Push(std::move(entry));
    }
    return out;
  }
  if (auto* arr = std::get_if<Value::Array>(&v)) {
    Json out = Json::MakeArray();
    // The same field goes down with the element kind, so that enum elements still find their
    // names.
    for (const Value& e : *arr) out.Push(EncodeKind(field.element, field, e));
    return out;
  }
  return Json();
}

bool ValueCodec::Decode(const FieldInfo& field, const Json& json, Value* out, std::string* error) const {
  return DecodeKind(field.kind, field, json, out, error);
}

bool ValueCodec::DecodeKind(FieldKind kind, const FieldInfo& field, const Json& json, Value* out,
                            std::string* error) const {
  auto wrong = [&](const std::string& detail = std::string()) {
    return Fail(error, std::string("takes ") + KindWords(kind) + ", got " + Shown(json) + detail);
  };
  switch (kind) {
    case FieldKind::Int: {
      int32_t i = 0;
      if (!ToInt32(json, &i)) return wrong(" (whole numbers from -2147483648 to 2147483647)");
      *out = Value(i);
      return true;
    }
    case FieldKind::Float: {
      float f = 0;
      if (!ToFloat(json, &f)) return wrong();
      *out = Value(f);
      return true;
    }
    case FieldKind::Bool:
      if (!json.IsBool()) return wrong();
      *out = Value(json.AsBool());
      return true;
    case FieldKind::String:
      if (!json.IsString()) return wrong();
      *out = Value(json.AsString());
      return true;
    case FieldKind::Color: {
      Color c;
      float ch[4] = {1, 1, 1, 1};
      size_t n = 0;
      if (json.IsString()) {
        if (!HexColor(json.AsString(), &c)) return wrong();
      } else if (ToFloats(json, 3, 4, ch, &n)) {
        c = Color(ch[0], ch[1], ch[2], ch[3]);
      } else {
        return wrong();
      }
      *out = Value(c);
      return true;
    }
    case FieldKind::Vec2: {
      float xy[2] = {0, 0};
      size_t n = 0;
      if (!ToFloats(json, 2, 2, xy, &n)) return wrong();
      *out = Value(Vec2(xy[0], xy[1]));
      return true;
    }
    case FieldKind::Vec3: {
      float xyz[3] = {0, 0, 0};
      size_t n = 0;
      if (!ToFloats(json, 2, 3, xyz, &n)) return wrong();
      *out = Value(Vec3(xyz[0], xyz[1], xyz[2]));
      return true;
    }
    case FieldKind::Enum: {
      int32_t v = 0;
      std::vector<std::string> names;
      for (const auto& [n, e] : field.enumValues) names.push_back(n);
      if (json.IsString() && field.EnumValue(json.AsString(), &v)) {
        *out = Value(v);
        return true;
      }
      if (ToInt32(json, &v) && !field.EnumName(v).empty()) {
        *out = Value(v);
        return true;
      }
      return Fail(error, "takes one of " + paths::JoinList(names, 50) + ", got " + Shown(json));
    }
    case FieldKind::Object:
    case FieldKind::Component: {
      if (json.IsNull()) {
        *out = kind == FieldKind::Object ? Value(Ref<SceneObject>()) : Value(Ref<Component>());
        return true;
      }
      if (!json.IsString()) return wrong();
      std::string why;
      SceneObject* target = paths::Resolve(engine_, json.AsString(), &why);
      if (!target) return Fail(error, why);
      if (kind == FieldKind::Object) {
        *out = Value(Ref<SceneObject>(target));
        return true;
      }
      Component* c = field.findComponent ? field.findComponent(*target) : nullptr;
      if (!c) return Fail(error, paths::PathOf(*target) + " has no " + engine_.registry.ComponentTypeName(field));
      *out = Value(Ref<Component>(c));
      return true;
    }
    case FieldKind::Sprite: {
      if (json.IsNull()) {
        *out = Value(Sprite{});
        return true;
      }
      if (!json.IsString()) return wrong();
      const SpriteAsset* s = engine_.assets.FindSprite(json.AsString());
      if (!s) return Fail(error, "no sprite named \"" + json.AsString() + "\" under assets/art");
      *out = Value(Sprite{s});
      return true;
    }
    case FieldKind::Clip: {
      if (json.IsNull()) {
        *out = Value(AudioClip{});
        return true;
      }
      if (!json.IsString()) return wrong();
      const ClipAsset* c = engine_.assets.FindClip(json.AsString());
      if (!c) return Fail(error, "no sound named \"" + json.AsString() + "\" under assets/audio");
      *out = Value(AudioClip{c});
      return true;
    }
    case FieldKind::Listeners: {
      Listeners ls;
      if (!DecodeListeners(json, &ls, error)) return false;
      *out = Value(std::move(ls));
      return true;
    }
    case FieldKind::Array: {
      if (!json.IsArray()) return wrong();
      Value::Array arr;
      const auto& items = json.AsArray();
      for (size_t i = 0; i < items.size(); ++i) {
        Value e;
        std::string why;
        if (!DecodeKind(field.element, field, items[i], &e, &why))
          return Fail(error, "element " + std::to_string(i) + " " + why);
        arr.push_back(std::move(e));
      }
      *out = Value(std::move(arr));
      return true;
    }
  }
  return wrong();
}

// Appends each call to `*out` as soon as it is checked, so a failure at the third leaves the first
// two there. DecodeKind passes a fresh list and drops it on failure; another caller must do
// likewise.
bool ValueCodec::DecodeListeners(const Json& json, Listeners* out, std::string* error) const {
  if (!json.IsArray())
    return Fail(error, std::string("takes ") + KindWords(FieldKind::Listeners) + ", got " + Shown(json));
  const auto& items = json.AsArray();
  for (size_t i = 0; i < items.size(); ++i) {
    auto fail = [&](const std::string& why) { return Fail(error, "call " + std::to_string(i) + ": " + why); };
    const Json& item = items[i];
    if (!item.IsObject()) return fail("takes {\"target\": PATH, \"call\": \"Type.Method\", \"arg\": ...}");
    // Unknown keys are refused so that a slip such as "args" is reported instead of the argument
    // being silently lost.
    for (const auto& [key, value] : item.AsObject())
      if (key != "target" && key != "call" && key != "arg") return fail("unknown key \"" + key + "\"");
    const Json* target = item.Find("target");
    const Json* call = item.Find("call");
    if (!target || !target->IsString()) return fail("\"target\" must be an object path");
    if (!call || !call->IsString()) return fail("\"call\" must be \"Type.Method\"");
    const std::string& text = call->AsString();
    // Splits at the first dot: "Door.Open" gives component "Door" and method "Open". A dot at
    // either end would leave one of them empty and is refused.
    size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
      return fail("\"call\" must be \"Type.Method\", got \"" + text + "\"");
    Listener l;
    l.component = text.substr(0, dot);
    l.method = text.substr(dot + 1);
    std::string why;
    SceneObject* t = paths::Resolve(engine_, target->AsString(), &why);
    if (!t) return fail(why);
    l.target = Ref<SceneObject>(t);
    const Json* arg = item.Find("arg");
    ArgKind kind = ArgKind::None;
    // SetActive belongs to the object itself and not to a component, so there is no method table
    // to ask and its argument kind is set by hand.
    if (l.component == "SceneObject") {
      if (l.method != "SetActive") return fail("SceneObject only offers SetActive");
      kind = ArgKind::Bool;
    } else {
      Component* c = paths::FindComponent(engine_, *t, l.component, &why);
      if (!c) return fail(why);
      // The component's type both proves that the method exists and says which argument it takes,
      // so a wrong call is caught while decoding and not when the event fires.
      const MethodInfo* m = c->Type().FindMethod(l.method);
      if (!m) return fail(c->Type().name + " has no method \"" + l.method + "\"");
      kind = m->arg;
    }
    // Decoded last, since the kind is known only once the method is found. The message carries the
    // call's text, as in "call 0: Door.Open takes no argument, got 3".
    if (!DecodeArg(kind, arg, &l.arg, &why)) return fail(text + " " + why);
    out->push_back(std::move(l));
  }
  return true;
}

// A null pointer (no "arg" key) and a JSON null count alike as absent. ArgKind::None accepts only
// those, and the other kinds refuse them, so no argument is ever filled in with a default.
bool ValueCodec::DecodeArg(ArgKind kind, const Json* json, Arg* out, std::string* error) const {
  bool absent = !json || json->IsNull();
  auto wrong = [&](const char* what) {
    return Fail(error, std::string("takes ") + what + ", got " + (absent ? std::string("nothing") : Shown(*json)));
  };
  switch (kind) {
    case ArgKind::None:
      if (!absent) return wrong("no argument");
      *out = std::monostate{};
      return true;
    case ArgKind::Object: {
      // `absent` must be tested first here and in the cases below, because `json` may be a null
      // pointer.
      if (absent || !json->IsString()) return wrong("an object path");
      std::string why;
      SceneObject* o = paths::Resolve(engine_, json->AsString(), &why);
      if (!o) return Fail(error, why);
      *out = Ref<SceneObject>(o);
      return true;
    }
    case ArgKind::Int: {
      int32_t i = 0;
      if (absent || !ToInt32(*json, &i)) return wrong("a whole number");
      *out = i;
      return true;
    }
    case ArgKind::Float: {
      float f = 0;
      if (absent || !ToFloat(*json, &f)) return wrong("a number");
      *out = f;
      return true;
    }
    case ArgKind::Bool:
      if (absent || !json->IsBool()) return wrong("true or false");
      *out = json->AsBool();
      return true;
    case ArgKind::String:
      if (absent || !json->IsString()) return wrong("a string");
      *out = json->AsString();
      return true;
  }
  // Reached only for an argument kind that no case above handles.
  return wrong("an argument");
}

}  // namespace snack
