#pragma once

#include <SDL.h>

#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "backends/sdl/Letterbox.h"
#include "backends/sdl/SpriteTextures.h"
#include "backends/sdl/TextTextures.h"
#include "engine/Render.h"

namespace snack {

// Draws a frame's draw list with an SDL renderer: pictures from the atlas at
// their exact device size, labels from their own textures, rectangles as
// fills, all clipped to the letterboxed screen. It matches the software
// renderer's rules (edges rounded the same way; fills measured on the screen
// rectangle after flips, radial from the top, clockwise unless told).
class SdlPainter {
 public:
  // One texture copy as the renderer was asked for it; the benchmark replays
  // these through bare SDL calls.
  struct Copy {
    SDL_Texture* texture = nullptr;
    SDL_Rect src{};
    SDL_Rect dst{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    uint32_t modulation = 0xffffffffu;  // RGBA set on the texture; all ones: none
    bool blend = true;
  };

  SdlPainter(SDL_Renderer* renderer, SpriteTextures& sprites, TextTextures& texts);

  // Rasterises what the list needs and draws it (without presenting).
  // Problems (a picture that cannot be made) are added to `problems`.
  void Paint(const DrawList& list, const Letterbox& box, std::vector<std::string>* problems);
  // Some picture was drawn stretched from a raster of another size this
  // time (it was changing size); the next frame should be painted again even
  // when nothing changed, to show it crisp.
  bool Provisional() const { return provisional_; }

  void SetRecording(bool on) { recording_ = on; }
  const std::vector<Copy>& Recorded() const { return recorded_; }
  // Colour or alpha modulations set during the last paint (kept to a minimum:
  // the software renderer is several times slower while one is set).
  int ModulatedDraws() const { return modulatedDraws_; }

 private:
  void Plan(const DrawList& list, const Letterbox& box, std::vector<std::string>* problems);
  void DrawSprite(const snack::DrawSprite& s, const PixelRect& place);
  void DrawRadial(const snack::DrawSprite& s, const PixelRect& place, const TextureRegion& region);
  void DrawText(const snack::DrawText& t, const Letterbox& box);
  void DrawRect(const snack::DrawRect& r, const Letterbox& box);
  void SetModulation(SDL_Texture* texture, const Color& tint);
  void SetBlending(SDL_Texture* texture, bool blend);
  void CopyTexture(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, SDL_RendererFlip flip);

  SDL_Renderer* renderer_;
  SpriteTextures& sprites_;
  TextTextures& texts_;
  PixelRect view_;
  std::vector<PixelRect> places_;  // per command; sprites only
  // (sprite, width, height) drawn in the previous paint: a size seen twice in
  // a row has stopped changing and is worth rasterising.
  std::set<std::tuple<const SpriteAsset*, int, int>> lastSizes_;
  std::set<std::tuple<const SpriteAsset*, int, int>> sizes_;
  std::unordered_map<SDL_Texture*, uint32_t> modulation_;  // RGBA; absent = none
  uint32_t lastModulation_ = 0xffffffffu;
  bool lastBlend_ = true;
  std::unordered_map<SDL_Texture*, bool> unblended_;  // textures set to copy without blending
  int spritesGeneration_ = -1;
  bool provisional_ = false;
  bool recording_ = false;
  std::vector<Copy> recorded_;
  int modulatedDraws_ = 0;
};

}  // namespace snack
