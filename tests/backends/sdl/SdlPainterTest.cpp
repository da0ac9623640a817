#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "SdlFixture.h"
#include "backends/sdl/SdlPainter.h"

namespace snack {
namespace {

// Equals 51, 64, 77 in bytes: 0.25 * 255 is 63.75 and 0.3 * 255 is 76.5, both rounded up. The
// blank-frame check spells out those bytes, so change the two together.
constexpr Color kClear{0.2f, 0.25f, 0.3f, 1};

struct SceneCase {
  const char* name;
  // A plain function pointer, so the scene lambdas can't capture; the engine is passed in because
  // the table is initialised before the fixture creates one.
  DrawList (*build)(const Engine& engine);
  // The software renderer blends premultiplied and covers fill edges
  // partially; the window rounds those edges to whole pixels. This many
  // pixels may differ by more than a few levels.
  int allowedDifferentPixels;
};

DrawSprite Picture(const Engine& e, const char* name, RectF dst) {
  DrawSprite s;
  s.sprite = e.assets.FindSprite(name);
  s.dst = dst;
  return s;
}

// Commands are painted in the order given, so a later one covers an earlier one.
DrawList Listed(std::initializer_list<DrawCommand> commands) {
  DrawList list;
  list.clear = kClear;
  list.commands = commands;
  return list;
}

const SceneCase kScenes[] = {
    {"plain_pictures_in_order",
     [](const Engine& e) {
       // The glaze has the same box as the donut and comes after it, so swapped drawing order
       // would hide it and show up in the comparison.
       return Listed({Picture(e, "bg/donut_shop", {0, 0, 1280, 720}), Picture(e, "donut/cooked", {100, 100, 120, 80}),
                      Picture(e, "donut/glaze_chocolate", {100, 100, 120, 80}),
                      Picture(e, "characters/c2_body", {600, 200, 170, 210})});
     },
     0},
    {"flipped",
     [](const Engine& e) {
       DrawSprite x = Picture(e, "characters/c1_body", {100, 100, 170, 210});
       x.flipX = true;
       DrawSprite y = Picture(e, "characters/c3_body", {400, 100, 170, 210});
       y.flipY = true;
       DrawSprite both = Picture(e, "ui/star_full", {700, 100, 80, 80});
       both.flipX = both.flipY = true;
       return Listed({x, y, both});
     },
     0},
    {"tinted_and_faded",
     [](const Engine& e) {
       DrawSprite red = Picture(e, "donut/cooked", {100, 100, 120, 80});
       red.tint = Color(1, 0.2f, 0.2f, 1);
       // Opaque but coloured, while the panel below keeps its colours and is half transparent; the
       // two exercise colour and alpha modulation separately.
       DrawSprite faded = Picture(e, "ui/panel", {300, 100, 400, 300});
       faded.tint = Color(1, 1, 1, 0.5f);
       return Listed({Picture(e, "bg/menu", {0, 0, 1280, 720}), red, faded});
     },
     200},
    {"horizontal_and_vertical_fills",
     [](const Engine& e) {
       // Varies one thing at a time: the first two bars differ only in origin, the third adds a
       // flip, and the last vertical one has an amount of zero, the empty end of the range. At
       // 0.37 a 300-unit bar fills 111 units.
       auto bar = [&](RectF dst, FillMethod m, float amount, int origin, bool flip) {
         DrawSprite s = Picture(e, "ui/bar_cooking", dst);
         s.fill = m;
         s.fillAmount = amount;
         s.fillOrigin = origin;
         s.flipX = flip;
         return s;
       };
       return Listed({bar({100, 100, 300, 40}, FillMethod::Horizontal, 0.37f, 0, false),
                      bar({100, 200, 300, 40}, FillMethod::Horizontal, 0.37f, 1, false),
                      bar({100, 300, 300, 40}, FillMethod::Horizontal, 0.6f, 0, true),
                      bar({600, 100, 60, 400}, FillMethod::Vertical, 0.25f, 0, false),
                      bar({700, 100, 60, 400}, FillMethod::Vertical, 0.25f, 1, false),
                      bar({800, 100, 60, 400}, FillMethod::Vertical, 0.0f, 0, false)});
     },
     40},
    {"radial_fills",
     [](const Engine& e) {
       // Covers the four origins and both directions; the 300 by 150 dial is there because a
       // radial fill in a box that isn't square has unequal sides to cut.
       auto dial = [&](RectF dst, float amount, int origin, bool clockwise) {
         DrawSprite s = Picture(e, "ui/patience_fill", dst);
         s.fill = FillMethod::Radial360;
         s.fillAmount = amount;
         s.fillOrigin = origin;
         s.fillClockwise = clockwise;
         return s;
       };
       return Listed({dial({100, 100, 200, 200}, 0.3f, 0, true), dial({400, 100, 200, 200}, 0.8f, 2, false),
                      dial({700, 100, 300, 150}, 0.55f, 1, true), dial({100, 400, 200, 200}, 0.125f, 3, true)});
     },
     // Triangles sample their texture on their own grid: sharp edges inside
     // the picture (outline, highlight) shift by a pixel here and there.
     2500},
    {"labels_and_rectangles",
     [](const Engine& e) {
       DrawText title;
       title.text = "Snack Shift";
       title.box = {100, 100, 500, 80};
       title.size = 48;
       title.color = Color(1, 0.8f, 0.2f, 1);
       DrawText body;
       body.text = "Serve every customer before their patience runs out.";
       body.box = {100, 200, 300, 120};
       body.size = 22;
       body.halign = HAlign::Left;
       body.valign = VAlign::Top;
       body.color = Color(1, 1, 1, 0.8f);
       DrawRect dim{{0, 0, 1280, 720}, Color(0, 0, 0, 0.4f)};
       DrawRect solid{{700, 100, 200, 200}, Color(0.9f, 0.3f, 0.1f, 1)};
       return Listed({Picture(e, "bg/selection", {0, 0, 1280, 720}), dim, solid, title, body});
     },
     60},
    {"drawn_off_natural_size",
     [](const Engine& e) {
       // Chosen for awkward geometry: a fractional position, a small icon, and a button that runs
       // 100 units past the left edge and 80 past the bottom of the 720-unit screen.
       return Listed({Picture(e, "donut/cooked", {100.5f, 100.25f, 240, 160}),
                      Picture(e, "icons/coin_small", {500, 100, 20, 20}),
                      Picture(e, "ui/button_green", {-100, 600, 400, 200})});
     },
     0},
};

class SdlPainterMatchesScreenshots : public test::SdlFixture, public ::testing::WithParamInterface<SceneCase> {};

// Three scales are covered: 1 at 1280x720, about 0.78 at 1000x1000 with bars above and below, and
// 1.5 at 1920x1080.
TEST_P(SdlPainterMatchesScreenshots, AtWindowSizes) {
  const SceneCase& c = GetParam();
  ASSERT_TRUE(Open());
  DrawList list = c.build(*engine);
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1000, 1000}, std::pair{1920, 1080}}) {
    SDL_SetWindowSize(backend->window(), w, h);
    // Lets the backend take in the resize before anything is painted; the next line confirms that
    // the letterbox has followed.
    ASSERT_TRUE(backend->PollEvents(*engine));
    ASSERT_EQ(backend->letterbox().PixelWidth(), w);
    RasterImage got = Painted(list);
    RasterImage want = Reference(list);
    ASSERT_EQ(got.width, w);
    ASSERT_EQ(got.height, h);
    // Something besides the clear colour is there, so two blank frames
    // cannot pass for each other.
    Letterbox box = backend->letterbox();
    EXPECT_GT(test::PixelsOtherThan(got, 51, 64, 77), w * h / 500) << w << "x" << h;
    // The allowance is an area at scale 1, so it grows with the square of the scale, plus 20
    // pixels of slack. For the tinted scene that is 220 at scale 1 and 200 * 2.25 + 20 = 470 at
    // 1.5. Scenes that allow 0 still get the 20.
    int allowed = static_cast<int>(c.allowedDifferentPixels * box.Scale() * box.Scale()) + 20;
    // Up to 6 levels per channel pass as equal, which absorbs blending and rounding differences.
    int different = test::DifferentPixels(got, want, 6);
    // Both pictures are written only on failure, for comparing by eye.
    if (different > allowed) {
      got.WritePng(testing::TempDir() + "/sdl-" + c.name + ".png", nullptr);
      want.WritePng(testing::TempDir() + "/ref-" + c.name + ".png", nullptr);
    }
    EXPECT_LE(different, allowed) << c.name << " at " << w << "x" << h;
  }
}

// The scene names become test name suffixes, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, SdlPainterMatchesScreenshots, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return info.param.name; });

class SdlPainterTest : public test::SdlFixture {};

TEST_F(SdlPainterTest, LetterboxBarsStayBlack) {
  ASSERT_TRUE(Open());
  SDL_SetWindowSize(backend->window(), 1000, 1000);
  ASSERT_TRUE(backend->PollEvents(*engine));
  DrawList list = Listed({DrawRect{{-500, -500, 3000, 3000}, Color(1, 0, 0, 1)}});
  RasterImage got = Painted(list);
  // The screen is 1000x562 from row 219; a rectangle far larger stays inside.
  auto at = [&](int x, int y) {
    const uint8_t* p = got.Pixel(x, y);
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // Samples the rows on either side of each edge: 219 is the first screen row, and 219 + 562 = 781
  // is the first row of the lower bar.
  EXPECT_EQ(at(500, 100), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(at(500, 218), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(at(500, 219), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(at(500, 780), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(at(500, 781), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(SdlPainterTest, ManyPicturesShareFewTexturesAndOnlyTintsModulate) {
  ASSERT_TRUE(Open());
  DrawList list;
  list.clear = kClear;
  int n = 0;
  for (const SpriteAsset* s : engine->assets.Sprites()) {
    // Wide pictures are left out so that the rest can share pages; the count is asserted below
    // because the expected totals rely on exactly sixty.
    if (s->width > 400 || n >= 60) continue;
    DrawSprite d;
    d.sprite = s;
    d.dst = {static_cast<float>(n % 10 * 120), static_cast<float>(n / 10 * 110), s->width, s->height};
    // Picks n = 7, 27 and 47, the three tinted draws counted at the end.
    if (n % 20 == 7) d.tint = Color(1, 1, 1, 0.5f);
    list.commands.push_back(d);
    ++n;
  }
  ASSERT_EQ(n, 60);
  // Must be on before painting, since the copies are collected while drawing.
  backend->painter().SetRecording(true);
  Painted(list);
  std::set<SDL_Texture*> textures;
  for (const auto& copy : backend->painter().Recorded()) textures.insert(copy.texture);
  EXPECT_EQ(backend->painter().Recorded().size(), 60u);
  EXPECT_LE(textures.size(), 2u) << "sixty small pictures fit on one or two atlas pages";
  EXPECT_EQ(backend->painter().ModulatedDraws(), 3) << "only the three tinted pictures modulate";
}

TEST_F(SdlPainterTest, APictureChangingSizeIsRasterisedOnceItSettles) {
  ASSERT_TRUE(Open());
  const SpriteAsset* star = Sprite("ui/star_full");
  // Uses PaintNow below rather than Painted, whose second paint would settle the picture straight
  // away.
  auto at = [&](float w) { return Listed({Picture(*engine, "ui/star_full", {100, 100, w, w})}); };
  backend->PaintNow(at(80));
  EXPECT_FALSE(backend->painter().Provisional()) << "a first size is rasterised at once";
  int before = backend->sprites().Rasterised();
  // Nineteen sizes, 81 to 99, each different from the one before, so none counts as settled.
  for (float w = 81; w < 100; w += 1) {
    backend->PaintNow(at(w));
    EXPECT_TRUE(backend->painter().Provisional());
  }
  EXPECT_EQ(backend->sprites().Rasterised(), before) << "growing sizes are drawn stretched";
  // The same size twice in a row is what settles it: exactly one new raster is made, at 99, and
  // the sizes passed on the way get none.
  backend->PaintNow(at(99));
  EXPECT_FALSE(backend->painter().Provisional());
  EXPECT_EQ(backend->sprites().Rasterised(), before + 1);
  EXPECT_NE(backend->sprites().Find(star, 99, 99), nullptr);
}

TEST_F(SdlPainterTest, APictureAtAChangingScaleIsRasterisedOnceAndItsSizesNeverCached) {
  ASSERT_TRUE(Open());
  const SpriteAsset* logo = Sprite("ui/logo");
  ASSERT_NE(logo, nullptr);
  // A pulse between 0.97 and 1.03 of its own size, as a scale tween plays it.
  auto at = [&](float scale) {
    DrawSprite s = Picture(*engine, "ui/logo", {100, 100, logo->width * scale, logo->height * scale});
    s.scaling = true;
    return Listed({s});
  };
  int before = backend->sprites().Rasterised();
  for (int step = 0; step < 60; ++step) {
    float scale = 0.97f + 0.06f * static_cast<float>(std::abs(30 - step)) / 30.0f;
    backend->PaintChanges(at(scale));
    EXPECT_FALSE(backend->painter().Provisional()) << "a scaled picture is its look, not a stand-in";
  }
  EXPECT_LE(backend->sprites().Rasterised() - before, 2) << "its own size, and once with room for the sizes above it";
  EXPECT_EQ(backend->sprites().RasterisedPassing(), 1);
  int cached = 0;
  for (const auto& entry : std::filesystem::directory_iterator(options.rasterCache))
    cached += entry.path().extension() == ".px";
  EXPECT_LE(cached, 1) << "only its own size may reach the disk cache";
  // The tween ends at its own size: once it has settled there it is drawn
  // from its own raster, crisp.
  DrawSprite rest = Picture(*engine, "ui/logo", {100, 100, logo->width, logo->height});
  backend->PaintChanges(Listed({rest}));
  backend->PaintChanges(Listed({rest}));
  EXPECT_FALSE(backend->painter().Provisional());
  EXPECT_NE(backend->sprites().Find(logo, static_cast<int>(logo->width), static_cast<int>(logo->height)), nullptr);
}

TEST_F(SdlPainterTest, AScreensLargePicturesMakeWayForTheNextScreensAndComeBackFromTheDiskCache) {
  ASSERT_TRUE(Open());
  const SpriteAsset* menu = Sprite("bg/menu");
  const SpriteAsset* selection = Sprite("bg/selection");
  const SpriteAsset* panel = Sprite("ui/panel");
  auto held = [&](const SpriteAsset* s) { return backend->sprites().HasAny(s); };
  const DrawList menuScreen = Listed({Picture(*engine, "bg/menu", {0, 0, 1280, 720})});
  const DrawList selectionScreen =
      Listed({Picture(*engine, "bg/selection", {0, 0, 1280, 720}), Picture(*engine, "ui/coin", {10, 10, 60, 60})});
  Painted(menuScreen);
  ASSERT_TRUE(held(menu));
  const size_t oneScreen = backend->sprites().Bytes();

  RasterImage got = Painted(selectionScreen);
  EXPECT_FALSE(held(menu)) << "the menu's background is not drawn any more";
  EXPECT_TRUE(held(selection));
  EXPECT_LE(backend->sprites().Bytes(), oneScreen + SpriteTextures::kPageSize * SpriteTextures::kPageSize * 4)
      << "one background and the coin's atlas page";
  EXPECT_EQ(test::DifferentPixels(got, Reference(selectionScreen), 6), 0);

  // A panel over the selection keeps the background it covers.
  DrawList withPanel = selectionScreen;
  withPanel.commands.push_back(Picture(*engine, "ui/panel", {290, 120, 700, 480}));
  Painted(withPanel);
  EXPECT_TRUE(held(selection));
  EXPECT_TRUE(held(panel));

  const int hits = backend->sprites().CacheHits();
  got = Painted(menuScreen);
  EXPECT_EQ(backend->sprites().CacheHits(), hits + 1) << "read back from the disk cache";
  EXPECT_EQ(test::DifferentPixels(got, Reference(menuScreen), 6), 0);
  EXPECT_FALSE(held(selection));
  EXPECT_FALSE(held(panel));
  EXPECT_TRUE(backend->sprites().HasAny(Sprite("ui/coin"))) << "small pictures stay on their atlas page";
}

TEST_F(SdlPainterTest, APictureOfOneColourStretchedOverTheScreenIsAFilledRectangle) {
  ASSERT_TRUE(Open());
  const SpriteAsset* dim = Sprite("ui/dim");
  ASSERT_LT(dim->width, 100.0f) << "a small picture drawn over the whole screen";
  DrawSprite faded = Picture(*engine, "ui/dim", {100, 50, 600, 300});
  faded.tint = Color(1, 0.5f, 0.25f, 0.5f);
  const DrawList list =
      Listed({Picture(*engine, "bg/menu", {0, 0, 1280, 720}), Picture(*engine, "ui/dim", {0, 0, 1280, 720}), faded});
  RasterImage got = Painted(list);
  EXPECT_EQ(backend->sprites().Find(dim, 1280, 720), nullptr) << "no raster the size of the screen is made";
  EXPECT_NE(backend->sprites().Find(dim, static_cast<int>(dim->width), static_cast<int>(dim->height)), nullptr)
      << "only one at its own size, which shows it is one colour";
  EXPECT_LE(test::DifferentPixels(got, Reference(list), 6), 0);

  // A picture of many colours stretched as far is rasterised at its size.
  const SpriteAsset* coin = Sprite("ui/coin");
  const DrawList coins = Listed({Picture(*engine, "ui/coin", {0, 0, coin->width * 5, coin->height * 5})});
  got = Painted(coins);
  EXPECT_NE(backend->sprites().Find(coin, static_cast<int>(coin->width * 5), static_cast<int>(coin->height * 5)),
            nullptr);
  EXPECT_LE(test::DifferentPixels(got, Reference(coins), 6), 20);
}

TEST_F(SdlPainterTest, ABrokenPictureIsReportedOnceAndSkipped) {
  std::filesystem::path file = data.path() / "broken.svg";
  // The temporary stream closes at the end of this statement, so the cut-off file is on disk
  // before the sprite is added.
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect";
  const SpriteAsset* broken = engine->assets.AddSprite("test/broken", file, 10, 10);
  ASSERT_TRUE(Open());
  DrawSprite bad;
  bad.sprite = broken;
  bad.dst = {10, 10, 10, 10};
  DrawList list = Listed({bad, Picture(*engine, "ui/coin", {100, 100, 60, 60})});
  std::vector<std::string> problems;
  // Calls the painter itself to receive the problem list. The intact coin shares the frame with
  // the broken picture, yet only one problem may be reported.
  backend->painter().Paint(list, backend->letterbox(), &problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("broken.svg"), std::string::npos) << problems[0];
  problems.clear();
  backend->painter().Paint(list, backend->letterbox(), &problems);
  EXPECT_TRUE(problems.empty()) << "a failed picture is not tried again every frame";
}

TEST_F(SdlPainterTest, WindowSquashedToOnePixelDrawsWithoutTrouble) {
  ASSERT_TRUE(Open());
  DrawText label;
  label.text = "12";
  label.box = {10, 10, 50, 20};
  DrawList list = Listed({Picture(*engine, "bg/donut_shop", {0, 0, 1280, 720}), label});
  // At 1x1 the scale is 1/1280, so the label's 50-unit box is far below a pixel. The uneven sizes
  // leave a screen that is thin in one direction only by the window, not by the list.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{1, 720}, std::pair{3000, 1}}) {
    SDL_SetWindowSize(backend->window(), w, h);
    ASSERT_TRUE(backend->PollEvents(*engine));
    RasterImage got = Painted(list);
    EXPECT_EQ(got.width, w);
    EXPECT_EQ(got.height, h);
  }
}

}  // namespace
}  // namespace snack
