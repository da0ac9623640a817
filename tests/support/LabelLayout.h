#pragma once

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "backends/raster/TextRasterizer.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/PlacedGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"

namespace snack::test {

// A label drawn now, set in the game's font as the backends set it.
struct SetLabel {
  ui::DrawnLabel drawn;
  std::string shown;
  TextRasterizer::Fit fit;
  RectF words;  // where its words are on screen
};

inline std::vector<SetLabel> SetLabels(const Engine& engine, TextRasterizer& font) {
  std::vector<SetLabel> out;
  for (const ui::DrawnLabel& d : ui::DrawnLabels(engine)) {
    SetLabel l{d, d.text->Shown(engine.translations), {}, {}};
    DrawText t{l.shown,        d.rect,         d.text->color, d.fontSize,   d.text->bold,
               d.text->halign, d.text->valign, d.text->wrap,  d.minFontSize};
    if (l.shown.empty()) continue;
    l.fit = font.FitOf(t);
    l.words = {d.rect.x + l.fit.rect.x, d.rect.y + l.fit.rect.y, l.fit.rect.w, l.fit.rect.h};
    out.push_back(std::move(l));
  }
  return out;
}

inline bool Overlap(const RectF& a, const RectF& b, float slack) {
  return a.x + slack < b.x + b.w && b.x + slack < a.x + a.w && a.y + slack < b.y + b.h && b.y + slack < a.y + a.h;
}

inline bool Inside(const RectF& inner, const RectF& outer) {
  return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.x + inner.w <= outer.x + outer.w + 1 &&
         inner.y + inner.h <= outer.y + outer.h + 1;
}

// Whether the text holds a letter (of the scripts the game is written in):
// a label without one ("0", "/", "·") shows the same in every language.
inline bool HasLetters(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    uint32_t code = c;
    size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (length > 1) {
      code = c & (0x3F >> (length - 1));
      for (size_t k = 1; k < length && i + k < text.size(); ++k) code = code << 6 | (text[i + k] & 0x3F);
    }
    i += length;
    const bool latin = (code < 0x80 && std::isalpha(static_cast<int>(code))) ||
                       (code >= 0xC0 && code <= 0x24F && code != 0xD7 && code != 0xF7);
    if (latin || code >= 0x370) return true;
  }
  return false;
}

// What is wrong with the labels on screen now, one line each: words that do
// not fit their box, words that run into another label's words, and words
// that a picture cuts into: one drawn over the label's own backdrop (the last
// picture under it that holds all its words) that overlaps them without
// holding them all, such as an icon beside a button's label. Only what is
// drawn between the same two screen-wide pictures (a background, the dimming
// behind a dialog) meets: a dialog does not run into the panel it covers.
// Empty when all is well.
inline std::vector<std::string> LabelLayoutProblems(const Engine& engine, TextRasterizer& font) {
  constexpr float kSlack = 1.5f;  // anti-aliased edges may touch
  std::vector<std::string> problems;
  const std::vector<SetLabel> labels = SetLabels(engine, font);
  const std::vector<ui::PlacedGraphic> drawn = ui::PlaceGraphics(engine, ui::GraphicSet::Drawn);
  // layer[k]: the last screen-wide picture drawn up to k.
  std::vector<size_t> layer(drawn.size(), 0);
  for (size_t k = 0; k < drawn.size(); ++k) {
    const RectF& r = drawn[k].rect;
    const bool wide =
        drawn[k].kind == ui::PlacedGraphic::Kind::Image && r.w * r.h >= 0.9f * kLogicalWidth * kLogicalHeight;
    layer[k] = wide ? k : k > 0 ? layer[k - 1] : 0;
  }
  auto indexOf = [&](const Component* c) {
    size_t at = 0;
    while (at < drawn.size() && drawn[at].component != c) ++at;
    return at;
  };
  auto picture = [&](size_t k) -> const Image* {
    if (drawn[k].kind != ui::PlacedGraphic::Kind::Image) return nullptr;
    const auto* image = static_cast<const Image*>(drawn[k].component);
    return image->sprite && image->color.a > 0 ? image : nullptr;
  };
  auto name = [](const SetLabel& l) { return l.drawn.text->Owner().Path() + " \"" + l.shown + "\""; };
  std::vector<size_t> at(labels.size());
  for (size_t i = 0; i < labels.size(); ++i) at[i] = indexOf(labels[i].drawn.text);
  for (size_t i = 0; i < labels.size(); ++i) {
    if (!labels[i].fit.fits) problems.push_back(name(labels[i]) + " " + labels[i].fit.problem);
    for (size_t j = i + 1; j < labels.size(); ++j)
      if (layer[at[i]] == layer[at[j]] && Overlap(labels[i].words, labels[j].words, kSlack))
        problems.push_back(name(labels[i]) + " runs into " + name(labels[j]));
  }
  for (size_t i = 0; i < labels.size(); ++i) {
    const SetLabel& l = labels[i];
    if (!HasLetters(l.shown)) continue;  // numbers are the same in every language
    size_t backdrop = layer[at[i]];
    for (size_t k = backdrop; k < at[i]; ++k)
      if (picture(k) && Inside(l.words, drawn[k].rect)) backdrop = k;
    for (size_t k = backdrop + 1; k < drawn.size() && layer[k] == layer[at[i]]; ++k)
      if (const Image* image = picture(k);
          image && Overlap(drawn[k].rect, l.words, kSlack) && !Inside(l.words, drawn[k].rect))
        problems.push_back(name(l) + " runs into the picture of " + image->Owner().Path());
  }
  return problems;
}

}  // namespace snack::test
