#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace snack {

// A language the game speaks: English, its own, or one of the catalogues in
// po/ (po/LINGUAS lists the same codes).
struct GameLanguage {
  const char* code;  // the catalogue's name: "de", "pt_BR"
  const char* name;  // in the language itself, for the settings: "Deutsch"
  int32_t stored;    // its number under the store's "Language" key; never reused for another
};

inline constexpr GameLanguage kGameLanguages[] = {
    {"en", "English", 1}, {"de", "Deutsch", 2},  {"fr", "Français", 3},
    {"es", "Español", 4}, {"it", "Italiano", 5}, {"pt_BR", "Português (Brasil)", 6},
};

inline const GameLanguage* FindGameLanguage(std::string_view code) {
  for (const GameLanguage& l : kGameLanguages)
    if (code == l.code) return &l;
  return nullptr;
}

inline std::vector<std::string> GameLanguageCodes() {
  std::vector<std::string> codes;
  for (const GameLanguage& l : kGameLanguages) codes.emplace_back(l.code);
  return codes;
}

// "en, de, fr, es, it, pt_BR", for messages.
inline std::string GameLanguageList() {
  std::string list;
  for (const GameLanguage& l : kGameLanguages) list += (list.empty() ? "" : ", ") + std::string(l.code);
  return list;
}

}  // namespace snack
