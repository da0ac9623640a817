#include "game/frontend/HyperLinkDetails.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/UiQuery.h"
#include "game/frame/GameSettings.h"

namespace snack {

void HyperLinkDetails::Describe(TypeBuilder<HyperLinkDetails>& b) {
  b.Base<Component>();
  b.Field("hyperlinkName", &HyperLinkDetails::hyperlinkName);
  b.Field("hyperlinkURL", &HyperLinkDetails::hyperlinkURL);
}

void LinkText::Describe(TypeBuilder<LinkText>& b) {
  b.Base<Component>();
  b.Field("links", &LinkText::links);
  b.Method("OpenLink", [](LinkText& t, const std::string& name) { t.OpenLink(name); });
}

bool LinkText::OpenLink(const std::string& name) {
  const HyperLinkDetails* link = nullptr;
  for (const Ref<HyperLinkDetails>& l : links)
    if (l && l->hyperlinkName == name) link = l.get();
  if (!link) {
    engine().log.Warning(Owner().Path() + ": no link named \"" + name + "\"");
    return false;
  }
  std::string url = link->hyperlinkURL;
  if (url.find("://") != std::string::npos && url.rfind("https://", 0) != 0) {
    engine().log.Error(Owner().Path() + ": cannot open the link \"" + name +
                       "\": only https:// addresses are opened, not \"" + url + "\"");
    return false;
  }
  if (url.rfind("https://", 0) != 0) {
    std::string error;
    if (!GameSettings::Address(GameSettings::FileOf(engine()), url, url, error)) {
      engine().log.Error(Owner().Path() + ": cannot open the link \"" + name + "\": " + error);
      return false;
    }
  }
  return engine().OpenUrl(url);
}

void LinkText::AddFocusPlaces(std::vector<SceneObject*>& places) {
  for (const Ref<HyperLinkDetails>& l : links)
    if (l && l->Owner().ActiveInHierarchy()) places.push_back(&l->Owner());
}

bool LinkText::OnPointerClick(const PointerEvent& event) {
  for (const Ref<HyperLinkDetails>& l : links) {
    if (!l || !l->Owner().ActiveInHierarchy()) continue;
    std::optional<RectF> words = ui::ScreenRect(l->Owner());
    if (words && words->Contains(event.screen.x, event.screen.y)) {
      OpenLink(l->hyperlinkName);
      return true;
    }
  }
  // A tap beside the links still counts as handled.
  return true;
}

}  // namespace snack
