#pragma once

#include <string>

namespace snack {

// The manual page snackshift(6) in roff, with the options and exit statuses
// from the command line's own tables. `date` is the release date shown in the
// page's footer ("2026-12-25").
std::string ManPage(const std::string& date);

// `text` made safe for roff: hyphens that must stay minus signs, backslashes,
// and a line that would start with a control character.
std::string RoffEscape(const std::string& text);

}  // namespace snack
