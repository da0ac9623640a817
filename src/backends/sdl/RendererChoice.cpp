/*
 * Pick decides on a driver name purely from its arguments, and Create turns such a name into a
 * running SDL renderer. Available and GpuPresent look at the machine and yield the kind of facts
 * Pick takes. GlRendererName needs a renderer that already runs, and its text is what IsSoftwareGl
 * can judge.
 */
#include "backends/sdl/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace snack {

std::vector<std::string> RendererChoice::Available() {
  std::vector<std::string> out;
  int n = SDL_GetNumRenderDrivers();
  for (int i = 0; i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name) out.emplace_back(info.name);
  }
  return out;
}

bool RendererChoice::GpuPresent() {
  std::error_code ec;
  // If the directory cannot be opened, the iterator starts at its end and the answer is false. A
  // name such as renderD128 matches.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

bool RendererChoice::IsSoftwareGl(const std::string& glRenderer) {
  std::string lower = glRenderer;
  // The unsigned char matters, as tolower is undefined for negative values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swr"})
    if (lower.find(soft) != std::string::npos) return true;
  return false;
}

// Writes chosen on success and error on failure. For auto, a GPU with "opengl" on offer gives
// "opengl", no GPU gives "software" if listed, and otherwise the first entry is taken. An empty
// list still succeeds with "software", which leaves it to Create to report a missing driver.
bool RendererChoice::Pick(const std::string& requested, const std::vector<std::string>& available, bool gpu,
                          std::string* chosen, std::string* error) {
  auto has = [&](const std::string& name) {
    return std::find(available.begin(), available.end(), name) != available.end();
  };
  if (requested.empty() || requested == kAuto) {
    if (gpu && has("opengl")) {
      *chosen = "opengl";
    } else if (has("software") || available.empty()) {
      *chosen = "software";
    } else {
      *chosen = available.front();
    }
    return true;
  }
  if (has(requested)) {
    *chosen = requested;
    return true;
  }
  std::string list;
  for (const std::string& name : available) list += (list.empty() ? "" : ", ") + name;
  *error =
      "unknown renderer \"" + requested + "\": this machine offers " + (list.empty() ? "none" : list) + " (or auto)";
  return false;
}

SDL_Renderer* RendererChoice::Create(SDL_Window* window, const std::string& driver, std::string* error) {
  // SDL wants the driver's position in its list, so the name is looked up afresh.
  int index = -1;
  int n = SDL_GetNumRenderDrivers();
  for (int i = 0; i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && driver == info.name) index = i;
  }
  if (index < 0) {
    *error = "renderer \"" + driver + "\" is not available";
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, index, 0);
  if (!renderer) *error = "cannot start the \"" + driver + "\" renderer: " + SDL_GetError();
  return renderer;
}

std::string RendererChoice::GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
  std::string name = info.name;
  // The prefix also lets "opengles" and "opengles2" through.
  if (name.rfind("opengl", 0) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned int);
  // Looked up at run time, so this code needs no link to an OpenGL library.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return {};
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* text = getString(kGlRenderer);
  // glGetString gives null when no context is current, and that becomes an empty string.
  return text ? reinterpret_cast<const char*>(text) : std::string();
}

}  // namespace snack
