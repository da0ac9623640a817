#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/i18n/PluralRule.h"

namespace snack {

// The catalogues' text domain: <locale folder>/<language>/LC_MESSAGES/snackshift.mo.
inline constexpr const char* kTextDomain = "snackshift";

// One language's words: a compiled gettext catalogue (.mo, as msgfmt writes
// it from po/<language>.po), keyed by the English text with its context.
// Only translated entries are in a compiled catalogue (msgfmt leaves out the
// untranslated and the fuzzy ones), so a message it lacks shows in English.
class MessageCatalog {
 public:
  // Reads the bytes of a .mo file. False, with what is wrong, when they are
  // not one (or not UTF-8); the catalogue is then empty.
  bool Read(std::string_view bytes, std::string* error);
  // Reads <localeDir>/<code>/LC_MESSAGES/snackshift.mo; the error names the file.
  bool ReadFile(const std::filesystem::path& localeDir, std::string_view code, std::string* error);
  static std::filesystem::path FileOf(const std::filesystem::path& localeDir, std::string_view code);

  // The translation of `id` in `context` ("" for none), or nullptr.
  const std::string* Find(std::string_view context, std::string_view id) const;
  // The form a count of `n` takes of the message `id` (its English plural
  // being the catalogue's business), or nullptr.
  const std::string* FindPlural(std::string_view context, std::string_view id, uint64_t n) const;

  size_t Size() const { return entries_.size(); }
  const PluralRule& plural() const { return plural_; }
  // A field of the catalogue's header ("Language", "Plural-Forms"); empty when missing.
  std::string HeaderField(std::string_view name) const;

  // The key of an entry: context, the EOT byte gettext puts between, the id.
  static std::string Key(std::string_view context, std::string_view id);

 private:
  std::unordered_map<std::string, std::vector<std::string>> entries_;  // every form of each translation
  PluralRule plural_;
  std::string header_;
};

}  // namespace snack
