#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace snack {

// One link of a text: the words shown (hyperlinkName, on the Text of the same
// object) and the address they open. The address is an https:// address, or
// the name of one in assets/settings.json ("privacyUrl", "termsUrl").
class HyperLinkDetails : public Component {
 public:
  static void Describe(TypeBuilder<HyperLinkDetails>& b);

  std::string hyperlinkName;
  std::string hyperlinkURL;
};

// A text with links in it. Its links are labels of their own (each with its
// HyperLinkDetails) laid out with the text; a tap on a link's words looks the
// link's name up in the list and opens its address in the browser.
class LinkText : public Component {
 public:
  static void Describe(TypeBuilder<LinkText>& b);

  std::vector<Ref<HyperLinkDetails>> links;

  // Opens the address of the link named `name`; false, with the reason in the
  // log, when there is no such link or its address is not a secure one.
  bool OpenLink(const std::string& name);

  bool HandlesPointer() const override { return IsActiveAndEnabled(); }
  // Each link shown is a place of the keyboard focus; pressed, it opens.
  void AddFocusPlaces(std::vector<SceneObject*>& places) override;
  bool OnPointerDown(const PointerEvent&) override { return true; }
  bool OnPointerUp(const PointerEvent&) override { return true; }
  bool OnPointerClick(const PointerEvent& event) override;
};

}  // namespace snack
