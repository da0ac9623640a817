#include <utility>

#include "engine/Engine.h"
#include "game/GameDriver.h"
#include "game/frame/SettingsPanel.h"

namespace snack {

namespace {

// The settings keys by the names of the keys that press them.
constexpr std::pair<const char*, SettingsKey> kKeys[] = {
    {"m", SettingsKey::ToggleMute},
    {"minus", SettingsKey::VolumeDown},
    {"plus", SettingsKey::VolumeUp},
    {"f11", SettingsKey::ToggleFullscreen},
};

constexpr const char* kUsage = "settings key NAME";

// settings key NAME: what the settings key NAME does (its setting and its
// note), then one frame.
Json Settings(DriverApi& api, const std::vector<std::string>& args) {
  if (args[0] != "key") return DriverFailure(std::string("usage: ") + kUsage + " (NAME m, minus, plus or f11)");
  for (const auto& [name, key] : kKeys) {
    if (args[1] != name) continue;
    std::string note = api.engine().settings.PressKey(key);
    Json frame = api.Run("frames 1");
    Json answer = DriverOk();
    answer.Set("note", note);
    if (const Json* frames = frame.Find("frames")) answer.Set("frames", *frames);
    return answer;
  }
  return DriverFailure("settings key: unknown key \"" + args[1] + "\" (m, minus, plus or f11)");
}

}  // namespace

void RegisterSettingsDriverCommands(GameDriverCommands& commands) {
  commands["settings"] = {{.usage = kUsage, .minArgs = 2, .maxArgs = 2}, Settings};
}

// "settings": the player's settings as they stand (the master volume the
// keys step, the panel's music and effects volumes, mute, fullscreen), and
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
  // The language joins these once the game speaks more than one.
  state.Set("settings", std::move(settings));

  if (!SettingsPanel::OpenAnywhere(engine)) return;
  Json* panels = state.Find("panels");
  if (!panels || !panels->IsArray()) panels = &state.Set("panels", Json::MakeArray());
  panels->Push("settings");
}

}  // namespace snack
