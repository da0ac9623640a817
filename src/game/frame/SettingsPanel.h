#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace snack {

class Engine;
class Image;
class SceneObject;
class Text;
class Toggle;

// The settings panel ("Settings", prefabs/Settings): the music and effects
// volumes, sound on or off, fullscreen, the privacy answer and the language,
// one row each,
// opened by the "SettingsButton" of the main menu and of both shops' pause
// panels. Every row shows its setting as it stands, also when a key changes
// it while the panel is open, and a press changes it at once. The panel
// brings its own dimming, which takes every tap that misses it, so it stacks
// over whatever opened it, and it leaves the game's time alone: a paused
// shift stays paused behind it, and closing it goes back to where it was.
class SettingsPanel : public Component {
 public:
  static void Describe(TypeBuilder<SettingsPanel>& b);

  // Closes the settings panel open inside `screen`; false when none is (the
  // screen's back key then does what it always does).
  static bool CloseIn(const SceneObject& screen);
  // A settings panel is on screen.
  static bool OpenAnywhere(const Engine& engine);

  // The SettingsButton.
  void Open();
  // The close button and the back key. The store is saved then.
  void Close();
  void StepMusic(int steps);
  void StepEffects(int steps);
  // The language row's < and >: the language `steps` before or after the one
  // in use, round from the last of kGameLanguages to the first, shown at once
  // and stored (ChangeLanguage). One whose catalogue cannot be read is passed
  // over, with a warning.
  void StepLanguage(int steps);
  // The rows' switches changed (their onValueChanged).
  void OnSoundChanged();
  void OnFullscreenChanged();
  void OnPrivacyChanged();

  std::string OnSceneBuilt() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct VolumeRow {
    Ref<Image> fill;  // the level bar, filled from the left
    Ref<Text> value;  // "70 %"
  };
  struct SwitchRow {
    Ref<Toggle> toggle;
    Ref<Text> word;  // "On" / "Off", "Yes" / "No", on the track beside the knob
  };

  std::string FindChildren();
  void Refresh();
  static void ShowVolume(const VolumeRow& row, int percent);
  static void ShowSwitch(const SwitchRow& row, bool on, const char* onWord, const char* offWord);
  bool SwitchOn(const SwitchRow& row) const;
  void Click();

  Ref<SceneObject> card_;  // what slides in
  VolumeRow music_, effects_;
  SwitchRow sound_, fullscreen_, privacy_;
  Ref<Text> language_;  // the language in use, by its own name ("Deutsch")
  int watch_ = 0;       // the settings watcher while open
};

}  // namespace snack
