#include "app/Driver.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "app/ObjectPaths.h"
#include "app/StateDigest.h"
#include "engine/AudioDevice.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Focus.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiQuery.h"

namespace snack {

namespace {

// Short names for the answers every command gives (src/game/GameDriver.h).
Json Ok() { return DriverOk(); }
Json Error(const std::string& message) { return DriverFailure(message); }

Json Vec3Json(Vec3 v) {
  Json a = Json::MakeArray();
  a.Push(ValueCodec::FloatJson(v.x));
  a.Push(ValueCodec::FloatJson(v.y));
  a.Push(ValueCodec::FloatJson(v.z));
  return a;
}

Json RectJson(const RectF& r) {
  Json a = Json::MakeArray();
  for (float f : {r.x, r.y, r.w, r.h}) a.Push(ValueCodec::FloatJson(f));
  return a;
}

// A plain decimal number, all of the word: "1.5", "-3", "2e3". Nothing else
// (no "inf", "nan", "0x10", "1.5s").
bool ParseNumber(const std::string& word, double* out) {
  if (word.empty()) return false;
  double v = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    *out = std::numeric_limits<double>::infinity();
    return true;
  }
  if (ec != std::errc() || end != word.data() + word.size() || std::isnan(v)) return false;
  *out = v;
  return true;
}

bool ParseWholeNumber(const std::string& word, int64_t* out) {
  if (word.empty()) return false;
  int64_t v = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  // A number too big for 64 bits is pinned to the nearest limit rather than refused, so the
  // caller's range check answers with its own limits: "frames 99999999999999999999" is told the
  // most frames a command runs.
  if (ec == std::errc::result_out_of_range) {
    *out = word[0] == '-' ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return true;
  }
  if (ec != std::errc() || end != word.data() + word.size()) return false;
  *out = v;
  return true;
}

Json CallsOf(const Listeners& listeners) {
  Json calls = Json::MakeArray();
  for (const Listener& l : listeners) calls.Push(l.component + "." + l.method);
  return calls;
}

// Why the object is not shown: itself or the nearest ancestor switched off.
std::string InactiveReason(const SceneObject& object) {
  if (!object.ActiveSelf()) return paths::PathOf(object) + " is inactive";
  for (const SceneObject* p = object.Parent(); p; p = p->Parent())
    if (!p->ActiveSelf()) return paths::PathOf(object) + " is hidden: " + paths::PathOf(*p) + " is inactive";
  return paths::PathOf(object) + " is not active";
}

std::vector<std::string> Names(const std::vector<std::string_view>& names) {
  return std::vector<std::string>(names.begin(), names.end());
}

}  // namespace

const std::map<std::string, Driver::Command>& Driver::BuiltIns() {
  static const std::map<std::string, Command> commands = {
      {"press", {{.usage = "press PATH", .minArgs = 1, .maxArgs = 1}, &Driver::Press}},
      {"tap", {{.usage = "tap PATH", .minArgs = 1, .maxArgs = 1}, &Driver::Tap}},
      {"click", {{.usage = "click X Y", .minArgs = 2, .maxArgs = 2}, &Driver::Click}},
      {"key", {{.usage = "key NAME", .minArgs = 1, .maxArgs = 1}, &Driver::Key}},
      {"pad", {{.usage = "pad NAME", .minArgs = 1, .maxArgs = 1}, &Driver::Pad}},
      {"advance", {{.usage = "advance SECONDS", .minArgs = 1, .maxArgs = 1}, &Driver::Advance}},
      {"frames", {{.usage = "frames N", .minArgs = 1, .maxArgs = 1}, &Driver::Frames}},
      {"get", {{.usage = "get PATH", .minArgs = 1, .maxArgs = 1}, &Driver::Get}},
      {"find", {{.usage = "find NAME", .minArgs = 1, .maxArgs = 1}, &Driver::FindNamed}},
      {"call",
       {{.usage = "call PATH COMPONENT METHOD [ARG]", .minArgs = 3, .maxArgs = 4, .rawAfter = 4}, &Driver::Call}},
      {"set", {{.usage = "set PATH COMPONENT FIELD VALUE", .minArgs = 4, .maxArgs = 4, .rawAfter = 4}, &Driver::Set}},
      {"prefs", {{.usage = "prefs | prefs set KEY VALUE", .minArgs = 0, .maxArgs = 3}, &Driver::Prefs}},
      {"controls", {{.usage = "controls", .minArgs = 0, .maxArgs = 0}, &Driver::Controls}},
      {"state", {{.usage = "state", .minArgs = 0, .maxArgs = 0}, &Driver::State}},
      {"labels", {{.usage = "labels", .minArgs = 0, .maxArgs = 0}, &Driver::Labels}},
      {"digest", {{.usage = "digest", .minArgs = 0, .maxArgs = 0}, &Driver::Digest}},
      {"sounds", {{.usage = "sounds", .minArgs = 0, .maxArgs = 0}, &Driver::Sounds}},
      {"log", {{.usage = "log [all]", .minArgs = 0, .maxArgs = 1}, &Driver::Log}},
      {"screenshot", {{.usage = "screenshot FILE", .minArgs = 1, .maxArgs = 1}, &Driver::Screenshot}},
      {"quit", {{.usage = "quit", .minArgs = 0, .maxArgs = 0}, &Driver::Quit}},
      {"help", {{.usage = "help", .minArgs = 0, .maxArgs = 0}, &Driver::Help}},
  };
  return commands;
}

std::string Driver::Clash(const GameDriverCommands& gameCommands) {
  std::vector<std::string> clashing;
  for (const auto& [name, command] : gameCommands)
    if (BuiltIns().count(name)) clashing.push_back("\"" + name + "\"");
  if (clashing.empty()) return {};
  return "the game's driver command" + std::string(clashing.size() > 1 ? "s " : " ") + paths::JoinList(clashing, 100) +
         (clashing.size() > 1 ? " have the names of built-in ones" : " has the name of a built-in one") + "; give " +
         (clashing.size() > 1 ? "them others" : "it another");
}

Driver::Driver(DriverHost& host, GameDriverCommands gameCommands)
    : host_(host), engine_(host.engine()), codec_(host.engine()), gameCommands_(std::move(gameCommands)) {
  if (std::string clash = Clash(gameCommands_); !clash.empty()) throw std::invalid_argument(clash);
  logSink_ = engine_.log.AddSink([this](LogLevel level, std::string_view text) {
    if (level != LogLevel::Info && commandLog_.size() < kMaxLogLines)
      commandLog_.emplace_back(Log::LevelName(level), std::string(text));
  });
}

Driver::~Driver() { engine_.log.RemoveSink(logSink_); }

// A game command gets the driver and may call Execute again from inside. Only the outermost call,
// the one that finds depth_ at 0, clears commandLog_ and attaches it, so warnings from nested
// commands end up in the outer answer.
Json Driver::Execute(const std::string& line) {
  bool outermost = depth_ == 0;
  if (outermost) commandLog_.clear();
  ++depth_;
  Json answer;
  try {
    answer = Dispatch(line);
  } catch (const std::exception& e) {
    answer = Error(std::string("the command failed inside the game: ") + e.what());
  }
  --depth_;
  // A stopped game outranks the handler's own result: even an answer that was ok turns into a
  // failure here.
  if (!engine_.FatalError().empty()) {
    answer.Set("ok", false);
    answer.Set("error", "the game stopped: " + engine_.FatalError());
    answer.Set("fatal", engine_.FatalError());
  }
  if (engine_.QuitRequested()) answer.Set("quit", true);
  if (outermost && !commandLog_.empty()) {
    Json lines = Json::MakeArray();
    for (const auto& [level, text] : commandLog_) {
      Json l = Json::MakeObject();
      l.Set("level", level);
      l.Set("text", text);
      lines.Push(std::move(l));
    }
    answer.Set("log", std::move(lines));
    commandLog_.clear();
  }
  return answer;
}

Json Driver::Dispatch(const std::string& line) {
  if (line.size() > kMaxLineBytes)
    return Error("the line is " + std::to_string(line.size()) + " bytes long; at most " +
                 std::to_string(kMaxLineBytes) + " are read");
  CommandWords words;
  std::string error;
  CommandWords first;
  first.Split(line, nullptr, 1);
  if (first.Count() == 0) return Error("empty command; \"help\" lists the commands");
  const std::string& name = first[0];
  const DriverCommandForm* form = FormOf(name);
  if (!form) {
    std::vector<std::string> names;
    for (const auto& [n, c] : BuiltIns()) names.push_back(n);
    for (const auto& [n, c] : gameCommands_) names.push_back(n);
    return Error("unknown command \"" + name + "\"; the commands are " + paths::JoinList(names, 100));
  }
  if (!words.Split(line, &error, form->rawAfter)) return Error(error);
  size_t args = words.Count() - 1;
  if (args < form->minArgs || args > form->maxArgs) {
    std::string wanted = form->minArgs == form->maxArgs
                             ? std::to_string(form->minArgs)
                             : std::to_string(form->minArgs) + " to " + std::to_string(form->maxArgs);
    return Error(name + " takes " + wanted + " argument" + (wanted == "1" ? "" : "s") + " (" + form->usage + "), got " +
                 std::to_string(args));
  }
  if (quit_ && name != "state" && name != "digest" && name != "prefs" && name != "log" && name != "help")
    return Error("the driver has quit; nothing more runs");
  auto it = BuiltIns().find(name);
  if (it == BuiltIns().end()) return RunGameCommand(name, words);
  const Command& c = it->second;
  return (this->*c.handler)(words);
}

const DriverCommandForm* Driver::FormOf(const std::string& name) const {
  if (auto it = BuiltIns().find(name); it != BuiltIns().end()) return &it->second.form;
  if (auto it = gameCommands_.find(name); it != gameCommands_.end()) return &it->second.form;
  return nullptr;
}

Json Driver::RunGameCommand(const std::string& name, const CommandWords& words) {
  std::vector<std::string> args;
  for (size_t i = 1; i < words.Count(); ++i) args.push_back(words[i]);
  Json answer = gameCommands_.at(name).run(*this, args);
  if (!answer.IsObject()) return Error(name + ": the game's command gave no answer object");
  const Json* ok = answer.Find("ok");
  if (!ok || !ok->IsBool()) return Error(name + ": the game's command gave an answer without \"ok\"");
  if (!ok->AsBool() && !answer.Find("error")) answer.Set("error", name + " failed without saying why");
  return answer;
}

// The stop conditions are tested before each frame, so fewer frames than asked may run, even none,
// and "frames" holds the true number. If the game asks to quit during the fourth of 10 frames,
// that frame is finished and the answer says 4.
void Driver::RunFrames(int count, Json& answer) {
  int ran = 0;
  while (ran < count && engine_.FatalError().empty() && !engine_.QuitRequested() && !host_.StopRequested()) {
    host_.StepFrame();
    ++ran;
  }
  answer.Set("frames", ran);
}

SceneObject* Driver::Find(const std::string& path, Json* error) {
  std::string why;
  SceneObject* object = paths::Resolve(engine_, path, &why);
  if (!object) *error = Error(why);
  return object;
}

// Works the control directly rather than through the pointer, so a control covered by something
// else can still be pressed; Tap goes through the pointer. An object with both a Button and a
// Toggle is pressed as a Button.
Json Driver::Press(const CommandWords& w) {
  Json error;
  SceneObject* object = Find(w[1], &error);
  if (!object) return error;
  // Taken before the press, because the listeners may rename, move or destroy the object.
  std::string path = paths::PathOf(*object);
  Selectable* control = object->GetComponent<Button>();
  if (!control) control = object->GetComponent<Toggle>();
  if (!control) {
    std::vector<std::string> present;
    for (const auto& c : object->Components()) present.push_back(c->Type().name);
    return Error(path + " has no Button or Toggle to press (it has " +
                 (present.empty() ? std::string("no components") : paths::JoinList(present)) + ")");
  }
  const std::string& type = control->Type().name;
  if (!object->ActiveInHierarchy()) return Error("cannot press " + path + ": " + InactiveReason(*object));
  if (!control->IsEnabled()) return Error("cannot press " + path + ": its " + type + " is disabled");
  if (!control->interactable) return Error("cannot press " + path + ": its " + type + " is not interactable");
  Json answer = Ok();
  answer.Set("pressed", path);
  if (auto* button = dynamic_cast<Button*>(control)) {
    answer.Set("calls", CallsOf(button->onClick));
    button->Press();
  } else if (auto* toggle = dynamic_cast<Toggle*>(control)) {
    answer.Set("calls", CallsOf(toggle->onValueChanged));
    toggle->SetIsOn(!toggle->isOn);
    answer.Set("isOn", toggle->isOn);
  }
  RunFrames(1, answer);
  return answer;
}

// Sends a press and a release at one screen point and tells what was there. ok is true here even
// when the pointer meets nothing or another object, so look at "hit" and, for Tap, at "reached".
// The lookups come before the first frame, since frames may change or destroy what is under the
// pointer.
Json Driver::PointerAt(Vec2 screen, const SceneObject* target) {
  Component* handler = ui::TopmostHandler(engine_, screen);
  SceneObject* caught = ui::RaycastObject(engine_, screen);
  Json answer = Ok();
  Json at = Json::MakeArray();
  at.Push(ValueCodec::FloatJson(screen.x));
  at.Push(ValueCodec::FloatJson(screen.y));
  answer.Set("at", std::move(at));
  answer.Set("hit", handler ? Json(paths::PathOf(handler->Owner())) : Json());
  answer.Set("handler", handler ? Json(handler->Type().name) : Json());
  answer.Set("caught", caught ? Json(paths::PathOf(*caught)) : Json());
  if (target) {
    // An ancestor may take the tap for the target: tapping a Text inside a Button counts as
    // reached when the Button is the handler.
    bool reached = handler && (&handler->Owner() == target || target->IsDescendantOf(handler->Owner()));
    answer.Set("reached", reached);
  }
  if (!handler)
    answer.Set("note", caught ? "nothing reacted: " + paths::PathOf(*caught) + " caught the pointer and takes no taps"
                              : std::string("nothing reacted: nothing is under the pointer"));
  InputEvent down{InputEventType::PointerDown, screen, 0};
  InputEvent up{InputEventType::PointerUp, screen, 0};
  engine_.input.Push(down);
  RunFrames(1, answer);
  // Saved because the second RunFrames overwrites "frames". The sum is normally 2, or 1 when the
  // game stops during the first frame; if no frame ran at all, the release is not pushed. Press
  // and release go in separate frames so that the game sees the pointer held between them.
  int ran = static_cast<int>(answer.Find("frames")->AsNumber());
  if (ran == 1) {
    engine_.input.Push(up);
    RunFrames(1, answer);
    answer.Set("frames", ran + static_cast<int>(answer.Find("frames")->AsNumber()));
  }
  return answer;
}

// Aims at the centre of the object's screen rectangle: x 100, y 40, w 60, h 20 gives the point
// 130, 50. Something else may cover the object there, which is not an error; "reached" tells
// whether the object or one of its ancestors took the tap.
Json Driver::Tap(const CommandWords& w) {
  Json error;
  SceneObject* object = Find(w[1], &error);
  if (!object) return error;
  std::string path = paths::PathOf(*object);
  if (!object->ActiveInHierarchy()) return Error("cannot tap " + path + ": " + InactiveReason(*object));
  std::optional<RectF> rect = ui::ScreenRect(*object);
  if (!rect)
    return Error("cannot tap " + path +
                 ": it shows nothing on screen (no enabled Image, Text, BoxCollider2D or SpriteRenderer, or its "
                 "Canvas is off)");
  Vec2 centre{rect->x + rect->w / 2, rect->y + rect->h / 2};
  Json answer = PointerAt(centre, object);
  answer.Set("tapped", path);
  return answer;
}

Json Driver::Click(const CommandWords& w) {
  double x = 0, y = 0;
  if (!ParseNumber(w[1], &x) || !ParseNumber(w[2], &y))
    return Error("click takes two numbers, X and Y in screen pixels, got \"" + w[1] + "\" \"" + w[2] + "\"");
  if (!(x >= 0 && x <= kLogicalWidth && y >= 0 && y <= kLogicalHeight))
    return Error("click " + w[1] + " " + w[2] + " is off the screen: X goes from 0 to " +
                 std::to_string(kLogicalWidth) + ", Y from 0 (top) to " + std::to_string(kLogicalHeight));
  return PointerAt(Vec2(static_cast<float>(x), static_cast<float>(y)), nullptr);
}

Json Driver::Key(const CommandWords& w) {
  // "back" is the device's back button, answered as it always was; the
  // others are a keyboard's keys.
  if (w[1] == "back") {
    engine_.input.Push(InputEvent{InputEventType::Back, {}, 0});
    Json answer = Ok();
    answer.Set("key", "back");
    RunFrames(1, answer);
    return answer;
  }
  std::optional<snack::Key> key = KeyNamed(w[1]);
  if (!key) return Error("unknown key \"" + w[1] + "\"; the keys are back, " + paths::JoinList(Names(KeyNames()), 100));
  return PushAndRun(InputEvent::Pressed(*key), "key", w[1]);
}

Json Driver::Pad(const CommandWords& w) {
  std::optional<PadButton> button = PadButtonNamed(w[1]);
  if (!button)
    return Error("unknown gamepad button \"" + w[1] + "\"; the buttons are " +
                 paths::JoinList(Names(PadButtonNames()), 100));
  return PushAndRun(InputEvent::Pressed(*button), "pad", w[1]);
}

Json Driver::PushAndRun(const InputEvent& event, const char* what, const std::string& name) {
  engine_.input.Push(event);
  Json answer = Ok();
  answer.Set(what, name);
  RunFrames(1, answer);
  answer.Set("focus", FocusPath());
  return answer;
}

Json Driver::FocusPath() const {
  SceneObject* focused = ui::FocusedObject(engine_);
  return focused ? Json(paths::PathOf(*focused)) : Json();
}

Json Driver::Advance(const CommandWords& w) {
  double seconds = 0;
  if (!ParseNumber(w[1], &seconds)) return Error("advance takes a number of seconds, got \"" + w[1] + "\"");
  if (seconds < 0) return Error("advance cannot go back in time, got " + w[1]);
  if (seconds > kMaxSeconds)
    return Error("advance runs at most " + std::to_string(static_cast<int>(kMaxSeconds)) +
                 " seconds per command, got " + w[1]);
  if (engine_.QuitRequested()) return Error("the game has quit; nothing more runs");
  // Whole frames, at least the time asked for.
  int frames = static_cast<int>(std::ceil(seconds * kFramesPerSecond - 1e-6));
  if (frames < 0) frames = 0;
  Json answer = Ok();
  RunFrames(frames, answer);
  // Worked out from the frames that ran, so it can be a little more than asked for after rounding
  // up, or less when the game stopped early.
  answer.Set("seconds", answer.Find("frames")->AsNumber() / kFramesPerSecond);
  answer.Set("realTime", engine_.time.RealSeconds());
  return answer;
}

Json Driver::Frames(const CommandWords& w) {
  int64_t n = 0;
  if (!ParseWholeNumber(w[1], &n)) return Error("frames takes a whole number, got \"" + w[1] + "\"");
  if (n < 0) return Error("frames cannot be negative, got " + w[1]);
  if (n > kMaxFrames)
    return Error("frames runs at most " + std::to_string(kMaxFrames) + " per command (an hour), got " + w[1]);
  if (engine_.QuitRequested()) return Error("the game has quit; nothing more runs");
  Json answer = Ok();
  RunFrames(static_cast<int>(n), answer);
  answer.Set("realTime", engine_.time.RealSeconds());
  return answer;
}

Json Driver::Get(const CommandWords& w) {
  Json error;
  SceneObject* object = Find(w[1], &error);
  if (!object) return error;
  Json answer = Ok();
  answer.Set("name", object->name);
  answer.Set("path", paths::PathOf(*object));
  answer.Set("tag", object->tag);
  answer.Set("activeSelf", object->ActiveSelf());
  answer.Set("activeInHierarchy", object->ActiveInHierarchy());
  answer.Set("position", Vec3Json(object->Position()));
  answer.Set("localPosition", Vec3Json(object->localPosition));
  answer.Set("scale", Vec3Json(object->localScale));
  answer.Set("lossyScale", Vec3Json(object->LossyScale()));
  std::optional<RectF> rect = ui::ScreenRect(*object);
  answer.Set("screenRect", rect ? RectJson(*rect) : Json());
  answer.Set("parent", object->Parent() ? Json(paths::PathOf(*object->Parent())) : Json());
  Json children = Json::MakeArray();
  for (const auto& c : object->Children())
    if (!c->IsDestroyed()) children.Push(paths::PathOf(*c));
  answer.Set("children", std::move(children));
  Json components = Json::MakeArray();
  for (const auto& c : object->Components()) {
    Json entry = Json::MakeObject();
    entry.Set("type", c->Type().name);
    entry.Set("enabled", c->IsEnabled());
    Json fields = Json::MakeObject();
    // The type's own field table drives this, so a field added there shows up in the answer
    // without a change here.
    for (const FieldInfo* f : c->Type().AllFields()) fields.Set(f->name, codec_.Encode(*f, f->get(*c)));
    entry.Set("fields", std::move(fields));
    components.Push(std::move(entry));
  }
  answer.Set("components", std::move(components));
  return answer;
}

Json Driver::FindNamed(const CommandWords& w) {
  Json answer = Ok();
  Json objects = Json::MakeArray();
  // Names need not be unique, so the answer is a list. No match is not an error: ok stays true
  // with an empty array.
  for (SceneObject* o : engine_.FindAllNamed(w[1], true)) {
    Json entry = Json::MakeObject();
    entry.Set("path", paths::PathOf(*o));
    entry.Set("active", o->ActiveInHierarchy());
    objects.Push(std::move(entry));
  }
  answer.Set("objects", std::move(objects));
  return answer;
}

Json Driver::Call(const CommandWords& w) {
  Json error;
  SceneObject* object = Find(w[1], &error);
  if (!object) return error;
  const std::string& component = w[2];
  const std::string& method = w[3];
  bool hasArg = w.Count() > 4;
  std::string call = component + "." + method;

  if (component == "SceneObject") {
    if (method != "SetActive") return Error("SceneObject offers only SetActive, not \"" + method + "\"");
    if (w.Count() != 5 || (w[4] != "true" && w[4] != "false"))
      return Error("SceneObject.SetActive takes true or false");
    object->SetActive(w[4] == "true");
    Json answer = Ok();
    answer.Set("called", call);
    return answer;
  }
  std::string why;
  Component* target = paths::FindComponent(engine_, *object, component, &why);
  if (!target) return Error(why);
  const MethodInfo* m = target->Type().FindMethod(method);
  if (!m) {
    std::vector<std::string> names;
    for (const MethodInfo* mi : target->Type().AllMethods()) names.push_back(mi->name);
    return Error(target->Type().name + " has no method \"" + method + "\" (it has " +
                 (names.empty() ? std::string("none") : paths::JoinList(names, 100)) + ")");
  }
  std::string signature = target->Type().name + "." + m->name;
  if (m->arg == ArgKind::None && hasArg) return Error(signature + " takes no argument, got \"" + w[4] + "\"");
  Json argJson;
  if (hasArg) {
    // A string is the rest of the line, or one quoted word; every other
    // argument is one word.
    CommandWords rest;
    std::string why2;
    bool quoted = w[4].front() == '"';
    if (!rest.Split(w[4], &why2) && (quoted || m->arg != ArgKind::String)) return Error(signature + ": " + why2);
    if (m->arg == ArgKind::String) {
      if (quoted && rest.Count() != 1) return Error(signature + " takes one string: quote all of it or none of it");
      argJson = Json(quoted ? rest[0] : w[4]);
    } else if (rest.Count() != 1) {
      return Error(signature + " takes one " + ArgKindName(m->arg) + " argument, got " + std::to_string(rest.Count()) +
                   " words (quote a path with spaces)");
    } else if (m->arg == ArgKind::Object) {
      argJson = Json(rest[0]);
    } else {
      try {
        argJson = ParseJson(rest[0]);
      } catch (const JsonError&) {
        argJson = Json(rest[0]);
      }
    }
  }
  Arg arg;
  if (!codec_.DecodeArg(m->arg, hasArg ? &argJson : nullptr, &arg, &why)) return Error(signature + " " + why);
  if (!engine_.CallMethod(*target, method, arg, &why)) return Error(why);
  Json answer = Ok();
  answer.Set("called", signature);
  return answer;
}

Json Driver::SetObjectProperty(SceneObject& object, const std::string& property, const Json& value) {
  FieldInfo f;
  f.name = property;
  if (property == "active")
    f.kind = FieldKind::Bool;
  else if (property == "name" || property == "tag")
    f.kind = FieldKind::String;
  else if (property == "localPosition" || property == "position" || property == "scale")
    f.kind = FieldKind::Vec3;
  else
    return Error("SceneObject has no property \"" + property +
                 "\" (it has active, name, tag, localPosition, position, scale)");
  Value v;
  std::string why;
  if (!codec_.Decode(f, value, &v, &why)) return Error("SceneObject." + property + " " + why);
  if (property == "active") {
    object.SetActive(std::get<bool>(v.v));
  } else if (property == "name" || property == "tag") {
    const std::string& text = std::get<std::string>(v.v);
    if (property == "name" && (text.empty() || text.find('/') != std::string::npos))
      return Error("SceneObject.name cannot be empty or hold \"/\"");
    (property == "name" ? object.name : object.tag) = text;
  } else if (property == "localPosition") {
    object.localPosition = std::get<Vec3>(v.v);
  } else if (property == "position") {
    object.SetPosition(std::get<Vec3>(v.v));
  } else {
    object.localScale = std::get<Vec3>(v.v);
  }
  Json answer = Ok();
  answer.Set("path", paths::PathOf(object));
  return answer;
}

// The value is the raw tail of the line and must be one JSON text: "hello" in double quotes is a
// string, hello without them is refused. It is parsed before the component is looked up, so a bad
// value is reported first.
Json Driver::Set(const CommandWords& w) {
  Json error;
  SceneObject* object = Find(w[1], &error);
  if (!object) return error;
  Json value;
  try {
    value = ParseJson(w[4]);
  } catch (const JsonError& e) {
    return Error("the value must be JSON text (strings in double quotes): column " + std::to_string(e.column) + ": " +
                 e.what());
  }
  if (w[2] == "SceneObject") return SetObjectProperty(*object, w[3], value);
  std::string why;
  Component* target = paths::FindComponent(engine_, *object, w[2], &why);
  if (!target) return Error(why);
  const FieldInfo* f = target->Type().FindField(w[3]);
  if (!f) {
    std::vector<std::string> names;
    for (const FieldInfo* fi : target->Type().AllFields()) names.push_back(fi->name);
    return Error(target->Type().name + " has no field \"" + w[3] + "\" (it has " + paths::JoinList(names, 100) + ")");
  }
  std::string field = target->Type().name + "." + f->name;
  Value v;
  if (!codec_.Decode(*f, value, &v, &why)) return Error(field + " " + why);
  if (!f->set(*target, v)) return Error(field + " did not take the value " + value.Dump());
  Json answer = Ok();
  answer.Set("field", field);
  // Read back from the component, so if the setter adjusts a value the answer shows what was
  // stored.
  answer.Set("value", codec_.Encode(*f, f->get(*target)));
  return answer;
}

Json Driver::Prefs(const CommandWords& w) {
  if (w.Count() == 1) {
    Json answer = Ok();
    Json all = Json::MakeObject();
    // A key read from a file may hold bytes that are not UTF-8: shown escaped,
    // so two such keys never come out as one.
    for (const auto& [key, value] : engine_.prefs.All()) all.Set(EscapeNonUtf8(key), static_cast<int>(value));
    answer.Set("prefs", std::move(all));
    answer.Set("file", engine_.prefs.File().string());
    return answer;
  }
  if (w[1] != "set" || w.Count() != 4) return Error("prefs takes no arguments, or \"set KEY VALUE\"");
  int64_t value = 0;
  if (!ParseWholeNumber(w[3], &value) || value < std::numeric_limits<int32_t>::min() ||
      value > std::numeric_limits<int32_t>::max())
    return Error("prefs set: the value must be a whole number from -2147483648 to 2147483647, got \"" + w[3] + "\"");
  std::string why;
  if (!engine_.prefs.SetInt(w[2], static_cast<int32_t>(value), &why)) return Error("prefs set: " + why);
  // A volume or fullscreen written by hand takes effect as the player's would.
  engine_.settings.Load();
  Json answer = Ok();
  answer.Set("key", w[2]);
  answer.Set("value", static_cast<int>(value));
  return answer;
}

Json Driver::Controls(const CommandWords&) {
  Json answer = Ok();
  Json controls = Json::MakeArray();
  engine_.ForEachObject([&](SceneObject& o) {
    if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
    for (const auto& c : o.Components()) {
      auto* control = dynamic_cast<Selectable*>(c.get());
      if (!control || !control->CanPress() || !ui::IsPressable(o)) continue;
      Json entry = Json::MakeObject();
      entry.Set("path", paths::PathOf(o));
      entry.Set("type", control->Type().name);
      if (auto* b = dynamic_cast<Button*>(control))
        entry.Set("calls", CallsOf(b->onClick));
      else if (auto* t = dynamic_cast<Toggle*>(control))
        entry.Set("calls", CallsOf(t->onValueChanged));
      else if (auto* f = dynamic_cast<InputField*>(control))
        entry.Set("calls", CallsOf(f->onEndEdit));
      else
        entry.Set("calls", Json::MakeArray());
      if (const Text* label = o.GetComponentInChildren<Text>(); label && !label->text.empty())
        entry.Set("label", label->text);
      controls.Push(std::move(entry));
      break;
    }
  });
  answer.Set("controls", std::move(controls));
  return answer;
}

Json Driver::State(const CommandWords&) {
  Json answer = Ok();
  answer.Set("scene", engine_.ActiveSceneName());
  answer.Set("buildIndex", engine_.ActiveSceneBuildIndex());
  answer.Set("time", engine_.time.Seconds());
  answer.Set("realTime", engine_.time.RealSeconds());
  answer.Set("timeScale", ValueCodec::FloatJson(engine_.time.TimeScale()));
  answer.Set("frame", static_cast<int64_t>(engine_.time.FrameCount()));
  answer.Set("seed", std::to_string(engine_.config().seed));
  answer.Set("language", engine_.translations.Language());
  answer.Set("focus", FocusPath());
  ReportGameState(engine_, answer);
  return answer;
}

Json Driver::Labels(const CommandWords&) {
  Json answer = Ok();
  answer.Set("language", engine_.translations.Language());
  Json labels = Json::MakeArray();
  for (const ui::DrawnLabel& drawn : ui::DrawnLabels(engine_)) {
    bool fromCatalog = false;
    const std::string& shown = drawn.text->Shown(engine_.translations, &fromCatalog);
    Json entry = Json::MakeObject();
    entry.Set("path", paths::PathOf(drawn.text->Owner()));
    entry.Set("text", EscapeNonUtf8(drawn.text->text));
    entry.Set("shown", EscapeNonUtf8(shown));
    entry.Set("translated", fromCatalog);
    entry.Set("translatable", drawn.text->translatable);
    entry.Set("rect", RectJson(drawn.rect));
    entry.Set("fontSize", ValueCodec::FloatJson(drawn.fontSize));
    labels.Push(std::move(entry));
  }
  answer.Set("labels", std::move(labels));
  return answer;
}

Json Driver::Digest(const CommandWords&) {
  Json answer = Ok();
  answer.Set("digest", DigestText(StateDigest(engine_)));
  answer.Set("frame", static_cast<int64_t>(engine_.time.FrameCount()));
  return answer;
}

Json Driver::Sounds(const CommandWords&) {
  Json answer = Ok();
  Json sounds = Json::MakeArray();
  for (const SoundEvent& s : engine_.SoundLog()) {
    Json entry = Json::MakeObject();
    entry.Set("realTime", s.realTime);
    entry.Set("clip", s.clip);
    entry.Set("kind", s.kind);
    sounds.Push(std::move(entry));
  }
  engine_.ClearSoundLog();
  answer.Set("sounds", std::move(sounds));
  // What the sound device plays now, and how loud after the player's volumes.
  Json playing = Json::MakeArray();
  if (const AudioDevice* device = engine_.audio()) {
    for (const Sounding& s : device->SoundingNow()) {
      Json entry = Json::MakeObject();
      entry.Set("clip", s.clip);
      entry.Set("group", SoundGroupName(s.group));
      entry.Set("level", ValueCodec::FloatJson(s.level));
      playing.Push(std::move(entry));
    }
  }
  answer.Set("playing", std::move(playing));
  return answer;
}

Json Driver::Log(const CommandWords& w) {
  LogLevel level = LogLevel::Warning;
  if (w.Count() == 2) {
    if (w[1] != "all") return Error("log takes nothing, or \"all\" to include info lines");
    level = LogLevel::Info;
  }
  Json answer = Ok();
  Json lines = Json::MakeArray();
  for (const auto& [lv, text] : engine_.log.Recent(level)) {
    Json entry = Json::MakeObject();
    entry.Set("level", Log::LevelName(lv));
    entry.Set("text", text);
    lines.Push(std::move(entry));
  }
  answer.Set("lines", std::move(lines));
  return answer;
}

Json Driver::Screenshot(const CommandWords& w) {
  std::string why;
  if (!host_.WriteScreenshot(w[1], &why)) return Error(why);
  Json answer = Ok();
  answer.Set("file", w[1]);
  answer.Set("width", kLogicalWidth);
  answer.Set("height", kLogicalHeight);
  return answer;
}

// quit_ is set before the save, so the driver counts as quit even when saving fails, and Dispatch
// refuses a second quit. The answer carries "quit" in both cases, so its reader can stop on that
// key alone.
Json Driver::Quit(const CommandWords&) {
  quit_ = true;
  if (!host_.Shutdown()) {
    Json answer = Error("could not save the preferences to " + engine_.prefs.File().string() + " (see the log)");
    answer.Set("quit", true);
    return answer;
  }
  Json answer = Ok();
  answer.Set("quit", true);
  answer.Set("saved", engine_.prefs.File().string());
  return answer;
}

Json Driver::Help(const CommandWords&) {
  Json answer = Ok();
  Json commands = Json::MakeArray();
  std::map<std::string, const DriverCommandForm*> all;
  for (const auto& [name, c] : BuiltIns()) all[name] = &c.form;
  for (const auto& [name, c] : gameCommands_) all[name] = &c.form;
  for (const auto& [name, form] : all) commands.Push(form->usage);
  answer.Set("commands", std::move(commands));
  return answer;
}

}  // namespace snack
