#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <utility>

namespace snack {

namespace {

constexpr std::array<std::pair<Key, std::string_view>, 13> kKeys = {{
    {Key::Tab, "tab"},
    {Key::ShiftTab, "shift+tab"},
    {Key::Left, "left"},
    {Key::Right, "right"},
    {Key::Up, "up"},
    {Key::Down, "down"},
    {Key::Enter, "enter"},
    {Key::Space, "space"},
    {Key::Escape, "escape"},
    {Key::M, "m"},
    {Key::Minus, "minus"},
    {Key::Plus, "plus"},
    {Key::F11, "f11"},
}};

constexpr std::array<std::pair<PadButton, std::string_view>, 7> kPadButtons = {{
    {PadButton::A, "a"},
    {PadButton::B, "b"},
    {PadButton::Start, "start"},
    {PadButton::DpadLeft, "dpad_left"},
    {PadButton::DpadRight, "dpad_right"},
    {PadButton::DpadUp, "dpad_up"},
    {PadButton::DpadDown, "dpad_down"},
}};

template <class T, size_t N>
std::string_view NameIn(const std::array<std::pair<T, std::string_view>, N>& table, T value) {
  for (const auto& [v, name] : table)
    if (v == value) return name;
  return {};
}

template <class T, size_t N>
std::optional<T> ValueIn(const std::array<std::pair<T, std::string_view>, N>& table, std::string_view name) {
  for (const auto& [v, n] : table)
    if (n == name) return v;
  return std::nullopt;
}

template <class T, size_t N>
std::vector<std::string_view> NamesIn(const std::array<std::pair<T, std::string_view>, N>& table) {
  std::vector<std::string_view> out;
  for (const auto& entry : table) out.push_back(entry.second);
  return out;
}

}  // namespace

std::string_view KeyName(Key key) { return NameIn(kKeys, key); }
std::optional<Key> KeyNamed(std::string_view name) { return ValueIn(kKeys, name); }
std::string_view PadButtonName(PadButton button) { return NameIn(kPadButtons, button); }
std::optional<PadButton> PadButtonNamed(std::string_view name) { return ValueIn(kPadButtons, name); }
std::vector<std::string_view> KeyNames() { return NamesIn(kKeys); }
std::vector<std::string_view> PadButtonNames() { return NamesIn(kPadButtons); }

bool Input::BackPressed() const {
  return std::any_of(thisFrame_.begin(), thisFrame_.end(), [](const InputEvent& e) { return e.IsBack(); });
}

bool Input::Pressed(Key key) const {
  return std::any_of(thisFrame_.begin(), thisFrame_.end(),
                     [key](const InputEvent& e) { return e.type == InputEventType::Key && e.key == key; });
}

bool Input::Pressed(PadButton button) const {
  return std::any_of(thisFrame_.begin(), thisFrame_.end(),
                     [button](const InputEvent& e) { return e.type == InputEventType::Pad && e.pad == button; });
}

}  // namespace snack
