#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace snack {

// One driver command line cut into words. Words are separated by spaces or
// tabs; a word that starts with a double quote runs to the closing quote and
// may hold spaces, with \" and \\ inside standing for a quote and a
// backslash ("Game/Canvas/Play Again").
class CommandWords {
 public:
  static constexpr size_t kAllWords = static_cast<size_t>(-1);

  // After `rawAfter` words, the rest of the line (trimmed) is one last word
  // taken as it is, so JSON text and free text keep their own spaces and
  // quotes. False, with the reason, for an unfinished quote or a closing
  // quote glued to other text.
  bool Split(std::string_view line, std::string* error, size_t rawAfter = kAllWords);

  size_t Count() const { return words_.size(); }
  const std::string& operator[](size_t i) const { return words_[i]; }

 private:
  std::vector<std::string> words_;
};

}  // namespace snack
