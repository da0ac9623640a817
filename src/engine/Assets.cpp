#include "engine/Assets.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace snack {

namespace {

// Accepts a positive plain number or one directly followed by "px": "120px" gives 120, while
// "100%", "10mm" and "24 px" are refused. A zero or negative value is still written to `out`, so
// callers must go by the result.
bool ParseLength(const std::string& text, float* out) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return false;
  std::string unit(end);
  if (!unit.empty() && unit != "px") return false;
  *out = static_cast<float>(v);
  return v > 0;
}

// The value of attribute `name` in the text of one start tag, or empty.
std::string Attribute(const std::string& tag, const char* name) {
  const std::string wanted = name;
  // In `<svg stroke-width="2" width="64"`, the first hit for "width" follows a hyphen and is
  // skipped; the second follows a blank and yields "64".
  for (size_t at = tag.find(wanted); at != std::string::npos; at = tag.find(wanted, at + 1)) {
    // A whole attribute name: blank before it, then blanks, '=', blanks, a quote.
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    size_t i = at + wanted.size();
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    char quote = tag[i];
    size_t end = tag.find(quote, i + 1);
    // An unclosed quote gives the same empty result as a missing attribute.
    if (end == std::string::npos) return {};
    return tag.substr(i + 1, end - i - 1);
  }
  return {};
}

bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  auto [end, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return end == folder.end();
}

// What a folder entry is, the link itself for a link, as symlink_status()
// tells, from the type the listing read where it has it.
std::filesystem::file_type EntryKind(const std::filesystem::directory_entry& entry, std::error_code& ec) {
  using std::filesystem::file_type;
  if (entry.is_symlink(ec)) return file_type::symlink;
  if (ec) return file_type::none;
  if (entry.is_directory(ec)) return file_type::directory;
  if (ec) return file_type::none;
  if (entry.is_regular_file(ec)) return file_type::regular;
  if (ec) return file_type::none;
  return file_type::unknown;
}

}  // namespace

bool AssetCatalog::CheckFolder(const std::filesystem::path& assetsDir, std::string* error) {
  auto fail = [&](const std::filesystem::path& file, const std::string& problem) {
    if (error) *error = file.string() + ": " + problem;
    return false;
  };
  std::error_code ec;
  const std::filesystem::path root = std::filesystem::canonical(assetsDir, ec);
  if (ec) return fail(assetsDir, "the assets folder cannot be found: " + ec.message());
  std::vector<std::filesystem::path> folders = {assetsDir};
  while (!folders.empty()) {
    const std::filesystem::path folder = std::move(folders.back());
    folders.pop_back();
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return fail(folder, "the folder cannot be read: " + ec.message());
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
      if (ec) return fail(folder, "the folder cannot be read: " + ec.message());
      const std::filesystem::path& path = it->path();
      // The kind the folder's listing gives, so a start makes no call per
      // file for it (one is made only where the listing does not say).
      std::filesystem::file_type type = EntryKind(*it, ec);
      if (ec) return fail(path, "cannot be looked at: " + ec.message());
      if (type == std::filesystem::file_type::directory) {
        folders.push_back(path);
        continue;
      }
      if (type == std::filesystem::file_type::symlink) {
        // A link is fine while it stays inside: what it leads to is looked
        // at where it really is.
        std::filesystem::path target = std::filesystem::canonical(path, ec);
        if (ec) return fail(path, "a symbolic link that leads nowhere (a loop, or a missing file): " + ec.message());
        if (!Inside(target, root)) return fail(path, "a symbolic link out of the assets folder, to " + target.string());
        type = std::filesystem::status(target, ec).type();
        if (type == std::filesystem::file_type::directory) continue;
      }
      if (type != std::filesystem::file_type::regular)
        return fail(path, "not a file or a folder; the assets folder holds only those");
      if (::access(path.c_str(), R_OK) != 0) return fail(path, std::string("cannot be read: ") + std::strerror(errno));
    }
  }
  return true;
}

bool AssetCatalog::ParseSvgSize(std::string_view head, float* w, float* h, std::string* problem) {
  head = head.substr(0, 4096);
  size_t start = head.find("<svg");
  size_t end = start == std::string_view::npos ? std::string_view::npos : head.find('>', start);
  if (end == std::string_view::npos) {
    if (problem) *problem = "no <svg> root element in the first 4 KB";
    return false;
  }
  std::string tag(head.substr(start, end - start));
  if (ParseLength(Attribute(tag, "width"), w) && ParseLength(Attribute(tag, "height"), h)) return true;
  std::string vb = Attribute(tag, "viewBox");
  float x = 0, y = 0;
  if (!vb.empty() && std::sscanf(vb.c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, w, h) == 4 && *w > 0 && *h > 0)
    return true;
  if (problem) *problem = "the <svg> element has no usable width/height or viewBox";
  return false;
}

bool AssetCatalog::ReadSvgSize(const std::filesystem::path& file, float* w, float* h, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = file.string() + ": cannot open";
    return false;
  }
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  std::string problem;
  if (ParseSvgSize(head, w, h, &problem)) return true;
  if (error) *error = file.string() + ": " + problem;
  return false;
}

bool AssetCatalog::ScanArt(const std::filesystem::path& artDir, std::string* error, const PictureReader& read) {
  std::error_code ec;
  if (!std::filesystem::is_directory(artDir, ec)) {
    if (error) *error = artDir.string() + ": art folder not found";
    return false;
  }
  // Absolute once, so each file's path is absolute as listed and its name is
  // found without asking the file system again.
  const std::filesystem::path root = std::filesystem::absolute(artDir, ec);
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    if (it->path().extension() == ".svg" && it->is_regular_file(typeError)) files.push_back(it->path());
  }
  if (ec) {
    if (error) *error = artDir.string() + ": the art folder cannot be read: " + ec.message();
    return false;
  }
  std::sort(files.begin(), files.end());
  // Every problem is gathered before the scan fails, so one message says how
  // many pictures need mending.
  std::vector<std::string> problems;
  for (const auto& f : files) {
    std::string name = f.lexically_relative(root).replace_extension().generic_string();
    PictureFacts facts;
    std::string problem;
    bool ok = read ? read(f, &facts, &problem) : ReadSvgSize(f, &facts.width, &facts.height, &problem);
    if (!ok) {
      problems.push_back("picture \"" + name + "\": " + problem);
      continue;
    }
    AddSprite(name, f, facts.width, facts.height);
    sprites_[name]->contentHash = facts.contentHash;
  }
  if (problems.empty()) return true;
  if (error) {
    *error = problems.front();
    if (problems.size() > 1) *error += " (and " + std::to_string(problems.size() - 1) + " more broken pictures)";
  }
  return false;
}

const SpriteAsset* AssetCatalog::AddSprite(const std::string& name, const std::filesystem::path& file, float w,
                                           float h) {
  auto& slot = sprites_[name];
  // Adding a known name again overwrites the existing object, so pointers given out earlier see
  // the new file and size.
  if (!slot) slot = std::make_unique<SpriteAsset>();
  *slot = SpriteAsset{name, file, w, h};
  return slot.get();
}

// Unlike AddSprite, a repeated name returns the existing clip untouched, keeping its length and
// samples.
ClipAsset& AssetCatalog::AddClip(const std::string& name) {
  auto& slot = clips_[name];
  if (!slot) {
    slot = std::make_unique<ClipAsset>();
    slot->name = name;
  }
  return *slot;
}

void AssetCatalog::ScanAudio(const std::filesystem::path& audioDir) {
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(audioDir, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    std::error_code typeError;
    if (it->path().extension() == ".json" && it->is_regular_file(typeError)) AddClip(it->path().stem().string());
  }
}

const SpriteAsset* AssetCatalog::FindSprite(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second.get();
}

const ClipAsset* AssetCatalog::FindClip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second.get();
}

ClipAsset* AssetCatalog::FindClip(std::string_view name) {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second.get();
}

const ClipAsset& AssetCatalog::Made(const ClipAsset& clip) {
  ClipAsset* own = FindClip(clip.name);
  if (own != &clip || !own->make) return clip;
  std::function<void(ClipAsset&)> make = std::move(own->make);
  own->make = nullptr;
  make(*own);
  return *own;
}

std::vector<const SpriteAsset*> AssetCatalog::Sprites() const {
  std::vector<const SpriteAsset*> out;
  // The map is sorted, so the result is in name order.
  for (const auto& [k, v] : sprites_) out.push_back(v.get());
  return out;
}

std::vector<const ClipAsset*> AssetCatalog::Clips() const {
  std::vector<const ClipAsset*> out;
  for (const auto& [k, v] : clips_) out.push_back(v.get());
  return out;
}

}  // namespace snack
