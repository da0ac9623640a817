#include "engine/i18n/LanguageChoice.h"

#include <algorithm>
#include <cctype>

namespace snack {

namespace {

bool AllOf(std::string_view s, int (*test)(int)) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [test](char c) { return test(static_cast<unsigned char>(c)); });
}

std::string Cased(std::string_view s, int (*change)(int)) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(change(static_cast<unsigned char>(c)));
  return out;
}

std::string LanguageOf(std::string_view code) { return std::string(code.substr(0, code.find('_'))); }

bool Same(std::string_view a, std::string_view b) { return NormalLanguageTag(a) == NormalLanguageTag(b); }

}  // namespace

std::string NormalLanguageTag(std::string_view tag) {
  tag = tag.substr(0, tag.find_first_of(".@"));
  if (tag == "C" || tag == "POSIX") return "en";
  std::vector<std::string_view> parts;
  size_t at = 0;
  for (;;) {
    size_t cut = tag.find_first_of("_-", at);
    parts.push_back(tag.substr(at, cut == std::string_view::npos ? cut : cut - at));
    if (cut == std::string_view::npos) break;
    at = cut + 1;
  }
  std::string_view language = parts.front();
  if (language.size() < 2 || language.size() > 3 || !AllOf(language, std::isalpha)) return {};
  std::string out = Cased(language, std::tolower);
  for (size_t i = 1; i < parts.size(); ++i) {
    std::string_view p = parts[i];
    const bool region = (p.size() == 2 && AllOf(p, std::isalpha)) || (p.size() == 3 && AllOf(p, std::isdigit));
    if (region) return out + "_" + Cased(p, std::toupper);
    const bool script = p.size() == 4 && AllOf(p, std::isalpha);
    if (!script) break;
  }
  return out;
}

std::string ChooseLanguage(const std::vector<std::string>& preferred, const std::vector<std::string>& available) {
  for (const std::string& wanted : preferred) {
    const std::string tag = NormalLanguageTag(wanted);
    if (tag.empty()) continue;
    const std::string language = LanguageOf(tag);
    if (language == "en") return "en";
    const std::string* sameLanguage = nullptr;
    const std::string* otherRegion = nullptr;
    for (const std::string& code : available) {
      if (Same(code, tag)) return code;
      const std::string normal = NormalLanguageTag(code);
      if (normal == language)
        sameLanguage = &code;
      else if (!otherRegion && LanguageOf(normal) == language)
        otherRegion = &code;
    }
    if (sameLanguage) return *sameLanguage;
    if (otherRegion) return *otherRegion;
  }
  return "en";
}

std::vector<std::string> SystemLanguages(const std::function<const char*(const char*)>& env) {
  auto get = [&env](const char* name) -> std::string {
    const char* v = env(name);
    return v ? std::string(v) : std::string();
  };
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = get(name);
    if (!locale.empty()) break;
  }
  const std::string base = locale.substr(0, locale.find_first_of(".@"));
  // Without a locale, or in the C one, programs speak English and LANGUAGE is not read.
  if (locale.empty() || base == "C" || base == "POSIX") return {"C"};
  std::vector<std::string> out;
  const std::string list = get("LANGUAGE");
  size_t at = 0;
  while (at <= list.size() && !list.empty()) {
    size_t cut = list.find(':', at);
    std::string item = list.substr(at, cut == std::string::npos ? cut : cut - at);
    if (!item.empty()) out.push_back(item);
    if (cut == std::string::npos) break;
    at = cut + 1;
  }
  out.push_back(locale);
  return out;
}

}  // namespace snack
