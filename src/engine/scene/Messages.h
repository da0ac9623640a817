#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

namespace snack::scene {

// What a JSON value is, for "expected ..., got <this>" messages.
std::string JsonText(const Json& j);
// " (did you mean a, b?)" with up to three names close to `wanted`, or empty.
std::string CloseNames(std::string_view wanted, const std::vector<std::string>& candidates);
// "a, b, c" (cut short after `limit` names).
std::string NameList(const std::vector<std::string>& names, size_t limit = 12);
std::string Quoted(std::string_view s);

}  // namespace snack::scene
