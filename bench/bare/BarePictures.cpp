// The memory yardstick: a window with the software renderer holding every
// SVG below ART as a texture at its natural size, each drawn once, then exit.
// The least the game's pictures need in memory (see bench/figures.py).
//
//   bare_sdl_pictures ART
#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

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
  if (argc < 2) {
    std::fprintf(stderr, "usage: bare_sdl_pictures ART\n");
    return 2;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bare: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<SDL_Texture*> pictures = Pictures(renderer, argv[1]);
  SDL_RenderClear(renderer);
  for (SDL_Texture* p : pictures) SDL_RenderCopy(renderer, p, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  std::printf("%zu pictures\n", pictures.size());
  for (SDL_Texture* p : pictures) SDL_DestroyTexture(p);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
