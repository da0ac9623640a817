#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Text.h"

namespace snack {

class Image;
class TweenPosition;

// Scene names number their places in words: "DonutOne" .. "DonutFour",
// "characterSix", "C_three_EyesBlink...".
inline constexpr std::array<const char*, 6> kNumberWords = {"One", "Two", "Three", "Four", "Five", "Six"};

// i for the name prefix + kNumberWords[i] with i below `count` ("DonutTwo"
// is 1 of prefix "Donut"), else -1.
int NumberedIndex(std::string_view name, std::string_view prefix, int count);

// Small operations on scene objects that the shift, the kitchen and the
// market share. Each takes a missing object in its stride: it changes
// nothing and answers none, false or 0.

void Show(SceneObject* object, bool show);
inline void Show(const Ref<SceneObject>& object, bool show) { Show(object.get(), show); }
// The object's own active flag.
bool Shown(const SceneObject* object);
inline bool Shown(const Ref<SceneObject>& object) { return Shown(object.get()); }

// Hides children 0 .. count-1.
void HideChildren(const SceneObject* object, int count);
inline void HideChildren(const Ref<SceneObject>& object, int count) { HideChildren(object.get(), count); }

// The first place of a row that is there and hidden (a free burner, tray or
// shake place), or -1 when every place is taken.
template <class Places>
int FirstHidden(const Places& places) {
  for (size_t i = 0; i < places.size(); ++i)
    if (places[i] && !places[i]->ActiveSelf()) return static_cast<int>(i);
  return -1;
}

Image* ImageOf(const SceneObject* object);
inline Image* ImageOf(const Ref<SceneObject>& object) { return ImageOf(object.get()); }
Text* TextOf(const SceneObject* object);
inline Text* TextOf(const Ref<SceneObject>& object) { return TextOf(object.get()); }
void SetPicture(SceneObject* object, const Sprite& sprite);
inline void SetPicture(const Ref<SceneObject>& object, const Sprite& sprite) { SetPicture(object.get(), sprite); }

// Switches the object's button on or off for taps.
void SetTappable(SceneObject* object, bool on);
inline void SetTappable(const Ref<SceneObject>& object, bool on) { SetTappable(object.get(), on); }

// The n-th position tween of an object (0-based), or none.
TweenPosition* PositionTween(const SceneObject& object, int n);
inline TweenPosition* PositionTween(const SceneObject* object, int n) {
  return object ? PositionTween(*object, n) : nullptr;
}
// A panel's (or a customer's) first position tween from its start, played forward.
void PlayFromStart(TweenPosition* tween);
void PlayPanelTween(const SceneObject* panel);
inline void PlayPanelTween(const Ref<SceneObject>& panel) { PlayPanelTween(panel.get()); }
void ResetPanelTween(const SceneObject* panel);
inline void ResetPanelTween(const Ref<SceneObject>& panel) { ResetPanelTween(panel.get()); }

// Labels that hold numbers keep them as decimal text: the integer at the
// start of the text (0 when there is none), and the text of a number.
int32_t LabelInt(const Text* label);
inline int32_t LabelInt(const Ref<Text>& label) { return LabelInt(label.get()); }
// The float at the start of the text (the star target is the text of a
// float), or none.
std::optional<float> LabelFloat(const Text* label);
inline std::optional<float> LabelFloat(const Ref<Text>& label) { return LabelFloat(label.get()); }
void SetLabel(Text* label, const std::string& text);
inline void SetLabel(const Ref<Text>& label, const std::string& text) { SetLabel(label.get(), text); }
inline void SetLabel(const Ref<Text>& label, int32_t value) { SetLabel(label.get(), std::to_string(value)); }
// The label's text, or `otherwise` without a label.
std::string LabelText(const Text* label, const std::string& otherwise = std::string());
inline std::string LabelText(const Ref<Text>& label, const std::string& otherwise = std::string()) {
  return LabelText(label.get(), otherwise);
}

// Finds the children the game looks up by name, once, when a scene is loaded
// or a screen is made, and notes every one that is missing, so that a
// broken scene is refused at load instead of doing nothing at play time.
class ChildFinder {
 public:
  // The object at `path` below `parent` ("CookingBar", "GoalCoins/TotalCoins").
  // A parent that is not there is its field's business and is not noted.
  Ref<SceneObject> Need(const Ref<SceneObject>& parent, std::string_view path);
  Ref<Text> NeedText(const Ref<SceneObject>& parent, std::string_view path);
  // What is missing, "<object path> has no child "<path>"", joined by "; ";
  // empty when everything was found.
  std::string Problems() const;

 private:
  std::vector<std::string> missing_;
};

}  // namespace snack
