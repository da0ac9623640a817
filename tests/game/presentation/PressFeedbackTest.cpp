// What a player sees the moment a finger lands on a control of either
// restaurant: the control darkens, all of it, and nothing else changes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PlacedGraphic.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiSystem.h"
#include "support/GameEngine.h"
#include "support/RealGame.h"

namespace snack::test {
namespace {

Color ColourOf(const DrawCommand& c) {
  if (auto* s = std::get_if<DrawSprite>(&c)) return s->tint;
  if (auto* r = std::get_if<DrawRect>(&c)) return r->color;
  return std::get<DrawText>(c).color;
}

// How many commands of two draw lists of the same scene differ in colour,
// and whether each such change darkens.
struct Change {
  int changed = 0;
  bool allDarker = true;
};
Change Compare(const DrawList& released, const DrawList& pressed) {
  Change out;
  EXPECT_EQ(released.commands.size(), pressed.commands.size());
  for (size_t i = 0; i < released.commands.size() && i < pressed.commands.size(); ++i) {
    Color a = ColourOf(released.commands[i]);
    Color b = ColourOf(pressed.commands[i]);
    if (a == b) continue;
    ++out.changed;
    if (!(b.r <= a.r && b.g <= a.g && b.b <= a.b && b.r + b.g + b.b < a.r + a.g + a.b)) out.allDarker = false;
  }
  return out;
}

// Pictures and labels drawn for `top` and everything below it.
int VisibleBelow(const SceneObject& top) {
  int n = 0;
  std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
    for (const ui::PlacedGraphic& g : ui::PlaceObjectGraphics(o, ui::GraphicSet::Drawn)) {
      if (g.kind == ui::PlacedGraphic::Kind::Collider || g.rect.w <= 0 || g.rect.h <= 0) continue;
      if (g.kind == ui::PlacedGraphic::Kind::Image && static_cast<const Image&>(*g.component).color.a <= 0) continue;
      ++n;
    }
    for (const auto& child : o.Children()) walk(*child);
  };
  walk(top);
  return n;
}

void ShowWithEverythingBelow(SceneObject& o) {
  o.SetActive(true);
  for (const auto& child : o.Children()) ShowWithEverythingBelow(*child);
}

class PressFeedback : public ::testing::TestWithParam<const char*> {};

// Every control of the screen, shown with everything it can hold at once
// (every topping on a donut, a full burger, a cooking bar, a price tag).
TEST_P(PressFeedback, EveryControlOfTheScreenDarkensAsAWholeWhilePressed) {
  GameEngine g(SNACK_SOURCE_ASSETS);
  SceneObject* canvas = g->CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  SceneObject* screen = nullptr;
  try {
    screen = g->loader().InstantiatePrefab(GetParam(), g->CreateObject("Root", canvas));
  } catch (const SceneError& e) {
    FAIL() << e.what();
  }
  std::vector<Button*> buttons = screen->GetComponentsInChildren<Button>(true);
  ASSERT_GE(buttons.size(), 30u);
  for (Button* b : buttons) {
    SceneObject& o = b->Owner();
    Image* target = b->TargetImage();
    ASSERT_NE(target, nullptr) << o.Path();
    for (SceneObject* up = &o; up; up = up->Parent()) up->SetActive(true);
    ShowWithEverythingBelow(target->Owner());
    b->SetEnabled(true);
    b->interactable = true;
    target->SetEnabled(true);

    DrawList released = ui::BuildDrawList(*g);
    ASSERT_TRUE(b->OnPointerDown(PointerEvent{}));
    DrawList pressed = ui::BuildDrawList(*g);
    b->OnPointerUp(PointerEvent{});
    Change change = Compare(released, pressed);
    int visible = VisibleBelow(target->Owner());
    EXPECT_GT(visible, 0) << o.Path() << " shows nothing to press";
    EXPECT_EQ(change.changed, visible) << o.Path() << ": every picture and label of it darkens, nothing else";
    EXPECT_TRUE(change.allDarker) << o.Path();
    EXPECT_EQ(Compare(released, ui::BuildDrawList(*g)).changed, 0) << o.Path() << ": released, it looks as before";
  }
}

INSTANTIATE_TEST_SUITE_P(BothShops, PressFeedback, ::testing::Values("DonutShop", "BurgerShop"));

// The real game: a finger on a grill place with a patty on it, through hit
// testing as the desktop delivers it. The place itself is an invisible hit
// area, so without the press tint over the patty the tap would show nothing.
TEST(PressFeedbackPlay, APattyOnTheGrillDarkensTheMomentTheFingerLands) {
  RealGame game(5);
  ASSERT_TRUE(game.Started()) << game.StartError();
  game.Run("prefs set UNLOCKED_LEVELS_BURGER 1");
  game.Run("prefs set IsTutorialBurger 1");
  game.Run("start burger 1");
  game.Run("press Canvas/Root/BurgerShop/Panels/briefing/PlayButton");
  game.Run("advance 1");
  const std::string kitchen = "Canvas/Root/BurgerShop/Kitchen/";
  game.Run("tap " + kitchen + "Donut");
  game.Run("advance 6");  // cooked, tappable again
  SceneObject* place = game.engine().Find(kitchen + "FryBurner/DonutOne");
  ASSERT_NE(place, nullptr);
  ASSERT_TRUE(place->Find("Pati")->ActiveSelf()) << "a patty lies on the grill";
  std::optional<RectF> rect = ui::ScreenRect(*place);
  ASSERT_TRUE(rect);
  Vec2 centre{rect->x + rect->w / 2, rect->y + rect->h / 2};

  DrawList released = game.engine().BuildDrawList();
  game.engine().input.Push(InputEvent{InputEventType::PointerDown, centre, 0});
  game.Run("frames 1");
  Change change = Compare(released, game.engine().BuildDrawList());
  EXPECT_GE(change.changed, 2) << "the patty and its cooking bar";
  EXPECT_TRUE(change.allDarker);
  game.engine().input.Push(InputEvent{InputEventType::PointerUp, {5, 5}, 0});  // slid off: no tap
  game.Run("frames 1");
  EXPECT_TRUE(place->Find("Pati")->ActiveSelf()) << "a press that slides off moves nothing";
}

}  // namespace
}  // namespace snack::test
