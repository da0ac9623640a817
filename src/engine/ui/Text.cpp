#include "engine/ui/Text.h"

#include "engine/i18n/Translations.h"

namespace snack {

void Text::Describe(TypeBuilder<Text>& b) {
  b.Base<Component>();
  b.Field("text", &Text::text);
  b.Field("context", &Text::context);
  b.Field("fontSize", &Text::fontSize);
  b.Field("minFontSize", &Text::minFontSize);
  b.Field("color", &Text::color);
  b.Field("bold", &Text::bold);
  b.Enum("halign", &Text::halign, {{"Left", HAlign::Left}, {"Center", HAlign::Center}, {"Right", HAlign::Right}});
  b.Enum("valign", &Text::valign, {{"Top", VAlign::Top}, {"Middle", VAlign::Middle}, {"Bottom", VAlign::Bottom}});
  b.Field("size", &Text::size);
  b.Field("wrap", &Text::wrap);
  b.Field("raycastTarget", &Text::raycastTarget);
  b.Field("translatable", &Text::translatable);
}

void Text::Say(Phrase phrase, std::optional<std::string> key) {
  // Labels that say what changes (a countdown, a waiting line) are told every frame.
  if (phrase_ && *phrase_ == phrase && text == phraseKey_ && (!key || *key == text)) return;
  text = key ? std::move(*key) : phrase.English();
  phraseKey_ = text;
  phrase_ = std::move(phrase);
  shownVersion_ = 0;
}

const std::string& Text::Shown(const Translations& words, bool* fromCatalog) const {
  if (shownVersion_ != words.Version() || shownFor_ != text || shownContext_ != context ||
      shownTranslatable_ != translatable) {
    shownFor_ = text;
    shownContext_ = context;
    shownTranslatable_ = translatable;
    shownVersion_ = words.Version();
    if (phrase_ && text == phraseKey_) {
      shown_ = phrase_->In(words, &shownFromCatalog_);
    } else if (const std::string* found = translatable ? words.Find(context, text) : nullptr) {
      shown_ = *found;
      shownFromCatalog_ = true;
    } else {
      shown_ = text;
      shownFromCatalog_ = false;
    }
  }
  if (fromCatalog) *fromCatalog = shownFromCatalog_;
  return shown_;
}

}  // namespace snack
