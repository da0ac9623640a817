#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace snack {

// A language tag as a system or a browser writes it ("fr_FR.UTF-8",
// "de_AT@euro", "pt-BR", "PT_br", "C") in the catalogues' form: the language
// in small letters and the region in capitals ("fr_FR", "de_AT", "pt_BR").
// "C" and "POSIX" are English ("en"); a script subtag is dropped ("zh-Hant-TW"
// is "zh_TW"). Empty when `tag` is no language tag.
std::string NormalLanguageTag(std::string_view tag);

// The language to show, for a list of tags in the order they are wanted: the
// first tag that `available` (catalogue codes such as "de" and "pt_BR")
// answers, by its language and region, else by its language alone ("de_AT"
// gets "de"), else by another region of its language ("pt" and "pt_PT" get
// "pt_BR" when that is the only Portuguese). "en" when no tag is answered.
// The desktop's list comes from SystemLanguages, a browser's from
// navigator.languages.
std::string ChooseLanguage(const std::vector<std::string>& preferred, const std::vector<std::string>& available);

// The languages the desktop asks for, most wanted first, read as gettext
// reads them: the locale is the first of LC_ALL, LC_MESSAGES and LANG that is
// set; unless it is C or POSIX, the list in LANGUAGE ("de:fr") comes before
// it. `env` gives a variable's value, or nullptr when it is unset.
std::vector<std::string> SystemLanguages(const std::function<const char*(const char*)>& env);

}  // namespace snack
