/*
 * Cuts a line into words in one pass from left to right; a line that fails leaves the words cut
 * before the mistake in words_.
 */
#include "app/CommandWords.h"

namespace snack {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

bool CommandWords::Split(std::string_view line, std::string* error, size_t rawAfter) {
  words_.clear();
  size_t i = 0;
  while (i < line.size()) {
    if (IsSpace(line[i])) {
      ++i;
      continue;
    }
    if (words_.size() == rawAfter) {
      std::string_view rest = line.substr(i);
      while (!rest.empty() && IsSpace(rest.back())) rest.remove_suffix(1);
      words_.emplace_back(rest);
      return true;
    }
    size_t begin = i;
    std::string w;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // A backslash is dropped only before a quote or another backslash; elsewhere it stays, so
        // \n inside quotes remains two characters.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
        w += c;
      }
      if (!closed) {
        if (error) *error = "a quote opened at column " + std::to_string(begin + 1) + " is never closed";
        return false;
      }
      if (i < line.size() && !IsSpace(line[i])) {
        // i is already past the closing quote, so read as a column counted from 1 it names the
        // quote itself: for "a"b it is 3.
        if (error) *error = "a closing quote at column " + std::to_string(i) + " must be followed by a space";
        return false;
      }
    } else {
      while (i < line.size() && !IsSpace(line[i])) w += line[i++];
    }
    words_.push_back(std::move(w));
  }
  return true;
}

}  // namespace snack
