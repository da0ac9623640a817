#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace snack::test {

// One entry of a gettext catalogue in its text form (.po, .pot), as the tests
// read them: what msgfmt --check already vouches for is taken as given.
struct PoEntry {
  std::string context;
  std::string id;
  std::string plural;
  std::vector<std::string> translations;  // msgstr, or msgstr[0], msgstr[1], ...
  std::vector<std::string> references;    // the files of its "#:" lines
  bool fuzzy = false;
};

inline std::string PoUnquote(const std::string& line) {
  const size_t open = line.find('"'), close = line.rfind('"');
  std::string out;
  for (size_t i = open + 1; i < close; ++i) {
    if (line[i] != '\\' || i + 1 >= close) {
      out += line[i];
      continue;
    }
    const char c = line[++i];
    out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
  }
  return out;
}

// Every live entry of the file, the header (empty id) and obsolete ones left out.
inline std::vector<PoEntry> ReadPo(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<PoEntry> entries;
  PoEntry entry;
  std::string* field = nullptr;
  bool any = false;
  auto finish = [&] {
    if (any && !entry.id.empty()) entries.push_back(entry);
    entry = PoEntry();
    field = nullptr;
    any = false;
  };
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) {
      finish();
    } else if (line.rfind("#~", 0) == 0) {
      continue;
    } else if (line.rfind("#:", 0) == 0) {
      std::istringstream refs(line.substr(2));
      for (std::string ref; refs >> ref;) entry.references.push_back(ref.substr(0, ref.find(':')));
    } else if (line.rfind("#,", 0) == 0) {
      entry.fuzzy = entry.fuzzy || line.find("fuzzy") != std::string::npos;
    } else if (line[0] == '#') {
      continue;
    } else if (line[0] == '"') {
      if (field) *field += PoUnquote(line);
    } else {
      any = true;
      const std::string keyword = line.substr(0, line.find(' '));
      if (keyword == "msgctxt")
        field = &entry.context;
      else if (keyword == "msgid")
        field = &entry.id;
      else if (keyword == "msgid_plural")
        field = &entry.plural;
      else
        field = &entry.translations.emplace_back();
      *field = PoUnquote(line);
    }
  }
  finish();
  return entries;
}

}  // namespace snack::test
