#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiScene.h"
#include "engine/ui/UiSystem.h"

namespace snack::test {
namespace {

RectF RectOf(const DrawCommand& c) {
  if (auto* s = std::get_if<DrawSprite>(&c)) return s->dst;
  if (auto* r = std::get_if<DrawRect>(&c)) return r->dst;
  // The last alternative is fetched with std::get, which throws if a command is of a kind not
  // handled here.
  return std::get<DrawText>(c).box;
}

// Centre x of every command, back to front: the tests place each thing at
// its own x so the order reads off directly.
std::vector<float> CentresX(const DrawList& list) {
  std::vector<float> out;
  for (const auto& c : list.commands) {
    RectF r = RectOf(c);
    out.push_back(r.x + r.w / 2);
  }
  return out;
}

class DrawListTest : public ::testing::Test, public UiScene {
 protected:
  Canvas* MakeCanvas(const std::string& name, int order, bool screenSpace = true) {
    auto* c = Add<Canvas>(Make(name));
    c->sortingOrder = order;
    c->screenSpace = screenSpace;
    return c;
  }
  Image* MakeImage(SceneObject* parent, float x, const SpriteAsset* sprite = nullptr) {
    auto* image = Add<Image>(Make("image", parent, {x, 0}));
    image->sprite = Sprite{sprite};
    return image;
  }
  SpriteRenderer* MakeSprite(float x, int order) {
    auto* sr = Add<SpriteRenderer>(Make("sprite", nullptr, {x, 0}));
    sr->sprite = Sprite{box};
    sr->sortingOrder = order;
    return sr;
  }
  // Builds the list afresh on each call, so a test sees changes made since the previous one.
  DrawList Draw() const { return ui::BuildDrawList(engine); }
};

TEST_F(DrawListTest, WorldSpritesFirstThenCanvasesByOrderThenHierarchy) {
  Canvas* front = MakeCanvas("front", 5);
  MakeImage(&front->Owner(), 10);
  MakeImage(&front->Owner(), 20);
  Canvas* back = MakeCanvas("back", -1);
  MakeImage(&back->Owner(), 30);
  MakeImage(nullptr, 40);  // no canvas: order 0
  // Order 10 is higher than that of any canvas here, yet this sprite still comes before the canvas
  // at -1: order counts only within the world group or within the canvas group.
  MakeSprite(50, 10);
  MakeSprite(60, -3);
  // A canvas that is not in screen space sorts among the world sprites. Its order 4 puts x = 710
  // between the sprites at -3 (700) and 10 (690).
  Canvas* world = MakeCanvas("worldCanvas", 4, false);
  MakeImage(&world->Owner(), 70);

  // Screen x = 640 + world x (no camera).
  EXPECT_EQ(CentresX(Draw()), (std::vector<float>{700, 710, 690, 670, 680, 650, 660}));
}

TEST_F(DrawListTest, NestedCanvasDecidesItsOwnChildren) {
  Canvas* outer = MakeCanvas("outer", 3);
  SceneObject* inner = Make("inner", &outer->Owner());
  // The inner canvas is sorted by its own -2 and not by its parent's 3, so its image at 660 is
  // drawn before the outer one at 650.
  Add<Canvas>(inner)->sortingOrder = -2;
  MakeImage(&outer->Owner(), 10);
  MakeImage(inner, 20);
  EXPECT_EQ(CentresX(Draw()), (std::vector<float>{660, 650}));
}

TEST_F(DrawListTest, RectFollowsPositionScaleAndNegativeScaleFlips) {
  SceneObject* canvas = &MakeCanvas("c", 0)->Owner();
  canvas->localPosition = {100, 0};
  Image* image = MakeImage(canvas, 0, box);
  image->Owner().localPosition = {0, 50};
  image->Owner().localScale = {-2, 1, 1};

  DrawList list = Draw();
  ASSERT_EQ(list.commands.size(), 1u);
  const auto& s = std::get<DrawSprite>(list.commands[0]);
  EXPECT_EQ(s.sprite, box);
  // The parent's offset adds up to a centre of (740, 310) on screen. The width is 100 * 2 = 200,
  // taken without the sign, so the left edge is 740 - 100 = 640 and the top is 310 - 25 = 285.
  EXPECT_EQ(s.dst, (RectF{640, 285, 200, 50}));
  EXPECT_TRUE(s.flipX);
  EXPECT_FALSE(s.flipY);
}

TEST_F(DrawListTest, PicturesUnderAPlayingScaleTweenAreMarkedScaling) {
  SceneObject* canvas = &MakeCanvas("c", 0)->Owner();
  SceneObject* panel = Make("panel", canvas);
  MakeImage(panel, 10, box);
  MakeImage(canvas, 20, box);
  auto* tween = Add<TweenScale>(panel);
  tween->SetEnabled(true);
  auto scaling = [&](const DrawList& list) {
    std::vector<bool> out;
    for (const auto& c : list.commands) out.push_back(std::get<DrawSprite>(c).scaling);
    return out;
  };
  EXPECT_EQ(scaling(Draw()), (std::vector<bool>{true, false})) << "the tween's object and all below it";
  tween->SetEnabled(false);
  EXPECT_EQ(scaling(Draw()), (std::vector<bool>{false, false})) << "a tween that ended leaves them at rest";
}

TEST_F(DrawListTest, SpriteFlipFlagAndNegativeScaleCancel) {
  SpriteRenderer* sr = MakeSprite(0, 0);
  sr->flipX = true;
  sr->flipY = true;
  sr->Owner().localScale = {-1, 1, 1};
  const DrawList list = Draw();
  const auto& s = std::get<DrawSprite>(list.commands.at(0));
  // Two horizontal flips undo each other, while the vertical flag has nothing to cancel it.
  EXPECT_FALSE(s.flipX);
  EXPECT_TRUE(s.flipY);
}

TEST_F(DrawListTest, WorldSpritesGoThroughTheCameraAndScreenCanvasesDoNot) {
  SceneObject* camObj = Make("cam", nullptr, {100, 0});
  Add<Camera>(camObj)->orthographicSize = 180;  // two pixels per unit
  MakeSprite(150, 0);
  MakeImage(&MakeCanvas("c", 0)->Owner(), 0, box);

  DrawList list = Draw();
  ASSERT_EQ(list.commands.size(), 2u);
  // The sprite is 50 units right of the camera, so its centre is at 640 + 50 * 2 = 740. Its size
  // doubles to 200x100, giving a corner at (640, 310).
  EXPECT_EQ(std::get<DrawSprite>(list.commands[0]).dst, (RectF{640, 310, 200, 100}));
  // The canvas image keeps its 100x50 size around the screen centre, whatever the camera's
  // position and zoom.
  EXPECT_EQ(std::get<DrawSprite>(list.commands[1]).dst, (RectF{590, 335, 100, 50}));
}

TEST_F(DrawListTest, ImageWithoutSpriteIsASolidRectangle) {
  Image* plain = MakeImage(nullptr, 0);
  plain->color = {0.2f, 0.4f, 0.6f, 0.5f};
  Image* sized = MakeImage(nullptr, 300);
  sized->size = {30, 10};

  DrawList list = Draw();
  ASSERT_EQ(list.commands.size(), 2u);
  // Without a sprite or a set size the image is 100x100, so its corner is 50 pixels left of and
  // above the centre.
  EXPECT_EQ(std::get<DrawRect>(list.commands[0]), (DrawRect{{590, 310, 100, 100}, {0.2f, 0.4f, 0.6f, 0.5f}}));
  EXPECT_EQ(std::get<DrawRect>(list.commands[1]).dst, (RectF{925, 355, 30, 10}));
}

TEST_F(DrawListTest, TextBoxAndFontSizeScaleWithTheObject) {
  auto* text = Add<Text>(Make("label", nullptr, {0, 100}));
  text->text = "Level 3";
  text->fontSize = 30;
  text->bold = true;
  text->halign = HAlign::Left;
  text->Owner().localScale = {2, 0.5f, 1};
  // A text with no characters adds no command, which is why one is expected below.
  Add<Text>(Make("empty"));

  DrawList list = Draw();
  ASSERT_EQ(list.commands.size(), 1u);
  const auto& t = std::get<DrawText>(list.commands[0]);
  EXPECT_EQ(t.text, "Level 3");
  // The 200x50 default box scales to 400x25 around (640, 260), so its corner is (440, 247.5).
  EXPECT_EQ(t.box, (RectF{440, 247.5f, 400, 25}));
  // The font follows the vertical scale: 30 * 0.5 = 15.
  EXPECT_FLOAT_EQ(t.size, 15);
  EXPECT_TRUE(t.bold);
  EXPECT_EQ(t.halign, HAlign::Left);
  EXPECT_EQ(t.valign, VAlign::Middle);
}

TEST_F(DrawListTest, FillSettingsTravelWithTheSprite) {
  Image* bar = MakeImage(nullptr, 0, box);
  bar->fillMethod = FillMethod::Radial360;
  bar->fillOrigin = 2;
  bar->fillClockwise = false;
  bar->SetFillAmount(0.25f);
  const DrawList list = Draw();
  // `list` is a named variable because `s` refers into it; a reference into a temporary list would
  // dangle.
  const auto& s = std::get<DrawSprite>(list.commands.at(0));
  EXPECT_EQ(s.fill, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(s.fillAmount, 0.25f);
  EXPECT_EQ(s.fillOrigin, 2);
  EXPECT_FALSE(s.fillClockwise);
}

TEST_F(DrawListTest, SolidRectangleFillShortensTheRectangle) {
  struct Case {
    FillMethod method;
    int origin;
    RectF expected;
  };
  // A 100x100 rectangle at the screen centre, filled to 0.25.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, {590, 310, 25, 100}},
      {FillMethod::Horizontal, 1, {665, 310, 25, 100}},
      {FillMethod::Vertical, 0, {590, 385, 100, 25}},
      {FillMethod::Vertical, 1, {590, 310, 100, 25}},
  };
  for (const Case& c : cases) {
    // Each case gets its own scene, so its list holds just the one rectangle.
    UiScene scene;
    auto* image = scene.Add<Image>(scene.Make("bar"));
    image->fillMethod = c.method;
    // Origin 0 fills from the left or the bottom, and 1 from the right or the top. From the right,
    // a quarter of the width starts at 590 + 75 = 665; from the bottom, a quarter of the height
    // starts at 310 + 75 = 385.
    image->fillOrigin = c.origin;
    image->SetFillAmount(0.25f);
    DrawList list = ui::BuildDrawList(scene.engine);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(std::get<DrawRect>(list.commands[0]).dst, c.expected)
        << "method " << static_cast<int>(c.method) << " origin " << c.origin;
  }
}

TEST_F(DrawListTest, ButtonStateTintMultipliesIntoItsGraphicOnly) {
  Image* image = MakeImage(nullptr, 0, box);
  image->color = {1, 0.5f, 0.5f, 1};
  auto* button = Add<Button>(&image->Owner());
  auto tint = [&] { return std::get<DrawSprite>(Draw().commands.at(0)).tint; };

  EXPECT_EQ(tint(), (Color{1, 0.5f, 0.5f, 1}));
  // (640, 360) is the screen centre, where the image lies.
  Down(640, 360);
  // The pressed tint of 0.8 multiplies each colour channel, so 0.5 becomes 0.4, and alpha stays at
  // 1.
  EXPECT_EQ(tint(), (Color{0.8f, 0.4f, 0.4f, 1}));
  Up(640, 360);
  button->interactable = false;
  // The disabled tint also lowers alpha to 0.8.
  EXPECT_EQ(tint(), (Color{0.6f, 0.3f, 0.3f, 0.8f}));
  // The tint exists only in the draw command. Writing it back into the image would darken it again
  // with each list built.
  EXPECT_EQ(image->color, (Color{1, 0.5f, 0.5f, 1}));
}

TEST_F(DrawListTest, ButtonTargetGraphicTakesTheTintInsteadOfItsOwnImage) {
  Image* own = MakeImage(nullptr, 0, box);
  Image* icon = MakeImage(&own->Owner(), 300, tall);
  auto* button = Add<Button>(&own->Owner());
  button->targetGraphic = icon;
  button->interactable = false;

  DrawList list = Draw();
  ASSERT_EQ(list.commands.size(), 2u);
  // The button's own image stays untinted once another graphic is named as the target.
  EXPECT_EQ(std::get<DrawSprite>(list.commands[0]).tint, Color::White());
  EXPECT_EQ(std::get<DrawSprite>(list.commands[1]).tint, (Color{0.6f, 0.6f, 0.6f, 0.8f}));
}

// A burger on its plate: the button sits on an invisible hit area and the
// picture is its children, so only a tint over all of them shows the press.
TEST_F(DrawListTest, APressedButtonThatTintsChildrenDarkensItsWholePicture) {
  Image* plate = MakeImage(nullptr, 0, box);
  // With alpha 0 the plate adds no command, so the first tint in the lists below belongs to the
  // patty. The plate still takes the press.
  plate->color = {1, 1, 1, 0};
  auto* button = Add<Button>(&plate->Owner());
  button->pressedTintsChildren = true;
  Image* patty = MakeImage(&plate->Owner(), 0, box);
  patty->color = {1, 0.5f, 0.5f, 1};
  // A grandchild of the button, which shows that the tint reaches the whole subtree and not just
  // direct children.
  auto* label = Add<Text>(Make("label", &patty->Owner()));
  label->text = "1";
  MakeImage(nullptr, 300, box);  // beside it: never tinted
  auto tints = [&] {
    std::vector<Color> out;
    for (const DrawCommand& c : Draw().commands) {
      if (auto* s = std::get_if<DrawSprite>(&c)) out.push_back(s->tint);
      if (auto* t = std::get_if<DrawText>(&c)) out.push_back(t->color);
    }
    return out;
  };
  const Color pressed{0.8f, 0.8f, 0.8f, 1};
  const Color pinkPressed{0.8f, 0.4f, 0.4f, 1};

  // The order is patty, label, then the image beside the button.
  EXPECT_EQ(tints(), (std::vector<Color>{{1, 0.5f, 0.5f, 1}, Color::White(), Color::White()}));
  Down(640, 360);
  EXPECT_EQ(tints(), (std::vector<Color>{pinkPressed, pressed, Color::White()}));
  EXPECT_EQ(patty->color, (Color{1, 0.5f, 0.5f, 1})) << "drawing leaves the colours game code set alone";
  Up(640, 360);
  EXPECT_EQ(tints(), (std::vector<Color>{{1, 0.5f, 0.5f, 1}, Color::White(), Color::White()}));

  // A greyed-out button greys its target only.
  button->interactable = false;
  // The plate is now visible, so the lists from here on have four entries and start with it.
  plate->color = Color::White();
  EXPECT_EQ(tints(),
            (std::vector<Color>{{0.6f, 0.6f, 0.6f, 0.8f}, {1, 0.5f, 0.5f, 1}, Color::White(), Color::White()}));

  // Without the flag a press tints the target alone.
  button->interactable = true;
  button->pressedTintsChildren = false;
  Down(640, 360);
  EXPECT_EQ(tints(), (std::vector<Color>{pressed, {1, 0.5f, 0.5f, 1}, Color::White(), Color::White()}));
}

TEST_F(DrawListTest, APressedTintOfChildrenStartsAtTheTargetGraphic) {
  Image* card = MakeImage(nullptr, 0, box);
  Image* face = MakeImage(&card->Owner(), 0, box);
  Image* number = MakeImage(&face->Owner(), 0, box);
  auto* button = Add<Button>(&card->Owner());
  // The target is a child of the button's object, so the tint must start there and cover `face`
  // and `number` but not `card`.
  button->targetGraphic = face;
  button->pressedTintsChildren = true;
  // All three images cover this point, and the press still reaches the button on the one at the
  // back.
  Down(640, 360);
  DrawList list = Draw();
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_EQ(std::get<DrawSprite>(list.commands[0]).tint, Color::White()) << "the card holding the button";
  EXPECT_EQ(std::get<DrawSprite>(list.commands[1]).tint, (Color{0.8f, 0.8f, 0.8f, 1}));
  EXPECT_EQ(std::get<DrawSprite>(list.commands[2]).tint, (Color{0.8f, 0.8f, 0.8f, 1}));
  (void)number;
}

TEST_F(DrawListTest, HiddenThingsContributeNothing) {
  MakeImage(nullptr, 0)->color = {1, 1, 1, 0};                    // transparent
  MakeImage(nullptr, 0)->Owner().localScale = {0, 1, 1};          // zero size
  MakeImage(nullptr, 0)->SetEnabled(false);                       // disabled component
  MakeImage(Make("off"), 0)->Owner().Parent()->SetActive(false);  // inactive parent
  Canvas* hidden = MakeCanvas("hidden", 0);
  MakeImage(&hidden->Owner(), 0);
  hidden->SetEnabled(false);  // disabled canvas
  Image* empty = MakeImage(nullptr, 0);
  empty->fillMethod = FillMethod::Horizontal;
  empty->SetFillAmount(0);                // nothing filled
  Add<SpriteRenderer>(Make("noSprite"));  // nothing to show
  SceneObject* doomed = &MakeImage(nullptr, 0)->Owner();
  engine.Destroy(doomed);  // on its way out

  EXPECT_TRUE(Draw().commands.empty());
}

TEST_F(DrawListTest, ClearColourIsTheMainCameraBackground) {
  // With no camera in the scene the screen is cleared to black.
  EXPECT_EQ(Draw().clear, Color::Black());
  Add<Camera>(Make("other"))->backgroundColor = {0, 0, 1, 1};
  SceneObject* main = Make("main");
  main->tag = "MainCamera";
  Add<Camera>(main)->backgroundColor = {1, 0, 0, 1};
  EXPECT_EQ(Draw().clear, (Color{1, 0, 0, 1}));
  // With the tagged camera's object inactive, the untagged camera takes over and its blue is used.
  main->SetActive(false);
  EXPECT_EQ(Draw().clear, (Color{0, 0, 1, 1}));
}

TEST_F(DrawListTest, UnchangedSceneGivesAnEqualListAndAChangeDoesNot) {
  Image* image = MakeImage(nullptr, 0, box);
  Add<Text>(Make("label"))->text = "hi";
  DrawList first = Draw();
  // Compares two separate builds, so equality must come from the contents of the commands.
  EXPECT_EQ(first, Draw());
  // A change of alpha alone must be enough to make the lists differ.
  image->color.a = 0.5f;
  EXPECT_NE(first, Draw());
}

}  // namespace
}  // namespace snack::test
