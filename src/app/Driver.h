#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/CommandWords.h"
#include "app/ValueCodec.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/Types.h"
#include "game/GameDriver.h"

namespace snack {

class Engine;
class SceneObject;

// What the driver plays the game through: the running app, or a test's
// stand-in.
class DriverHost {
 public:
  virtual ~DriverHost() = default;
  virtual Engine& engine() = 0;
  // One frame of exactly 1/60 s of real time.
  virtual void StepFrame() = 0;
  // The current frame as a 1280x720 PNG; false with a message naming the file.
  virtual bool WriteScreenshot(const std::filesystem::path& file, std::string* error) = 0;
  // A stop signal arrived: long runs of frames end early.
  virtual bool StopRequested() { return false; }
  // Saves the store, as the end of a run does (the quit command); false when
  // it could not be written.
  virtual bool Shutdown() = 0;
};

// The driver protocol: one command line in, one JSON answer out, always with
// "ok" and, when false, "error". Bad input of any kind is answered, never
// fatal, and the game goes on answering. The commands are documented in
// README.md ("Driver protocol").
class Driver : public DriverApi {
 public:
  // One command never runs more than an hour of game, so a typo cannot hang
  // a tool for days.
  static constexpr double kMaxSeconds = 3600;
  static constexpr int kFramesPerSecond = 60;
  static constexpr int kMaxFrames = static_cast<int>(kMaxSeconds) * kFramesPerSecond;
  static constexpr size_t kMaxLineBytes = size_t{1} << 20;
  // Log lines attached to one answer.
  static constexpr size_t kMaxLogLines = 50;

  // `gameCommands`: the game's own (RegisterDriverCommands). A name of a
  // built-in command among them is a mistake in the game, refused with
  // std::invalid_argument carrying Clash's message.
  Driver(DriverHost& host, GameDriverCommands gameCommands);
  ~Driver() override;
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  Json Execute(const std::string& line);

  Json Run(const std::string& commandLine) override { return Execute(commandLine); }
  Engine& engine() override { return engine_; }

  // The message naming the game's commands that have the name of a built-in
  // one, empty when none do. App::Start stops with it.
  static std::string Clash(const GameDriverCommands& gameCommands);

  // The quit command was given; the shell flushes and exits.
  bool QuitRequested() const { return quit_; }

 private:
  using Handler = Json (Driver::*)(const CommandWords&);
  struct Command {
    DriverCommandForm form;
    Handler handler = nullptr;
  };

  static const std::map<std::string, Command>& BuiltIns();
  Json Dispatch(const std::string& line);
  // The form (usage line and word counts) of the command named, built-in or the game's; null for none.
  const DriverCommandForm* FormOf(const std::string& name) const;
  Json RunGameCommand(const std::string& name, const CommandWords& words);
  // Runs up to `count` frames, stopping early when the game quits or fails,
  // and notes how many ran in the answer.
  void RunFrames(int count, Json& answer);
  Json PointerAt(Vec2 screen, const SceneObject* target);
  SceneObject* Find(const std::string& path, Json* error);

  Json Press(const CommandWords& w);
  Json Tap(const CommandWords& w);
  Json Click(const CommandWords& w);
  Json Key(const CommandWords& w);
  Json Pad(const CommandWords& w);
  // Queues one key or gamepad event, as the device would, and runs a frame;
  // the answer names it (`what`: "key" or "pad") and where the focus is after.
  Json PushAndRun(const InputEvent& event, const char* what, const std::string& name);
  // The path of the focused control while the focus shows, else null.
  Json FocusPath() const;
  Json Advance(const CommandWords& w);
  Json Frames(const CommandWords& w);
  Json Get(const CommandWords& w);
  Json FindNamed(const CommandWords& w);
  Json Call(const CommandWords& w);
  Json Set(const CommandWords& w);
  Json Prefs(const CommandWords& w);
  Json Controls(const CommandWords& w);
  Json State(const CommandWords& w);
  Json Labels(const CommandWords& w);
  Json Digest(const CommandWords& w);
  Json Sounds(const CommandWords& w);
  Json Log(const CommandWords& w);
  Json Screenshot(const CommandWords& w);
  Json Quit(const CommandWords& w);
  Json Help(const CommandWords& w);

  Json SetObjectProperty(SceneObject& object, const std::string& property, const Json& value);

  DriverHost& host_;
  Engine& engine_;
  ValueCodec codec_;
  GameDriverCommands gameCommands_;
  bool quit_ = false;
  int depth_ = 0;  // game commands run driver commands of their own
  int logSink_ = 0;
  std::vector<std::pair<std::string, std::string>> commandLog_;  // level, text
};

}  // namespace snack
