#include "engine/i18n/Translations.h"

namespace snack {

void Translations::Use(std::string code, MessageCatalog catalog) {
  language_ = std::move(code);
  catalog_ = std::move(catalog);
  ++version_;
}

bool Translations::Load(const std::filesystem::path& localeDir, std::string_view code, std::string* error) {
  if (code == kEnglish) {
    UseEnglish();
    return true;
  }
  MessageCatalog catalog;
  if (!catalog.ReadFile(localeDir, code, error)) return false;
  Use(std::string(code), std::move(catalog));
  return true;
}

}  // namespace snack
