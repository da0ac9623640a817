#pragma once

#include <cstddef>
#include <string>

namespace snack {

// `text` in lines of at most `width` characters, the first starting at
// `firstColumn`, every later one with `indent` spaces; a word longer than a
// line stands alone. A line break in `text` starts a new line (a blank line
// stays blank), so paragraphs keep their shape.
std::string WrapText(const std::string& text, size_t firstColumn, size_t indent, size_t width);

}  // namespace snack
