#include "engine/i18n/Phrase.h"

#include "engine/i18n/Translations.h"

namespace snack {

Phrase::Phrase(std::string english, std::string context) : context_(std::move(context)), id_(std::move(english)) {}

Phrase::Phrase(PluralText forms, int64_t count, std::string context)
    : context_(std::move(context)), id_(forms.one), plural_(forms.many), count_(count) {
  values_.push_back({"n", std::to_string(count)});
}

Phrase& Phrase::With(std::string name, std::string value) {
  values_.push_back({std::move(name), std::move(value)});
  return *this;
}

Phrase& Phrase::With(std::string name, int64_t value) { return With(std::move(name), std::to_string(value)); }

Phrase& Phrase::WithWords(std::string name, std::string english) {
  values_.push_back({std::move(name), std::move(english), true});
  return *this;
}

std::string Phrase::English() const {
  const bool one = !count_ || *count_ == 1;
  return Fill(one || plural_.empty() ? id_ : plural_, nullptr, nullptr);
}

std::string Phrase::In(const Translations& words, bool* fromCatalog) const {
  bool found = true;
  const std::string* pattern = nullptr;
  if (count_ && !plural_.empty()) {
    const uint64_t n = *count_ < 0 ? 0 : static_cast<uint64_t>(*count_);
    pattern = words.FindPlural(context_, id_, n);
  } else {
    pattern = words.Find(context_, id_);
  }
  std::string filled;
  if (pattern) {
    filled = Fill(*pattern, &words, &found);
  } else {
    found = false;
    filled = Fill(!count_ || *count_ == 1 || plural_.empty() ? id_ : plural_, &words, &found);
  }
  if (fromCatalog) *fromCatalog = found;
  return filled;
}

std::string Phrase::Fill(std::string pattern, const Translations* words, bool* fromCatalog) const {
  std::vector<std::pair<std::string, std::string>> values;
  values.reserve(values_.size());
  for (const Value& v : values_) {
    std::string text = v.text;
    if (v.words && words) {
      if (const std::string* t = words->Find("", v.text))
        text = *t;
      else if (fromCatalog && !v.text.empty())
        *fromCatalog = false;
    }
    values.emplace_back(v.name, std::move(text));
  }
  return FillPlaces(pattern, values);
}

std::string FillPlaces(std::string_view pattern, const std::vector<std::pair<std::string, std::string>>& values) {
  std::string out;
  out.reserve(pattern.size() + 16);
  size_t at = 0;
  while (at < pattern.size()) {
    size_t open = pattern.find('{', at);
    size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
    if (close == std::string_view::npos) break;
    out.append(pattern.substr(at, open - at));
    std::string_view name = pattern.substr(open + 1, close - open - 1);
    const std::string* value = nullptr;
    for (const auto& [n, v] : values)
      if (n == name) value = &v;
    if (value)
      out += *value;
    else
      out.append(pattern.substr(open, close - open + 1));
    at = close + 1;
  }
  out.append(pattern.substr(at));
  return out;
}

}  // namespace snack
