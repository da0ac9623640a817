#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace snack {

// Which of SDL's render drivers draws the game. Measured on a machine
// without a GPU, SDL's own software renderer (with the window framebuffer
// written directly, not through GL) beats the GL drivers, which run on a
// software GL there; with a real GPU the GL driver wins. So the default picks
// "software" unless the machine has a GPU render node and its GL is not a
// software one. The player can force any driver by name.
class RendererChoice {
 public:
  static constexpr const char* kAuto = "auto";

  // SDL's render drivers on this machine, in SDL's order.
  static std::vector<std::string> Available();
  // Whether /dev/dri holds a render node (a GPU the desktop can use).
  static bool GpuPresent();
  // Names software GL implementations (llvmpipe, softpipe), which lose to
  // SDL's software renderer.
  static bool IsSoftwareGl(const std::string& glRenderer);

  // The driver to try for `requested` ("" or "auto": the fastest guess).
  // False with a message listing the drivers when `requested` is unknown.
  static bool Pick(const std::string& requested, const std::vector<std::string>& available, bool gpu,
                   std::string* chosen, std::string* error);

  // Makes a renderer with the named driver on `window`; nullptr with SDL's
  // message.
  static SDL_Renderer* Create(SDL_Window* window, const std::string& driver, std::string* error);
  // GL_RENDERER of a GL-based renderer's context, empty for others.
  static std::string GlRendererName(SDL_Renderer* renderer);
};

}  // namespace snack
