#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Render.h"
#include "engine/i18n/Phrase.h"

namespace snack {

class Translations;

// A UI label laid out inside its box. `text` is English, as the scene or the
// game writes it; the label shows it in the player's language (the English
// text is the catalogue's key), so the game reads and writes its labels in
// English whatever the player sees.
class Text : public Component {
 public:
  static void Describe(TypeBuilder<Text>& b);

  std::string text;
  // The catalogues' context (msgctxt) of `text`, for an English word that
  // means two things; default none.
  std::string context;
  float fontSize = 24;
  // When the words do not fit the box at fontSize (a longer language), they
  // are set smaller, down to this size; 0 (the default): never smaller.
  float minFontSize = 0;
  Color color;
  bool bold = false;
  HAlign halign = HAlign::Center;
  VAlign valign = VAlign::Middle;
  Vec2 size{200, 50};
  bool wrap = true;
  bool raycastTarget = false;
  // False for words that read the same in every language, such as a
  // language's own name ("Deutsch"): the label shows `text` as it is, and
  // scripts/update-po leaves it out of the catalogues. Default true.
  bool translatable = true;

  // Shows `phrase`, in the player's language, until `text` is written
  // again. `text` becomes the phrase's English, or `key` when one is given
  // (a label whose text the game reads back as a name, not as words).
  void Say(Phrase phrase, std::optional<std::string> key = std::nullopt);
  // What the label shows in the language of `words`. `fromCatalog` tells
  // whether that came from the language's catalogue (never for English).
  const std::string& Shown(const Translations& words, bool* fromCatalog = nullptr) const;

 private:
  std::optional<Phrase> phrase_;
  std::string phraseKey_;  // the `text` the phrase stands for
  // What Shown gave last, for the `text`, `context`, `translatable` and
  // language it was for.
  mutable std::string shownFor_;
  mutable std::string shownContext_;
  mutable bool shownTranslatable_ = true;
  mutable uint64_t shownVersion_ = 0;
  mutable std::string shown_;
  mutable bool shownFromCatalog_ = false;
};

}  // namespace snack
