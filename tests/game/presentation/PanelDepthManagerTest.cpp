/*
 * Checks that waking a panel shifts the sorting orders of the sprites and canvases in its own
 * subtree, each kind by its own offset. The whole tree is built while the panel sleeps, because
 * the shift happens once, when it first wakes. Objects beside the panel serve as controls that
 * must keep their order.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/presentation/PanelDepthManager.h"
#include "game/presentation/PresentationScene.h"

namespace snack::test {
namespace {

TEST(PanelDepthManager, ItRaisesTheSortingOrdersBelowItInUnitsOrInHundreds) {
  struct Case {
    bool inHundreds;
    int spriteShift;
    int canvasShift;
  };
  for (const Case c : {Case{false, 2, 3}, Case{true, 200, 300}}) {
    PresentationScene s;
    SceneObject* panel = s.MakeAsleep("panel");
    auto* depth = s.Add<PanelDepthManager>(panel);
    depth->SpriteRenderer_Depth_Offset = 2;
    depth->Canvas_Depth_Offset = 3;
    depth->inHundreds = c.inHundreds;
    auto* ownCanvas = s.Add<Canvas>(panel);
    ownCanvas->sortingOrder = 1;
    SceneObject* hidden = s.Make("hidden", panel);
    // Makes the sprite below it inactive through its parent, so a search limited to active objects
    // would miss it.
    hidden->SetActive(false);
    auto* deepSprite = s.Add<SpriteRenderer>(s.Make("deep", hidden));
    deepSprite->sortingOrder = -5;
    auto* sprite = s.Add<SpriteRenderer>(s.Make("sprite", panel));
    auto* innerCanvas = s.Add<Canvas>(s.Make("inner", panel));
    innerCanvas->sortingOrder = 10;
    auto* outside = s.Add<SpriteRenderer>(s.Make("outside"));
    auto* outsideCanvas = s.Add<Canvas>(s.Make("outsideCanvas"));

    panel->SetActive(true);
    SCOPED_TRACE(c.inHundreds ? "in hundreds" : "in units");
    // The hundreds are multiplied into the offset fields themselves, so 2 becomes 200 and 3
    // becomes 300.
    EXPECT_EQ(depth->SpriteRenderer_Depth_Offset, c.spriteShift);
    EXPECT_EQ(depth->Canvas_Depth_Offset, c.canvasShift);
    EXPECT_EQ(sprite->sortingOrder, c.spriteShift);
    EXPECT_EQ(deepSprite->sortingOrder, -5 + c.spriteShift) << "inactive ones too";
    EXPECT_EQ(ownCanvas->sortingOrder, 1 + c.canvasShift) << "its own object counts";
    EXPECT_EQ(innerCanvas->sortingOrder, 10 + c.canvasShift);
    EXPECT_EQ(outside->sortingOrder, 0);
    EXPECT_EQ(outsideCanvas->sortingOrder, 0);

    // A second pass would raise the sprite again, in units from 2 to 4.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(sprite->sortingOrder, c.spriteShift) << "once, at creation";
  }
}

}  // namespace
}  // namespace snack::test
