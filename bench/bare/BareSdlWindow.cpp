// The yardsticks the game is measured against: the least a desktop SDL
// program does for the same work (see bench/figures.py).
//
//   bare_sdl_window [FONT]              window, software renderer, one font
//                                       opened and a line drawn, then exit:
//                                       compare `snackshift --frames 1`. It
//                                       prints "first present SECONDS" with the
//                                       monotonic clock's reading as the frame
//                                       went to the display, as the game logs
//                                       its own
//   bare_sdl_window idle SECONDS [FONT] the same window, then polling events
//                                       and sleeping at 60 Hz: an idle screen
//
// bare_sdl_pictures (BarePictures.cpp) holds every picture as a texture. Kept
// apart so that librsvg's libraries do not slow this one's start.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <time.h>

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 && std::strcmp(argv[1], "idle") == 0 ? "idle" : "window";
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
  SDL_Surface* text = TTF_RenderUTF8_Blended(face, "Snack Shift", SDL_Color{255, 255, 255, 255});
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
  SDL_Rect dst{100, 100, text->w, text->h};
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, &dst);
  SDL_RenderPresent(renderer);
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::printf("first present %.6f\n", static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9);
  std::fflush(stdout);
  if (mode == "idle" && argc > 2) {
    Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::atof(argv[2]) * 1000);
    SDL_Event event;
    while (SDL_GetTicks64() < end) {
      while (SDL_PollEvent(&event)) {
      }
      SDL_Delay(16);
    }
  }
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(text);
  TTF_CloseFont(face);
  TTF_Quit();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
