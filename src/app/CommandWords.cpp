#include "app/CommandWords.h"

namespace snack {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

bool CommandWords::Split(std::string_view line, std::string* error) {
  line_ = std::string(line);
  words_.clear();
  size_t i = 0;
  while (i < line.size()) {
    if (IsSpace(line[i])) {
      ++i;
      continue;
    }
    Word w;
    w.begin = i;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
        w.text += c;
      }
      if (!closed) {
        if (error) *error = "a quote opened at column " + std::to_string(w.begin + 1) + " is never closed";
        return false;
      }
      if (i < line.size() && !IsSpace(line[i])) {
        if (error) *error = "a closing quote at column " + std::to_string(i) + " must be followed by a space";
        return false;
      }
    } else {
      while (i < line.size() && !IsSpace(line[i])) w.text += line[i++];
    }
    words_.push_back(std::move(w));
  }
  return true;
}

std::string CommandWords::RestFrom(size_t i) const {
  if (i >= words_.size()) return std::string();
  std::string rest = line_.substr(words_[i].begin);
  while (!rest.empty() && IsSpace(rest.back())) rest.pop_back();
  return rest;
}

}  // namespace snack
