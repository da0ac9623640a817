#pragma once

#include <vector>

#include "engine/Input.h"
#include "engine/Render.h"

namespace snack {

class Component;
class Engine;
class SceneObject;

// The keyboard and gamepad focus: every screen and dialog played without a
// pointer. The focus stands on one place at a time: a control on screen that
// a tap at its centre reaches now, through the pointer's own hit path. So a
// control a dialog covers is never a place, and only the top dialog's
// controls take the focus. Places come from the components themselves
// (Component::AddFocusPlaces): buttons, toggles, the kitchen's pressable
// items, the links of a text.
//
// Arrows (or the d-pad) move to the nearest place in that direction, Tab and
// Shift+Tab go through the places in reading order, Enter, Space and the
// gamepad's A press the focused place as a tap at its centre would. The
// focus is shown (a ring round the place) only after a key or a button was
// used; the first one only shows where the focus is. A pointer press or move
// hides it again.
//
// When the focused place goes, the focus moves on at the end of the frame:
// into a dialog that came over it (to its control marked focusFirst, else its
// first in reading order), back to the place it had before once the dialog
// has gone, after an item that moved (the place that just appeared), else
// to the nearest place.
namespace ui {

struct FocusPlace {
  SceneObject* object = nullptr;
  Component* control = nullptr;  // the component that offers the place
  RectF rect;                    // where it shows on screen
};

// The places on screen now, in reading order: rows from the top, each from
// the left.
std::vector<FocusPlace> FocusPlaces(const Engine& engine);

// Phase 1 of a frame: a key or gamepad event moves or presses the focus; a
// pointer press or move hides it. Setting keys (sound, fullscreen) are left
// alone.
void FocusInput(Engine& engine, const InputEvent& event);
// The end of a frame: the focus leaves a place that went (see above).
void SettleFocus(Engine& engine);

// The focused object while the focus is shown, else nullptr.
SceneObject* FocusedObject(const Engine& engine);
// The ring round the focused place, drawn over everything.
void AddFocusRing(const Engine& engine, DrawList& list);

// The ring, from its outside in: the art's dark outline, a band of its
// purple, a dark line, `kFocusGap` pixels clear of the control. Its rounded
// corners are the pictures "ui/focus_corner_R" (R its outer radius, one of
// kFocusCornerRadii), drawn by tools/art with the same colours and widths.
inline constexpr float kFocusGap = 4;
inline constexpr float kFocusOuterLine = 3;
inline constexpr float kFocusBand = 6;
inline constexpr float kFocusInnerLine = 3;
inline constexpr Color kFocusLineColor{0x4a / 255.0f, 0x28 / 255.0f, 0x18 / 255.0f, 1};
inline constexpr Color kFocusBandColor{0xb4 / 255.0f, 0x8c / 255.0f, 0xff / 255.0f, 1};
inline constexpr int kFocusCornerRadii[] = {16, 22, 28, 34, 40, 46, 52, 58, 64};

}  // namespace ui
}  // namespace snack
