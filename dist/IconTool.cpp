// Renders the game's icon picture into the desktop's icon theme folders at
// build time: OUT/NxN/apps/NAME.png for each size given.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "backends/raster/SvgRasterizer.h"

// Exit status 2 means too few arguments, 1 a picture that could not be made or written. The sizes
// are handled in order and the first failure ends the run, leaving the PNGs already written in
// place.
int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: snack_icons PICTURE.svg OUT NAME SIZE...\n");
    return 2;
  }
  std::filesystem::path svg = argv[1], out = argv[2];
  std::string name = argv[3];
  snack::SvgRasterizer rasterizer;
  for (int i = 4; i < argc; ++i) {
    int size = std::atoi(argv[i]);
    std::string error;
    std::optional<snack::RasterImage> image = rasterizer.Rasterize(svg, size, size, &error);
    std::string folder = std::to_string(size) + "x" + std::to_string(size);
    // Size 48 with NAME snack gives OUT/48x48/apps/snack.png.
    std::filesystem::path png = out / folder / "apps" / (name + ".png");
    std::error_code ec;
    std::filesystem::create_directories(png.parent_path(), ec);
    // A missing image is caught before WritePng is reached; both steps report into the same error
    // string.
    if (!image || !image->WritePng(png, &error)) {
      std::fprintf(stderr, "snack_icons: %s at %d px: %s\n", svg.c_str(), size, error.c_str());
      return 1;
    }
  }
  return 0;
}
