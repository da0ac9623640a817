#include "engine/TextWrap.h"

#include <sstream>

namespace snack {

namespace {

void WrapLine(const std::string& line, size_t& column, size_t indent, size_t width, std::string& out) {
  std::istringstream words(line);
  std::string word;
  bool lineEmpty = true;
  while (words >> word) {
    if (!lineEmpty && column + 1 + word.size() > width) {
      out += "\n" + std::string(indent, ' ');
      column = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    lineEmpty = false;
  }
}

}  // namespace

std::string WrapText(const std::string& text, size_t firstColumn, size_t indent, size_t width) {
  std::string out;
  size_t column = firstColumn;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    WrapLine(text.substr(start, end == std::string::npos ? std::string::npos : end - start), column, indent, width,
             out);
    if (end == std::string::npos) break;
    out += "\n" + std::string(indent, ' ');
    column = indent;
    start = end + 1;
  }
  return out;
}

}  // namespace snack
