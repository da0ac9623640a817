#pragma once

#include <string>

#include "engine/Routine.h"
#include "engine/ui/Text.h"

namespace snack {

class Engine;

// The short note a settings key puts on screen ("Sound off", "Volume 70 %",
// "Fullscreen on"): over everything, on every screen and scene, for a moment
// of real time (it shows while the game is paused too). It is made from
// prefabs/SettingsNote the first time it is needed and kept across scene
// loads; nothing in it takes a tap.
class SettingsNote : public Component {
 public:
  static void Describe(TypeBuilder<SettingsNote>& b);

  // From now on, every note the settings of `engine` tell comes on screen.
  static void Install(Engine& engine);
  // Puts `note` up now, in the player's language, for `seconds`; a new note
  // replaces the one showing.
  static void Show(Engine& engine, const Phrase& note);

  Ref<SceneObject> pill;  // what shows and hides
  Ref<Text> label;
  float seconds = 1.5f;  // real seconds the note stays up

  void Say(const std::string& text);
  void Say(const Phrase& note);

 private:
  Routine HideLater();
};

}  // namespace snack
