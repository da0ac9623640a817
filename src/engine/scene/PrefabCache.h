#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Json.h"

namespace snack::scene {

// Reads a whole text file; false when it is missing or unreadable.
bool ReadTextFile(const std::filesystem::path& file, std::string* text);

// Parsed prefab files, each read once. Documents never move or change once
// cached, so a tree being built may keep pointers into them.
class PrefabCache {
 public:
  explicit PrefabCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  std::filesystem::path PathOf(std::string_view name) const;

  struct Entry {
    const Json* doc = nullptr;  // null on failure
    bool missing = false;       // no such file
    std::string error;          // the JSON reader's complaint
  };
  Entry Get(std::string_view name);

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::unique_ptr<Json>, std::less<>> docs_;
};

}  // namespace snack::scene
