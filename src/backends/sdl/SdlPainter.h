#pragma once

#include <SDL.h>

#include <set>
#include <string>
#include <tuple>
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
//
// On a renderer that keeps its pixels between frames (the software one,
// drawing into the window) PaintChanges repaints only the parts of the screen
// where the new list differs from the one painted last: pictures and labels
// that moved, appeared, disappeared, changed tint, fill or text, or changed
// places in the drawing order. Those parts are merged into a few rectangles
// and each is painted from scratch with everything that touches it, so the
// pixels are the same as a whole repaint's.
class SdlPainter {
 public:
  // One texture copy, rectangle fill or textured triangle fan as the
  // renderer was asked for it; the benchmark replays these through bare SDL
  // calls.
  struct Copy {
    SDL_Texture* texture = nullptr;  // null: a fill of `dst` in `color`
    SDL_Rect src{};
    SDL_Rect dst{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    uint32_t modulation = 0xffffffffu;  // RGBA set on the texture; all ones: none
    bool blend = true;
    SDL_Color color{};
    std::vector<SDL_Vertex> vertices;  // triangles (radial fills), drawn instead of the copy
    std::vector<int> indices;
  };

  // More rectangles than this are merged further: each costs a clip, a pass
  // over the list and a push to the display.
  static constexpr size_t kMaxRects = 8;
  // Past this share of the screen a whole repaint is as cheap.
  static constexpr double kWholeShare = 0.6;
  // A picture swelling past its own size under a scale tween is rasterised
  // once at this much more than the size it first outgrew.
  static constexpr double kScalingRoom = 1.1;

  // `keepsPixels`: the renderer's pixels stay as drawn between frames, so a
  // frame may repaint parts of them; otherwise any change repaints all.
  SdlPainter(SDL_Renderer* renderer, SpriteTextures& sprites, TextTextures& texts, bool keepsPixels = false);

  // Rasterises what the list needs and draws all of it (without presenting):
  // the black bars, the clear colour unless an opaque picture covers the
  // screen, every command. Problems (a picture that cannot be made) are added
  // to `problems`.
  void Paint(const DrawList& list, const Letterbox& box, std::vector<std::string>* problems);
  // Draws what changed since the last paint (without presenting) and tells
  // the device rectangles drawn; empty when nothing changed. A first paint,
  // another letterbox or clear colour, dropped textures, or a change over most
  // of the screen repaint everything (WasWhole).
  const std::vector<SDL_Rect>& PaintChanges(const DrawList& list, const Letterbox& box,
                                            std::vector<std::string>* problems);
  bool WasWhole() const { return whole_; }
  // The next paint draws everything (the window was uncovered or its pixels
  // were lost).
  void Forget() { painted_ = false; }
  // Some picture was drawn stretched from a raster of another size this
  // time (it was changing size); the next frame should be painted again even
  // when nothing changed, to show it crisp.
  bool Provisional() const { return provisional_; }

  void SetRecording(bool on) { recording_ = on; }
  const std::vector<Copy>& Recorded() const { return recorded_; }
  // Colour or alpha modulations set during the last paint (kept to a minimum:
  // the software renderer is several times slower while one is set).
  int ModulatedDraws() const { return modulatedDraws_; }
  // Commands drawn during the last paint (a command drawn in two rectangles
  // counts twice).
  int DrawnCommands() const { return drawnCommands_; }

  // A command made ready to draw: what it touches and the SDL calls for it.
  struct Item {
    enum class Kind : uint8_t { None, Copy, Radial, Fill };
    Kind kind = Kind::None;
    PixelRect bounds;          // device pixels it may change, within the view
    bool exact = true;         // drawn clipped, its pixels are those of a whole draw
    bool cover = false;        // sets every pixel of `bounds` whatever lies beneath
    bool provisional = false;  // drawn stretched until its own raster is made
    SDL_Texture* texture = nullptr;
    TextureState* state = nullptr;  // the texture's settings; null: never changed (labels)
    const TextTextures::Entry* label = nullptr;
    const TextureRegion* region = nullptr;  // radial fills
    SDL_Rect src{};
    SDL_Rect dst{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    uint32_t modulation = 0xffffffffu;
    bool blend = true;
    SDL_Color color{};  // fills; radial tints
  };

 private:
  SpriteTextures::Request LargestSize(const SpriteAsset& sprite, int width, int height, const Letterbox& box);
  bool Begin(const Letterbox& box);
  void Prepare(const DrawList& list, const std::vector<size_t>& which, const Letterbox& box,
               std::vector<std::string>* problems);
  Item MakeItem(const DrawCommand& command, const Letterbox& box);
  Item MakeSprite(const snack::DrawSprite& s, const PixelRect& place);
  bool StretchedFar(const snack::DrawSprite& s, const PixelRect& place) const;
  // Whether a label has pixels on screen to draw.
  bool Shown(const snack::DrawText& t, const Letterbox& box) const;
  void PrepareAll(const DrawList& list, const Letterbox& box, std::vector<std::string>* problems);
  // Matches `list` with the last list painted, takes over what was made
  // ready for the commands they share and makes the rest; `from[i]` is the
  // old index of command i, or -1. False when making room dropped the
  // textures, so nothing could be kept.
  bool Reuse(const DrawList& list, const Letterbox& box, std::vector<std::string>* problems, std::vector<int>& from,
             std::vector<bool>& oldMatched);
  void PaintAll(const DrawList& list, const Letterbox& box);
  void PaintWhole(const DrawList& list, const Letterbox& box);
  void PaintRect(const DrawList& list, const SDL_Rect& rect);
  void Draw(const DrawList& list, size_t index);
  void DrawRadial(const snack::DrawSprite& s, const Item& item);
  void SetState(const Item& item);
  void FillClear(const DrawList& list, const SDL_Rect& rect);
  // The changed parts of the screen between the last list and `list`, given
  // which new command matches which old one.
  std::vector<PixelRect> Changed(const std::vector<int>& from, const std::vector<bool>& oldMatched) const;
  void Finish(const DrawList& list);

  SDL_Renderer* renderer_;
  SpriteTextures& sprites_;
  TextTextures& texts_;
  bool keepsPixels_;
  PixelRect view_;
  std::vector<Item> items_;     // per command of the list being painted
  std::vector<Item> previous_;  // per command of the last list painted
  DrawList last_;
  Letterbox lastBox_;
  bool painted_ = false;
  bool whole_ = false;
  std::vector<SDL_Rect> rects_;
  // (sprite, width, height) prepared in the previous paint: a size seen
  // twice in a row has stopped changing and is worth rasterising.
  std::set<std::tuple<const SpriteAsset*, int, int>> lastSizes_;
  std::set<std::tuple<const SpriteAsset*, int, int>> sizes_;
  int spritesGeneration_ = -1;
  bool provisional_ = false;
  bool recording_ = false;
  std::vector<Copy> recorded_;
  int modulatedDraws_ = 0;
  int drawnCommands_ = 0;
};

}  // namespace snack
