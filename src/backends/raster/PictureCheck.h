#pragma once

#include <filesystem>
#include <string>

namespace snack {

class AssetCatalog;
struct PictureFacts;

// The check every picture passes before the game starts, the same for both
// backends: the file is one whole, well-formed XML document whose root
// element is <svg>, so a truncated or mangled picture stops the start naming
// the file instead of showing up missing later, and whose elements nest at
// most 64 deep and number at most 20,000, so no picture stalls a frame. It
// reads each file once and builds nothing (the SVG library needs at least this much to load a file),
// far cheaper than rasterising. False with "FILE: line N: what is wrong".
bool CheckPicture(const std::filesystem::path& svg, std::string* error);

// Reads the file once: checks it as CheckPicture does, and learns its natural
// size (as AssetCatalog::ReadSvgSize) and its content hash (as the picture
// cache keys it). False with "FILE: what is wrong".
bool ReadPicture(const std::filesystem::path& svg, PictureFacts* facts, std::string* error);

// Every picture of the catalogue. False with the first broken one's message,
// and how many more are broken.
bool CheckPictures(const AssetCatalog& assets, std::string* error);

}  // namespace snack
