#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace snack {

// One driver command line cut into words. Words are separated by spaces or
// tabs; a word in double quotes may hold spaces, with \" and \\ inside
// quotes standing for a quote and a backslash ("Game/Canvas/Play Again").
class CommandWords {
 public:
  // False, with the reason, for an unfinished quote or a quote glued to
  // other text.
  bool Split(std::string_view line, std::string* error);

  size_t Count() const { return words_.size(); }
  const std::string& operator[](size_t i) const { return words_[i].text; }
  // The line from the start of word `i` to its end, untouched: JSON text
  // and free text keep their own spaces and quotes.
  std::string RestFrom(size_t i) const;

 private:
  struct Word {
    std::string text;
    size_t begin = 0;
  };
  std::string line_;
  std::vector<Word> words_;
};

}  // namespace snack
