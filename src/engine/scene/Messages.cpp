#include "engine/scene/Messages.h"

#include <algorithm>
#include <cctype>

namespace snack::scene {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Counts the insertions, deletions and replacements between two strings, keeping a single row of
// the table. Until it is overwritten, row[j] holds the value from the row above, and `diagonal`
// saves the one to its left. "slot" to "slots" gives 1.
size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string Quoted(std::string_view s) {
  std::string out = "\"";
  // 57 characters and three dots make exactly the limit of 60.
  if (s.size() > 60) {
    out += s.substr(0, 57);
    out += "...";
  } else {
    out += s;
  }
  return out + "\"";
}

std::string JsonText(const Json& j) {
  switch (j.GetKind()) {
    case Json::Kind::Null:
      return "null";
    case Json::Kind::Bool:
      return j.AsBool() ? "true" : "false";
    case Json::Kind::Number:
      return "the number " + j.Dump();
    case Json::Kind::String:
      return "the string " + Quoted(j.AsString());
    case Json::Kind::Array:
      return "an array of " + std::to_string(j.AsArray().size());
    case Json::Kind::Object:
      return "an object";
  }
  return "?";
}

std::string CloseNames(std::string_view wanted, const std::vector<std::string>& candidates) {
  std::string w = Lower(wanted);
  std::vector<std::pair<size_t, std::string>> scored;
  for (const auto& c : candidates) {
    std::string lc = Lower(c);
    size_t d = EditDistance(w, lc);
    // A wanted name under three letters is left out here, as it would turn up inside too many
    // candidates.
    bool contains = w.size() >= 3 && (lc.find(w) != std::string::npos || w.find(lc) != std::string::npos);
    // Up to eight letters allow two edits, twelve allow four. A contained name passes at any
    // distance and ranks as at most one edit.
    if (d <= std::max<size_t>(2, w.size() / 3) || contains)
      scored.emplace_back(contains ? std::min<size_t>(d, 1) : d, c);
  }
  if (scored.empty()) return {};
  // The stable sort keeps equally close names in the order of the candidates.
  std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (size_t i = 0; i < scored.size() && i < 3; ++i) names.push_back(scored[i].second);
  return " (did you mean " + NameList(names) + "?)";
}

std::string NameList(const std::vector<std::string>& names, size_t limit) {
  std::string out;
  for (size_t i = 0; i < names.size() && i < limit; ++i) {
    if (i) out += ", ";
    out += names[i];
  }
  if (names.size() > limit) out += ", ...";
  return out;
}

}  // namespace snack::scene
