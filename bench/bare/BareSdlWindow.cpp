// The yardsticks the game is measured against: the least a desktop SDL
// program does for the same work (see bench/figures.py).
//
//   bare_sdl_window [FONT]              window, software renderer, one font
//                                       opened and a line drawn, then exit:
//                                       compare `snackshift --frames 1`
//   bare_sdl_window idle SECONDS [FONT] the same window, then polling events
//                                       and sleeping at 60 Hz: an idle screen
//   bare_sdl_window pictures ART [FONT] the same window holding every SVG
//                                       below ART as a texture at its natural
//                                       size, each drawn once: the memory the
//                                       game's pictures need at the least
#include <SDL.h>
#include <SDL_ttf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";

// Every SVG below `folder` rasterised at its natural size into a texture.
std::vector<SDL_Texture*> Pictures(SDL_Renderer* renderer, const std::filesystem::path& folder) {
  std::vector<SDL_Texture*> out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".svg") continue;
    RsvgHandle* handle = rsvg_handle_new_from_file(entry.path().c_str(), nullptr);
    if (!handle) continue;
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w < 1 || h < 1) {
      g_object_unref(handle);
      continue;
    }
    int iw = static_cast<int>(w + 0.5), ih = static_cast<int>(h + 0.5);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(iw), static_cast<double>(ih)};
    rsvg_handle_render_document(handle, cr, &viewport, nullptr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, iw, ih);
    SDL_UpdateTexture(texture, nullptr, cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    out.push_back(texture);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 && (std::strcmp(argv[1], "idle") == 0 || std::strcmp(argv[1], "pictures") == 0)
                         ? argv[1]
                         : "window";
  int first = mode == "window" ? 1 : 3;
  const char* font = argc > first ? argv[first] : kFont;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "bare: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  TTF_Font* face = TTF_OpenFont(font, 32);
  if (!renderer || !face) {
    std::fprintf(stderr, "bare: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<SDL_Texture*> pictures;
  if (mode == "pictures" && argc > 2) pictures = Pictures(renderer, argv[2]);
  SDL_Surface* text = TTF_RenderUTF8_Blended(face, "Snack Shift", SDL_Color{255, 255, 255, 255});
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
  SDL_Rect dst{100, 100, text->w, text->h};
  SDL_RenderClear(renderer);
  for (SDL_Texture* p : pictures) SDL_RenderCopy(renderer, p, nullptr, nullptr);
  SDL_RenderCopy(renderer, texture, nullptr, &dst);
  SDL_RenderPresent(renderer);
  if (mode == "idle" && argc > 2) {
    Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::atof(argv[2]) * 1000);
    SDL_Event event;
    while (SDL_GetTicks64() < end) {
      while (SDL_PollEvent(&event)) {
      }
      SDL_Delay(16);
    }
  }
  if (mode == "pictures") std::printf("%zu pictures\n", pictures.size());
  for (SDL_Texture* p : pictures) SDL_DestroyTexture(p);
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(text);
  TTF_CloseFont(face);
  TTF_Quit();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
