/*
 * Gathers the null checks for scene objects and labels in one place, so callers can chain look-ups
 * without testing each result. The object helpers build on ImageOf, TextOf and PositionTween, and
 * the label readers share one number parser. ChildFinder instead collects the failed look-ups, to
 * be read through Problems once the searching is done.
 */
#include "game/frame/SceneHelpers.h"

#include <charconv>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenPosition.h"

namespace snack {

int NumberedIndex(std::string_view name, std::string_view prefix, int count) {
  if (name.substr(0, prefix.size()) != prefix) return -1;
  // The rest of the name must equal a number word exactly: with prefix "Donut", "DonutThree" gives
  // 2 if count is at least 3, while "DonutThreeBig" gives -1.
  const std::string_view word = name.substr(prefix.size());
  for (int i = 0; i < count && i < static_cast<int>(kNumberWords.size()); ++i)
    if (word == kNumberWords[static_cast<size_t>(i)]) return i;
  return -1;
}

void Show(SceneObject* object, bool show) {
  if (object) object->SetActive(show);
}

bool Shown(const SceneObject* object) { return object && object->ActiveSelf(); }

void HideChildren(const SceneObject* object, int count) {
  if (!object) return;
  // The bound is checked against ChildCount too, so a count larger than the row is fine.
  for (int i = 0; i < count && i < object->ChildCount(); ++i) object->GetChild(i)->SetActive(false);
}

Image* ImageOf(const SceneObject* object) { return object ? object->GetComponent<Image>() : nullptr; }

Text* TextOf(const SceneObject* object) { return object ? object->GetComponent<Text>() : nullptr; }

void SetPicture(SceneObject* object, const Sprite& sprite) {
  if (Image* image = ImageOf(object)) image->sprite = sprite;
}

void SetTappable(SceneObject* object, bool on) {
  if (Button* button = object ? object->GetComponent<Button>() : nullptr) button->interactable = on;
}

TweenPosition* PositionTween(const SceneObject& object, int n) {
  auto tweens = object.GetComponents<TweenPosition>();
  // The range test comes before the cast to size_t, which would turn a negative n into a huge
  // index.
  return n >= 0 && n < static_cast<int>(tweens.size()) ? tweens[static_cast<size_t>(n)] : nullptr;
}

void PlayFromStart(TweenPosition* tween) {
  if (!tween) return;
  tween->ResetToBeginning();
  tween->PlayForward();
}

void PlayPanelTween(const SceneObject* panel) { PlayFromStart(PositionTween(panel, 0)); }

void ResetPanelTween(const SceneObject* panel) {
  if (TweenPosition* t = PositionTween(panel, 0)) t->ResetToBeginning();
}

namespace {

// The number at the start of a label's text, after any spaces.
template <class Number>
std::optional<Number> LeadingNumber(const Text* label) {
  if (!label) return std::nullopt;
  const std::string& s = label->text;
  const char* begin = s.data();
  const char* end = s.data() + s.size();
  while (begin < end && *begin == ' ') ++begin;
  Number v = 0;
  // from_chars ignores the locale, skips no spaces itself and stops at the first character that
  // does not fit, so "  12 coins" gives 12. Empty text, a leading plus sign or a number out of
  // range is an error and gives no value, which LabelInt turns into 0.
  auto [stop, error] = std::from_chars(begin, end, v);
  if (error != std::errc()) return std::nullopt;
  return v;
}

}  // namespace

int32_t LabelInt(const Text* label) { return LeadingNumber<int32_t>(label).value_or(0); }

std::optional<float> LabelFloat(const Text* label) { return LeadingNumber<float>(label); }

void SetLabel(Text* label, const std::string& text) {
  if (label) label->text = text;
}

std::string LabelText(const Text* label, const std::string& otherwise) { return label ? label->text : otherwise; }

Ref<SceneObject> ChildFinder::Need(const Ref<SceneObject>& parent, std::string_view path) {
  if (!parent) return nullptr;
  SceneObject* found = parent->Find(path);
  // Noting the gap and going on lets one pass report all the missing children together.
  if (!found) missing_.push_back(parent->Path() + " has no child \"" + std::string(path) + "\"");
  return found;
}

Ref<Text> ChildFinder::NeedText(const Ref<SceneObject>& parent, std::string_view path) {
  return TextOf(Need(parent, path));
}

std::string ChildFinder::Problems() const {
  std::string all;
  // The separator goes before each entry but the first, so two entries a and b give "a; b".
  for (const std::string& m : missing_) all += (all.empty() ? "" : "; ") + m;
  return all;
}

}  // namespace snack
