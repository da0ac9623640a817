#include "backends/sdl/TextTextures.h"

#include <algorithm>

#include "backends/sdl/TextureUpload.h"

namespace snack {

TextTextures::TextTextures(SDL_Renderer* renderer, TextRasterizer& text, size_t budgetBytes)
    : renderer_(renderer), text_(text), budget_(budgetBytes), format_(TextureUpload::PreferredFormat(renderer)) {}

TextTextures::~TextTextures() { Clear(); }

void TextTextures::Clear() {
  for (auto& [key, slot] : entries_)
    if (slot.texture) SDL_DestroyTexture(slot.texture);
  entries_.clear();
  byAge_.clear();
  bytes_ = 0;
}

std::string TextTextures::KeyOf(const DrawText& t, float scale) {
  // Textures are stored coloured, so the colour is part of the key.
  std::string key = TextRasterizer::LayoutKey(t, scale);
  key.append(reinterpret_cast<const char*>(&t.color), sizeof t.color);
  return key;
}

TextTextures::Slot& TextTextures::Add(std::string key, const RasterImage& image) {
  Slot slot;
  if (!image.Empty()) {
    slot.texture = TextureUpload::Create(renderer_, format_, image, nullptr);
    if (slot.texture) {
      slot.width = image.width;
      slot.height = image.height;
      slot.bytes = image.rgba.size();
    }
  }
  bytes_ += slot.bytes;
  byAge_.push_back(key);
  slot.age = std::prev(byAge_.end());
  return entries_.emplace(std::move(key), slot).first->second;
}

const TextTextures::Entry* TextTextures::Get(const DrawText& t, float scale) {
  std::string key = KeyOf(t, scale);
  auto it = entries_.find(key);
  Slot* slot = nullptr;
  if (it == entries_.end()) {
    slot = &Add(key, text_.Render(t, scale));
  } else {
    slot = &it->second;
    byAge_.splice(byAge_.end(), byAge_, slot->age);
  }
  slot->lastUsed = frame_;
  return slot->texture ? slot : nullptr;
}

std::vector<TextTextures::Rendered> TextTextures::RenderAhead(const std::vector<const DrawText*>& labels,
                                                              float scale) const {
  std::vector<Rendered> out;
  for (const DrawText* t : labels) {
    std::string key = KeyOf(*t, scale);
    if (entries_.contains(key) || std::any_of(out.begin(), out.end(), [&](const Rendered& r) { return r.key == key; }))
      continue;
    out.push_back({std::move(key), text_.Render(*t, scale)});
  }
  return out;
}

void TextTextures::Adopt(std::vector<Rendered> rendered) {
  for (Rendered& r : rendered)
    if (!entries_.contains(r.key)) Add(std::move(r.key), r.image).lastUsed = frame_;
}

// The entry must come from Get and not have been evicted or cleared since; insertions do not move
// map elements, so it survives those.
void TextTextures::Keep(const Entry* entry) {
  Slot* slot = static_cast<Slot*>(const_cast<Entry*>(entry));
  slot->lastUsed = frame_;
  byAge_.splice(byAge_.end(), byAge_, slot->age);
}

void TextTextures::EndFrame() {
  while ((bytes_ > budget_ || entries_.size() > kMaxEntries) && !byAge_.empty()) {
    auto it = entries_.find(byAge_.front());
    // The list is in order of last use, so everything behind this label was used this frame too.
    // The cache may then stay over budget.
    if (it->second.lastUsed == frame_) break;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    bytes_ -= it->second.bytes;
    entries_.erase(it);
    byAge_.pop_front();
  }
  ++frame_;
}

}  // namespace snack
