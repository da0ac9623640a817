#pragma once

#include <string>
#include <string_view>

#include "game/frame/GameLanguages.h"

namespace snack {

class Engine;
class PrefStore;

// The player's choice of language, kept under "Language": the `stored`
// number of a GameLanguage. Missing (or 0) follows the system's language.
inline constexpr const char* kLanguageKey = "Language";

// The language stored as the player's choice; nullptr when there is none (or
// the number is one this version does not know).
const GameLanguage* StoredLanguage(const PrefStore& prefs);

// The one call behind the settings' "Language" row: every label shows `code`
// ("en", "de", ... as in kGameLanguages) from the next drawing on, and the
// choice is stored, so it wins over the system's language at later starts.
// An empty `code` forgets the choice and goes back to the system's language
// (Translations::systemLanguage). False, with the reason, and nothing
// changed, for a code the game does not speak or a catalogue that cannot be
// read.
bool ChangeLanguage(Engine& engine, std::string_view code, std::string* error = nullptr);

}  // namespace snack
