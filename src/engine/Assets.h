#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Render.h"

namespace snack {

struct PcmClip;

// A sound known to the engine, named after its recipe file ("tap",
// "music_menu"). `pcm` is filled once the sound bank has made it; a silent
// backend only needs the length.
struct ClipAsset {
  std::string name;
  double seconds = 0;
  bool loop = false;
  const PcmClip* pcm = nullptr;
  // For a clip that is held only while it plays (music), instead of `pcm`:
  // its samples, for as long as the player keeps the pointer.
  std::function<std::shared_ptr<const PcmClip>()> hold;
  // Set while the sound bank may still be making the clip in the
  // background: fills in `seconds` and `pcm`, making the clip on the spot if
  // need be, once, before it is first played (AssetCatalog::Made).
  std::function<void(ClipAsset&)> make;
};

// Value types for picture and sound fields of components.
struct Sprite {
  const SpriteAsset* asset = nullptr;
  bool operator==(const Sprite&) const = default;
  explicit operator bool() const { return asset != nullptr; }
  std::string Name() const { return asset ? asset->name : std::string(); }
};

struct AudioClip {
  const ClipAsset* asset = nullptr;
  bool operator==(const AudioClip&) const = default;
  explicit operator bool() const { return asset != nullptr; }
  std::string Name() const { return asset ? asset->name : std::string(); }
};

// What a start learns of one picture file.
struct PictureFacts {
  float width = 0;  // natural size in logical pixels
  float height = 0;
  uint64_t contentHash = 0;  // see SpriteAsset::contentHash
};
// Reads one picture's facts; false with what is wrong, naming the file.
using PictureReader = std::function<bool(const std::filesystem::path& file, PictureFacts* facts, std::string* error)>;

// Every picture under assets/art and every sound recipe under assets/audio,
// found once at start-up. Pictures are identified by their path below
// assets/art without ".svg" ("donut/raw").
class AssetCatalog {
 public:
  // Looks at everything under the assets folder before anything is read
  // from it: a symbolic link that leads nowhere (a loop, a missing file) or
  // out of the folder, a file that cannot be read, or anything but files
  // and folders (a named pipe would hang its reader) is an error naming it.
  static bool CheckFolder(const std::filesystem::path& assetsDir, std::string* error);
  // Scans the folder for SVG files and learns each one's natural size through
  // `read` (by default from its root element, ReadSvgSize). Returns false
  // and fills `error` when a picture cannot be read: the first one's problem,
  // naming the picture and its file, and how many more there are.
  bool ScanArt(const std::filesystem::path& artDir, std::string* error, const PictureReader& read = {});
  // Registers a clip; the sound bank fills its length and samples later.
  ClipAsset& AddClip(const std::string& name);
  // Registers every recipe file (*.json) of the folder as a clip.
  void ScanAudio(const std::filesystem::path& audioDir);

  const SpriteAsset* FindSprite(std::string_view name) const;
  const ClipAsset* FindClip(std::string_view name) const;
  ClipAsset* FindClip(std::string_view name);
  // `clip` with its length and samples: a clip the sound bank is still
  // making is made first, so what is heard never depends on how far the
  // bank had come.
  const ClipAsset& Made(const ClipAsset& clip);
  // Adds a picture by hand (tests, generated pictures).
  const SpriteAsset* AddSprite(const std::string& name, const std::filesystem::path& file, float w, float h);

  std::vector<const SpriteAsset*> Sprites() const;
  std::vector<const ClipAsset*> Clips() const;

  // Reads width/height (or the viewBox) from the root element of an SVG file.
  static bool ReadSvgSize(const std::filesystem::path& file, float* w, float* h, std::string* error);
  // The same from the text of the file's start (its first 4 KB are enough).
  static bool ParseSvgSize(std::string_view head, float* w, float* h, std::string* problem);

 private:
  std::map<std::string, std::unique_ptr<SpriteAsset>, std::less<>> sprites_;
  std::map<std::string, std::unique_ptr<ClipAsset>, std::less<>> clips_;
};

}  // namespace snack
