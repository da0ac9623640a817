/*
 * Loads prefab files by name and keeps each parsed document for later calls. Failures are not
 * stored, so a missing or malformed file is tried again on the next Get.
 */
#include "engine/scene/PrefabCache.h"

#include <fstream>
#include <sstream>

namespace snack::scene {

bool ReadTextFile(const std::filesystem::path& file, std::string* text) {
  // With an error code, a failed lookup returns false here instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  *text = ss.str();
  return true;
}

std::filesystem::path PrefabCache::PathOf(std::string_view name) const {
  return folder_ / (std::string(name) + ".prefab.json");
}

PrefabCache::Entry PrefabCache::Get(std::string_view name) {
  Entry e;
  auto it = docs_.find(name);
  if (it != docs_.end()) {
    e.doc = it->second.get();
    return e;
  }
  std::string text;
  if (!ReadTextFile(PathOf(name), &text)) {
    e.missing = true;
    return e;
  }
  try {
    auto doc = std::make_unique<Json>(ParseJson(text));
    // Moving the unique_ptr into the map leaves the document at the same address, so this pointer
    // stays valid.
    e.doc = doc.get();
    docs_.emplace(std::string(name), std::move(doc));
  } catch (const JsonError& err) {
    e.error = err.what();
  }
  return e;
}

}  // namespace snack::scene
