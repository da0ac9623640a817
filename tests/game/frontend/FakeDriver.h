/*
 * Answers a few text commands on a real engine, so that commands built on the driver can be tested
 * without the app. Run records the line, splits it into words and either presses a button, sends
 * the back key or steps frames. Replies are JSON objects with "ok", plus "error" on failure. The
 * engine is only referenced and must outlive the driver.
 */
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "game/GameDriver.h"
#include "game/frame/FrameTestKit.h"

namespace snack::test {

// The few driver commands the game's own commands use (press, key back,
// frames), answered the way the app's driver does, with a record of every
// command line. Paths may be given in double quotes.
class FakeDriver : public DriverApi {
 public:
  explicit FakeDriver(Engine& engine) : engine_(engine) {}

  Engine& engine() override { return engine_; }

  Json Run(const std::string& line) override {
    // Recorded before parsing, so refused and unknown commands are in the record too.
    lines.push_back(line);
    std::vector<std::string> words = Split(line);
    if (words.size() == 2 && words[0] == "press") return Press(words[1]);
    if (words.size() == 2 && words[0] == "key" && words[1] == "back") {
      engine_.input.Push(BackKeyEvent());
      // The key is only queued by the push; this one frame lets the game act on it before the
      // reply.
      engine_.Frame(kTicksPerSecond / 60);
      return Ok();
    }
    if (words.size() == 2 && words[0] == "frames") {
      // A count of 0 or less runs no frame and still answers ok.
      for (int i = 0, n = std::stoi(words[1]); i < n; ++i) engine_.Frame(kTicksPerSecond / 60);
      return Ok();
    }
    return Error("unknown command: " + line);
  }

  std::vector<std::string> lines;

 private:
  // Spaces inside double quotes do not split, and the quotes are dropped: press "Canvas/Main Menu"
  // gives press and Canvas/Main Menu. Runs of spaces add no empty words.
  static std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::string word;
    bool quoted = false;
    for (char c : line) {
      if (c == '"') {
        quoted = !quoted;
      } else if (c == ' ' && !quoted) {
        if (!word.empty()) out.push_back(word);
        word.clear();
      } else {
        word += c;
      }
    }
    if (!word.empty()) out.push_back(word);
    return out;
  }
  Json Press(const std::string& path) {
    SceneObject* o = engine_.Find(path);
    if (!o) return Error("no object at " + path);
    auto* b = o->GetComponent<Button>();
    // A button that cannot be pressed now is refused like a missing one, so a test cannot press
    // what a player could not.
    if (!b || !b->CanPress()) return Error(path + " cannot be pressed");
    b->Press();
    return Ok();
  }
  static Json Ok() {
    Json j = Json::MakeObject();
    j.Set("ok", true);
    return j;
  }
  static Json Error(const std::string& e) {
    Json j = Json::MakeObject();
    j.Set("ok", false);
    j.Set("error", e);
    return j;
  }

  Engine& engine_;
};

}  // namespace snack::test
