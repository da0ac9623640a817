#include "backends/raster/TextRasterizer.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "backends/raster/SvgRasterizer.h"

namespace snack {

namespace {

// Returns an empty string when fontconfig can supply `family` itself, and the
// reason otherwise.
std::string CheckFamily(const std::string& family) {
  if (family.empty()) return "no font family was named";
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // Both substitutions must run before matching: they apply the configured aliases and fill in the
  // defaults that FcFontMatch relies on.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  bool found = false;
  std::string matched;
  if (match) {
    FcChar8* name = nullptr;
    // FcFontMatch returns the closest font even when the family is absent, so the names have to be
    // compared. A font can carry several family names, and a match on any of them counts; the
    // first is kept for the message.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
      if (i == 0) matched = reinterpret_cast<const char*>(name);
      if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) found = true;
    }
    // The strings read above belong to `match`, which is why `matched` is a copy.
    FcPatternDestroy(match);
  }
  if (found) return {};
  std::string message = "font family \"" + family + "\" is not installed (fontconfig";
  message += matched.empty() ? " found no fonts at all" : " would substitute \"" + matched + "\"";
  message += ")";
  if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(family.c_str()),
                         reinterpret_cast<const FcChar8*>(TextRasterizer::kGameFamily)) == 0)
    message += "; install the fonts-comfortaa package";
  return message;
}

// Turns NaN and infinities into 0, since clamping lets NaN through and converting it to an integer
// is undefined.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

double Unit(float v) { return std::clamp(static_cast<double>(Finite(v)), 0.0, 1.0); }

// Rounds to the nearest pixel: 33.4 logical units at scale 1.5 are 50.1, so 50. Negative sizes
// become 0.
int PixelSize(float logical, float scale) {
  double px = std::lround(static_cast<double>(Finite(logical)) * scale);
  return static_cast<int>(std::clamp(px, 0.0, static_cast<double>(SvgRasterizer::kMaxSide)));
}

}  // namespace

struct TextRasterizer::Pango {
  PangoFontMap* fontMap = nullptr;
  PangoContext* context = nullptr;

  Pango() {
    fontMap = pango_cairo_font_map_new();
    context = pango_font_map_create_context(fontMap);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
  }
  ~Pango() {
    g_object_unref(context);
    g_object_unref(fontMap);
  }

  // The caller owns the layout. `offset` receives where its origin goes so the
  // text sits aligned in the box.
  PangoLayout* Layout(const std::string& family, const DrawText& t, double* offsetX, double* offsetY,
                      PangoRectangle* logical) {
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family.c_str());
    pango_font_description_set_weight(font, t.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    double size = std::clamp(static_cast<double>(Finite(t.size)), 0.0, 4096.0);
    pango_font_description_set_absolute_size(font, std::max(1.0, size * PANGO_SCALE));
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    gchar* valid = g_utf8_make_valid(t.text.c_str(), static_cast<gssize>(t.text.size()));
    pango_layout_set_text(layout, valid, -1);
    g_free(valid);
    // Lines break between words only: a label never hyphenates a word.
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);

    PangoAlignment alignment = t.halign == HAlign::Left    ? PANGO_ALIGN_LEFT
                               : t.halign == HAlign::Right ? PANGO_ALIGN_RIGHT
                                                           : PANGO_ALIGN_CENTER;
    pango_layout_set_alignment(layout, alignment);
    double boxW = std::max(0.0f, Finite(t.box.w));
    double boxH = std::max(0.0f, Finite(t.box.h));
    if (t.wrap && boxW > 0) {
      pango_layout_set_width(layout, static_cast<int>(std::min(boxW, 1e6) * PANGO_SCALE));
      pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_get_extents(layout, nullptr, logical);
    double hFactor = t.halign == HAlign::Left ? 0.0 : t.halign == HAlign::Right ? 1.0 : 0.5;
    double vFactor = t.valign == VAlign::Top ? 0.0 : t.valign == VAlign::Bottom ? 1.0 : 0.5;
    double width = static_cast<double>(logical->width) / PANGO_SCALE;
    double height = static_cast<double>(logical->height) / PANGO_SCALE;
    // A wrapped layout already aligns its lines inside the box width; an
    // unwrapped one is as wide as its longest line and is placed as a block.
    *offsetX = pango_layout_get_width(layout) >= 0
                   ? 0.0
                   : (boxW - width) * hFactor - static_cast<double>(logical->x) / PANGO_SCALE;
    *offsetY = (boxH - height) * vFactor - static_cast<double>(logical->y) / PANGO_SCALE;
    return layout;
  }

  // Empty when the laid-out words fit the box; else what does not. The
  // lines (laid out at `x`, `y` in the box) must be no wider and no taller
  // than the box, and their ink must stay inside it from top to bottom, where
  // a font's accents and tails reach beyond its lines.
  static std::string Problem(PangoLayout* layout, const DrawText& t, double x, double y,
                             const PangoRectangle& logical) {
    constexpr double kSlack = 1;
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    const double width = static_cast<double>(logical.width) / PANGO_SCALE;
    const double height = static_cast<double>(logical.height) / PANGO_SCALE;
    const double left = x + static_cast<double>(logical.x) / PANGO_SCALE;
    const double top = y + static_cast<double>(ink.y) / PANGO_SCALE;
    const double bottom = top + static_cast<double>(ink.height) / PANGO_SCALE;
    const double boxW = t.box.w, boxH = t.box.h;
    char line[160];
    if (width > boxW + kSlack / 2 || left < -kSlack || left + width > boxW + kSlack) {
      std::snprintf(line, sizeof line, "is %.0f px wide in a box %.0f px wide", width, boxW);
      return line;
    }
    if (height > boxH + 1.5 * kSlack || top < -kSlack || bottom > boxH + kSlack) {
      std::snprintf(line, sizeof line, "is %.0f px tall in a box %.0f px tall (%d lines)",
                    std::max(height, bottom - top), boxH, pango_layout_get_line_count(layout));
      return line;
    }
    if (!t.wrap || !pango_layout_is_wrapped(layout)) return {};
    // A line that starts where no line may break (inside a word) was cut there.
    int count = 0;
    const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &count);
    const char* text = pango_layout_get_text(layout);
    for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
      const auto* row = static_cast<const PangoLayoutLine*>(l->data);
      if (row->start_index == 0) continue;
      const glong at = g_utf8_pointer_to_offset(text, text + row->start_index);
      if (at < count && !attrs[at].is_line_break && text[row->start_index - 1] != '\n')
        return "breaks a word across lines";
    }
    return {};
  }
};

// CheckFamily reads the member, not the moved-from parameter, so `family_` must stay declared
// ahead of `readyError_`.
TextRasterizer::TextRasterizer(std::string family)
    : family_(std::move(family)), readyError_(CheckFamily(family_)), pango_(std::make_unique<Pango>()) {}

TextRasterizer::~TextRasterizer() = default;

bool TextRasterizer::Ready(std::string* error) const {
  if (readyError_.empty()) return true;
  if (error) *error = readyError_;
  return false;
}

RasterImage TextRasterizer::Render(const DrawText& given, float scale) {
  if (!(scale > 0) || !std::isfinite(scale)) return {};
  DrawText t = given;
  if (t.minSize > 0 && t.minSize < t.size && readyError_.empty() && !t.text.empty()) t.size = FitOf(given).size;
  int width = PixelSize(t.box.w, scale), height = PixelSize(t.box.h, scale);
  if (int64_t{width} * height > SvgRasterizer::kMaxPixels) return {};
  RasterImage image(width, height);
  if (image.Empty() || !readyError_.empty() || t.text.empty()) return image;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return image;
  }
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  pango_cairo_update_context(cr, pango_->context);
  double x = 0, y = 0;
  PangoRectangle logical;
  PangoLayout* layout = pango_->Layout(family_, t, &x, &y, &logical);
  cairo_set_source_rgba(cr, Unit(t.color.r), Unit(t.color.g), Unit(t.color.b), Unit(t.color.a));
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  image = RasterImage::FromPremultipliedArgb32(cairo_image_surface_get_data(surface),
                                               cairo_image_surface_get_stride(surface), image.width, image.height);
  cairo_surface_destroy(surface);
  return image;
}

Vec2 TextRasterizer::Measure(const DrawText& t) {
  if (!readyError_.empty() || t.text.empty()) return {};
  // Clears the scale left by an earlier Render, so the measurement doesn't depend on what was
  // drawn before.
  pango_context_set_matrix(pango_->context, nullptr);
  double x = 0, y = 0;
  PangoRectangle logical;
  PangoLayout* layout = pango_->Layout(family_, t, &x, &y, &logical);
  g_object_unref(layout);
  return {static_cast<float>(logical.width) / PANGO_SCALE, static_cast<float>(logical.height) / PANGO_SCALE};
}

TextRasterizer::Fit TextRasterizer::FitOf(const DrawText& t) {
  Fit fit;
  fit.size = t.size;
  if (!readyError_.empty() || t.text.empty()) return fit;
  pango_context_set_matrix(pango_->context, nullptr);
  auto at = [&](float size) {
    DrawText sized = t;
    sized.size = size;
    double x = 0, y = 0;
    PangoRectangle logical;
    PangoLayout* layout = pango_->Layout(family_, sized, &x, &y, &logical);
    Fit f;
    f.size = size;
    f.problem = Pango::Problem(layout, sized, x, y, logical);
    f.fits = f.problem.empty();
    f.rect = {static_cast<float>(x + static_cast<double>(logical.x) / PANGO_SCALE),
              static_cast<float>(y + static_cast<double>(logical.y) / PANGO_SCALE),
              static_cast<float>(logical.width) / PANGO_SCALE, static_cast<float>(logical.height) / PANGO_SCALE};
    g_object_unref(layout);
    return f;
  };
  fit = at(t.size);
  if (fit.fits || !(t.minSize > 0) || !(t.minSize < t.size)) return fit;
  Fit smallest = at(t.minSize);
  if (!smallest.fits) return smallest;
  // The largest size that fits, to a quarter of a pixel.
  float fitting = t.minSize, failing = t.size;
  fit = smallest;
  while (failing - fitting > 0.25f) {
    const float middle = (fitting + failing) / 2;
    Fit tried = at(middle);
    if (tried.fits) {
      fitting = middle;
      fit = tried;
    } else {
      failing = middle;
    }
  }
  return fit;
}

bool TextRasterizer::Covers(const std::string& text, std::string* missing) const {
  std::string lacking;
  for (int weight : {FC_WEIGHT_REGULAR, FC_WEIGHT_BOLD}) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family_.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FcCharSet* chars = nullptr;
    if (!match || FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) != FcResultMatch) {
      if (match) FcPatternDestroy(match);
      if (missing) *missing = "no font of the family \"" + family_ + "\"";
      return false;
    }
    for (const char* p = text.c_str(); *p;) {
      gunichar c = g_utf8_get_char_validated(p, -1);
      if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) break;
      const char* next = g_utf8_next_char(p);
      if (c != '\n' && !FcCharSetHasChar(chars, c) && lacking.find(std::string(p, next)) == std::string::npos) {
        char code[16];
        std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(c));
        lacking += std::string(lacking.empty() ? "" : ",") + " \"" + std::string(p, next) + "\"" + code;
      }
      p = next;
    }
    FcPatternDestroy(match);
  }
  if (lacking.empty()) return true;
  if (missing) *missing = lacking.substr(1);
  return false;
}

std::string TextRasterizer::LayoutKey(const DrawText& t, float scale) {
  std::string key;
  key.reserve(32 + t.text.size());
  auto append = [&key](const auto& value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
  append(t.box.w);
  append(t.box.h);
  append(t.size);
  append(t.minSize);
  append(scale);
  key += static_cast<char>(t.bold);
  key += static_cast<char>(t.wrap);
  key += static_cast<char>(t.halign);
  key += static_cast<char>(t.valign);
  key += t.text;
  return key;
}

}  // namespace snack
