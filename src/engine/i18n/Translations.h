#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/i18n/MessageCatalog.h"

namespace snack {

// The language the labels are shown in, and its words. English is the game's
// own: it needs no catalogue, and any message a catalogue lacks shows in
// English, so a label is never empty and never shows a key.
class Translations {
 public:
  static constexpr const char* kEnglish = "en";

  // "en" until another language is in use.
  const std::string& Language() const { return language_; }
  // Shows `catalog`'s words as language `code` from the next drawing on.
  void Use(std::string code, MessageCatalog catalog);
  void UseEnglish() { Use(kEnglish, MessageCatalog()); }
  // Reads the catalogue of `code` from `localeDir` and uses it ("en" needs
  // none). False, with the file and what is wrong, when it cannot be read: the
  // language shown stays as it was.
  bool Load(const std::filesystem::path& localeDir, std::string_view code, std::string* error);

  // The words for `id` in `context` ("" for none) in the language shown, or
  // nullptr when there are none (the label shows `id` itself).
  const std::string* Find(std::string_view context, std::string_view id) const { return catalog_.Find(context, id); }
  // The form for a count of `n` of the message `id`, or nullptr.
  const std::string* FindPlural(std::string_view context, std::string_view id, uint64_t n) const {
    return catalog_.FindPlural(context, id, n);
  }
  const MessageCatalog& catalog() const { return catalog_; }

  // The language the system asks for, shown when the player has chosen
  // none: the app sets it at start (the desktop's from SystemLanguages, a
  // browser's from its list, through ChooseLanguage).
  std::string systemLanguage = kEnglish;

  // Goes up with every change of language, so a label can keep what it last
  // showed until then.
  uint64_t Version() const { return version_; }

 private:
  std::string language_ = kEnglish;
  MessageCatalog catalog_;
  uint64_t version_ = 1;
};

}  // namespace snack
