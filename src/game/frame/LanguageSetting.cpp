#include "game/frame/LanguageSetting.h"

#include "engine/Engine.h"

namespace snack {

const GameLanguage* StoredLanguage(const PrefStore& prefs) {
  const int32_t stored = prefs.GetInt(kLanguageKey);
  for (const GameLanguage& l : kGameLanguages)
    if (stored != 0 && l.stored == stored) return &l;
  return nullptr;
}

bool ChangeLanguage(Engine& engine, std::string_view code, std::string* error) {
  const GameLanguage* chosen = code.empty() ? nullptr : FindGameLanguage(code);
  if (!code.empty() && !chosen) {
    if (error) *error = "the game does not speak \"" + std::string(code) + "\" (it speaks " + GameLanguageList() + ")";
    return false;
  }
  const std::string shown = chosen ? chosen->code : engine.translations.systemLanguage;
  if (!engine.SetLanguage(shown, error)) return false;
  engine.prefs.SetInt(kLanguageKey, chosen ? chosen->stored : 0);
  engine.prefs.RequestFlush();
  return true;
}

}  // namespace snack
