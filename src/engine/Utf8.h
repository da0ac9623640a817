#pragma once

#include <string>
#include <string_view>

namespace snack {

// True when the bytes are well-formed UTF-8: no stray continuation bytes, no
// cut-off or overlong sequences, no surrogates and nothing past U+10FFFF.
bool IsUtf8(std::string_view bytes);

// The text with every byte that is not part of a well-formed UTF-8 sequence
// written as \xHH, so it can be shown anywhere text must be UTF-8 and two
// different byte strings never look the same. Well-formed text comes back
// unchanged.
std::string EscapeNonUtf8(std::string_view bytes);

}  // namespace snack
