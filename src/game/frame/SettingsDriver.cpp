#include <utility>

#include "engine/Engine.h"
#include "game/GameDriver.h"
#include "game/frame/SettingsPanel.h"

namespace snack {

// "settings": the player's settings as they stand (the master volume the
// keys step, the panel's music and effects volumes, mute, fullscreen, the
// language in use: the same code as the state's own "language"), and
// "settings" among the "panels" while the settings panel is open, on any
// screen.
void ReportSettingsState(Engine& engine, Json& state) {
  const PlayerSettings& s = engine.settings;
  Json settings = Json::MakeObject();
  settings.Set("volume", s.Volume());
  settings.Set("musicVolume", s.MusicVolume());
  settings.Set("effectsVolume", s.EffectsVolume());
  settings.Set("muted", s.Muted());
  settings.Set("fullscreen", s.Fullscreen());
  settings.Set("language", engine.translations.Language());
  state.Set("settings", std::move(settings));

  if (!SettingsPanel::OpenAnywhere(engine)) return;
  Json* panels = state.Find("panels");
  if (!panels || !panels->IsArray()) panels = &state.Set("panels", Json::MakeArray());
  panels->Push("settings");
}

}  // namespace snack
