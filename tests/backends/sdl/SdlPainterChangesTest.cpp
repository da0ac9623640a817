#include <gtest/gtest.h>

#include <functional>

#include "SdlFixture.h"
#include "backends/sdl/SdlPainter.h"

namespace snack {
namespace {

// A restaurant-like frame: an opaque background, people, a flipped one, a
// tinted picture, bars filled straight and round, labels and a see-through
// panel.
DrawList Frame(const Engine& e) {
  auto picture = [&](const char* name, RectF dst) {
    DrawSprite s;
    s.sprite = e.assets.FindSprite(name);
    s.dst = dst;
    return s;
  };
  auto label = [](const char* text, RectF box) {
    DrawText t;
    t.text = text;
    t.box = box;
    t.size = 28;
    t.color = Color(0.35f, 0.2f, 0.1f, 1);
    return t;
  };
  // The position of each command below is part of the contract with kChanges: 0 is the background,
  // 1 and 2 the people, 3 the donut, 4 the bar, 5 the dial, 6 the coin, 7 the label and 8 the
  // rectangle. Inserting or reordering here silently points those cases at other commands, or
  // makes std::get throw where the kind differs.
  DrawList list;
  list.clear = Color(0.2f, 0.25f, 0.3f, 1);
  list.commands.push_back(picture("bg/burger_shop", {0, 0, 1280, 720}));
  list.commands.push_back(picture("characters/c2_body", {200, 80, 170, 210}));
  DrawSprite flipped = picture("characters/c3_body", {600, 80, 170, 210});
  flipped.flipX = true;
  list.commands.push_back(flipped);
  DrawSprite tinted = picture("donut/cooked", {820, 470, 120, 80});
  tinted.tint = Color(1, 0.4f, 0.4f, 0.8f);
  list.commands.push_back(tinted);
  // At 0.4 the fill spans 120 of the bar's 300 units; the "refilled" case takes it to 0.73, or
  // 219, without moving dst.
  DrawSprite bar = picture("ui/bar_cooking", {100, 600, 300, 40});
  bar.fill = FillMethod::Horizontal;
  bar.fillAmount = 0.4f;
  list.commands.push_back(bar);
  DrawSprite dial = picture("ui/patience_fill", {900, 400, 120, 120});
  dial.fill = FillMethod::Radial360;
  dial.fillAmount = 0.7f;
  list.commands.push_back(dial);
  list.commands.push_back(picture("ui/coin", {1000, 630, 60, 60}));
  list.commands.push_back(label("12", {1060, 630, 140, 60}));
  // Over the tinted donut.
  list.commands.push_back(DrawRect{{850, 450, 150, 100}, Color(0.1f, 0.6f, 0.2f, 0.5f)});
  return list;
}

// Throws std::bad_variant_access when command i is not a sprite, so a wrong index of another kind
// fails loudly.
DrawSprite& SpriteAt(DrawList& list, size_t i) { return std::get<DrawSprite>(list.commands[i]); }

struct ChangeCase {
  const char* name;
  std::function<void(const Engine&, DrawList&)> change;
  bool partial;  // repainted in parts rather than whole
};

const ChangeCase kChanges[] = {
    {"moved", [](const Engine&, DrawList& l) { SpriteAt(l, 1).dst.x += 37.3f; }, true},
    {"moved_off_the_screen_edge", [](const Engine&, DrawList& l) { SpriteAt(l, 1).dst.x = -120; }, true},
    {"appeared",
     [](const Engine& e, DrawList& l) {
       DrawSprite s;
       s.sprite = e.assets.FindSprite("fx/sparkle");
       s.dst = {300, 300, 60, 60};
       l.commands.insert(l.commands.begin() + 3, s);
     },
     true},
    {"disappeared", [](const Engine&, DrawList& l) { l.commands.erase(l.commands.begin() + 1); }, true},
    {"retinted", [](const Engine&, DrawList& l) { SpriteAt(l, 3).tint = Color(0.5f, 1, 0.5f, 1); }, true},
    {"refilled", [](const Engine&, DrawList& l) { SpriteAt(l, 4).fillAmount = 0.73f; }, true},
    {"refilled_round", [](const Engine&, DrawList& l) { SpriteAt(l, 5).fillAmount = 0.2f; }, true},
    {"flipped_one_moved", [](const Engine&, DrawList& l) { SpriteAt(l, 2).dst.y += 11.5f; }, true},
    {"label_text", [](const Engine&, DrawList& l) { std::get<DrawText>(l.commands[7]).text = "1250"; }, true},
    {"label_colour", [](const Engine&, DrawList& l) { std::get<DrawText>(l.commands[7]).color = Color(1, 1, 1, 1); },
     true},
    {"rectangle_colour",
     [](const Engine&, DrawList& l) { std::get<DrawRect>(l.commands[8]).color = Color(0.9f, 0.1f, 0.1f, 0.7f); }, true},
    {"two_overlapping_swapped_places", [](const Engine&, DrawList& l) { std::swap(l.commands[3], l.commands[8]); },
     true},
    {"one_taken_from_under_another",
     [](const Engine&, DrawList& l) {
       DrawCommand moved = l.commands[3];
       l.commands.erase(l.commands.begin() + 3);
       l.commands.push_back(moved);
     },
     true},
    {"a_shower_of_sparkles",
     [](const Engine& e, DrawList& l) {
       for (int i = 0; i < 50; ++i) {
         DrawSprite s;
         s.sprite = e.assets.FindSprite("fx/sparkle");
         s.dst = {static_cast<float>(20 + (i % 10) * 55), static_cast<float>(20 + (i / 10) * 50), 30, 30};
         l.commands.push_back(s);
       }
     },
     true},
    {"popup_over_everything_closed",
     [](const Engine&, DrawList& l) { l.commands.erase(l.commands.begin() + 1, l.commands.end()); }, true},
    {"screen_switched",
     [](const Engine& e, DrawList& l) {
       l.commands.clear();
       DrawSprite s;
       s.sprite = e.assets.FindSprite("bg/menu");
       s.dst = {0, 0, 1280, 720};
       l.commands.push_back(s);
     },
     false},
    {"clear_colour", [](const Engine&, DrawList& l) { l.clear = Color(1, 0, 0, 1); }, false},
};

class SdlPainterChanges : public test::SdlFixture, public ::testing::WithParamInterface<ChangeCase> {};

// Runs each change at both window sizes, with zero tolerance, so even a one-level difference in a
// channel fails.
TEST_P(SdlPainterChanges, RepaintWhatChangedAndLeaveTheSamePixelsAsAWholeRepaint) {
  const ChangeCase& c = GetParam();
  ASSERT_TRUE(Open());
  // The second size letterboxes at a scale that is not whole.
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1000, 1000}}) {
    SDL_SetWindowSize(backend->window(), w, h);
    ASSERT_TRUE(backend->PollEvents(*engine));
    DrawList before = Frame(*engine);
    DrawList after = before;
    c.change(*engine, after);
    // Settles the old frame first, so that the next call has a finished picture to compare against
    // and build on.
    Painted(before);
    backend->PaintChanges(after);
    // Both results are saved before the possible second PaintChanges, which would report on its
    // own paint instead.
    bool partial = backend->LastWasPartial();
    std::vector<SDL_Rect> shown = backend->LastShown();
    // A picture without a raster at its new size is first shown stretched; comparing that with a
    // settled whole repaint would fail for the wrong reason.
    if (backend->painter().Provisional()) backend->PaintChanges(after);
    RasterImage got = backend->ReadPixels();
    backend->PaintNow(after);
    RasterImage want = backend->ReadPixels();
    EXPECT_EQ(partial, c.partial) << c.name << " at " << w << "x" << h;
    EXPECT_LE(shown.size(), SdlPainter::kMaxRects);
    int different = test::DifferentPixels(got, want, 0);
    if (different > 0) {
      got.WritePng(testing::TempDir() + "/changed-" + c.name + ".png", nullptr);
      want.WritePng(testing::TempDir() + "/whole-" + c.name + ".png", nullptr);
    }
    EXPECT_EQ(different, 0) << c.name << " at " << w << "x" << h;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SdlPainterChanges, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return info.param.name; });

class SdlPainterChangesTest : public test::SdlFixture {};

// One count of painted frames after two calls shows that an identical list neither draws nor
// presents.
TEST_F(SdlPainterChangesTest, AnUnchangedListDrawsNothingAndASmallChangeLittle) {
  ASSERT_TRUE(Open());
  DrawList list = Frame(*engine);
  Painted(list);
  backend->PaintChanges(list);
  EXPECT_EQ(backend->painter().DrawnCommands(), 0);
  EXPECT_EQ(backend->FramesPainted(), 1) << "nothing to show";
  DrawList after = list;
  std::get<DrawText>(after.commands[7]).text = "13";
  backend->PaintChanges(after);
  ASSERT_TRUE(backend->LastWasPartial());
  ASSERT_EQ(backend->LastShown().size(), 1u);
  const SDL_Rect& r = backend->LastShown()[0];
  EXPECT_LE(r.w * r.h, 140 * 60) << "the label's own box, no more";
  // The background covers the label's box: no clear fill under it, and only
  // the background, the coin beside it and the label are drawn.
  EXPECT_LE(backend->painter().DrawnCommands(), 3);
}

TEST_F(SdlPainterChangesTest, AChangeUnderAPixelRepaintsNothing) {
  ASSERT_TRUE(Open());
  DrawList list = Frame(*engine);
  Painted(list);
  DrawList after = list;
  // A tween's small steps: the rectangle lands on the same pixels.
  SpriteAt(after, 1).dst.x += 0.1f;
  SpriteAt(after, 2).dst.w += 0.05f;
  std::get<DrawRect>(after.commands[8]).dst.y += 0.2f;
  backend->PaintChanges(after);
  EXPECT_EQ(backend->painter().DrawnCommands(), 0);
  EXPECT_EQ(backend->FramesPainted(), 1) << "nothing to show";
  // Further on, a whole pixel: that is repainted.
  SpriteAt(after, 1).dst.x += 1.0f;
  backend->PaintChanges(after);
  EXPECT_GT(backend->painter().DrawnCommands(), 0);
  EXPECT_TRUE(backend->LastWasPartial());
}

TEST_F(SdlPainterChangesTest, AnUncoveredWindowAndAResizeRepaintWhole) {
  ASSERT_TRUE(Open());
  DrawList list = Frame(*engine);
  Painted(list);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  // An exposed window may have lost its contents, so the same list must be painted whole although
  // no command differs.
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  ASSERT_TRUE(backend->PollEvents(*engine));
  engine->MarkChanged();
  backend->PaintChanges(list);
  EXPECT_FALSE(backend->LastWasPartial());
  EXPECT_EQ(backend->FramesPainted(), 2);
  SDL_SetWindowSize(backend->window(), 900, 700);
  ASSERT_TRUE(backend->PollEvents(*engine));
  backend->PaintChanges(list);
  EXPECT_FALSE(backend->LastWasPartial());
  ASSERT_EQ(backend->LastShown().size(), 1u);
  // The single rectangle spans the full window width.
  EXPECT_EQ(backend->LastShown()[0].w, 900);
}

}  // namespace
}  // namespace snack
