#include <gtest/gtest.h>

#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/presentation/PresentationScene.h"
#include "game/presentation/SpriteButton.h"

namespace snack::test {
namespace {

// Neither colour is the white an untouched picture has, and they differ from each other, so a tint
// tells whether the picture is untouched, pressed or released.
const Color kPress{0.7f, 0.7f, 0.7f, 1};
const Color kRelease{0.95f, 0.95f, 1, 1};

// A picture at the screen centre with a SpriteButton: a world sprite with a
// hit box, or a UI image.
struct Pictured {
  SceneObject* object;
  SpriteButton* button;
};

// The order matters: SpriteButton looks for its picture while it is being added, so the renderer
// or image and its sprite must be there already. The colours and the pressed sprite can follow, as
// they are needed only at a press. The world sprite gets a collider to be hit; the image does
// without one.
Pictured MakePicture(PresentationScene& s, bool renderer, bool hovers) {
  SceneObject* o = s.Make("tool");
  if (renderer) {
    s.Add<SpriteRenderer>(o)->sprite = Sprite{s.box};
    s.Add<BoxCollider2D>(o);
  } else {
    s.Add<Image>(o)->sprite = Sprite{s.box};
  }
  auto* b = s.Add<SpriteButton>(o);
  b->onPress = kPress;
  b->onRelease = kRelease;
  b->SpriteHovers = hovers;
  b->onPressSprite = Sprite{s.boxPressed};
  return {o, b};
}

// Looks for the SpriteRenderer first, the same preference the button has, so the helper reads the
// picture that the button changes.
Color TintOf(const Pictured& p) {
  if (auto* sr = p.object->GetComponent<SpriteRenderer>()) return sr->color;
  return p.object->GetComponent<Image>()->color;
}
const SpriteAsset* PictureOf(const Pictured& p) {
  if (auto* sr = p.object->GetComponent<SpriteRenderer>()) return sr->sprite.asset;
  return p.object->GetComponent<Image>()->sprite.asset;
}

TEST(SpriteButton, APressTintsThePictureAndSwapsItOnlyWithSpriteHovers) {
  struct Case {
    bool renderer;
    bool hovers;
  };
  for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(std::string(c.renderer ? "sprite renderer" : "image") + (c.hovers ? ", hovers" : ""));
    // A new scene for each combination, so no tint, sprite or held pointer carries over.
    PresentationScene s;
    Pictured p = MakePicture(s, c.renderer, c.hovers);
    EXPECT_EQ(p.button->_mode,
              c.renderer ? SpriteButton::RendererMode::SpriteRenderer : SpriteButton::RendererMode::Image);
    // Taken from the picture at creation; this is what a release puts back after a swap.
    EXPECT_EQ(p.button->_normalSprite.asset, s.box);

    s.Down(640, 360);
    EXPECT_EQ(TintOf(p), kPress) << "the moment the pointer goes down";
    EXPECT_EQ(PictureOf(p), c.hovers ? s.boxPressed : s.box);
    s.Up(640, 360);
    EXPECT_EQ(TintOf(p), kRelease);
    EXPECT_EQ(PictureOf(p), s.box) << "released: the picture of creation (or the one it kept)";
  }
}

TEST(SpriteButton, ASpriteRendererIsPreferredToAnImage) {
  PresentationScene s;
  SceneObject* o = s.Make("both");
  // The image comes first and holds the other sprite, so neither the order of adding nor an equal
  // picture can make the checks below pass by chance.
  s.Add<Image>(o)->sprite = Sprite{s.boxPressed};
  s.Add<SpriteRenderer>(o)->sprite = Sprite{s.box};
  auto* b = s.Add<SpriteButton>(o);
  EXPECT_EQ(b->_mode, SpriteButton::RendererMode::SpriteRenderer);
  EXPECT_EQ(b->_spriteRenderer.get(), o->GetComponent<SpriteRenderer>());
  EXPECT_FALSE(b->_image);
  EXPECT_EQ(b->_normalSprite.asset, s.box);
}

// A kitchen item: its Button routes the tap, the SpriteButton gives it a look
// and both hear the same press.
TEST(SpriteButton, ItSharesThePressWithAButtonAndBothClick) {
  PresentationScene s;
  Pictured p = MakePicture(s, false, false);
  SceneObject* routed = s.Make("routed");
  SceneObject* lit = s.Make("lit");
  // Each listener switches off its own object, so an inactive object is the trace of a click from
  // that one component.
  p.object->AddComponent<Button>()->onClick = {Listener{routed, "SceneObject", "SetActive", false}};
  p.button->onClick = {Listener{lit, "SceneObject", "SetActive", false}};

  s.Down(640, 360);
  EXPECT_EQ(TintOf(p), kPress);
  EXPECT_TRUE(p.object->GetComponent<Button>()->IsPressed());
  s.Up(640, 360);
  EXPECT_FALSE(routed->ActiveSelf());
  EXPECT_FALSE(lit->ActiveSelf());

  // Switched on again so that a second click would show; the release that follows must leave it
  // on.
  lit->SetActive(true);
  s.Down(640, 360);
  s.Up(900, 100);  // let go elsewhere: a release, no click
  EXPECT_TRUE(lit->ActiveSelf());
  EXPECT_EQ(TintOf(p), kRelease);
}

// A world sprite with a hit box takes the keyboard focus as a button does,
// and Enter presses it through its hit box.
TEST(SpriteButton, AWorldSpriteIsAPlaceOfTheKeyboardFocus) {
  PresentationScene s;
  Pictured p = MakePicture(s, /*renderer*/ true, false);
  SceneObject* lit = s.Make("lit");
  p.button->onClick = {Listener{lit, "SceneObject", "SetActive", false}};
  const std::vector<ui::FocusPlace> places = ui::FocusPlaces(s.e());
  ASSERT_EQ(places.size(), 1u);
  EXPECT_EQ(places[0].object, p.object);
  for (Key key : {Key::Tab, Key::Enter}) {
    s.e().input.Push(InputEvent::Pressed(key));
    s.e().FrameSeconds(1.0 / 60);
  }
  EXPECT_EQ(ui::FocusedObject(s.e()), p.object);
  EXPECT_FALSE(lit->ActiveSelf());
  EXPECT_EQ(TintOf(p), kRelease) << "pressed and let go, as a tap";
}

TEST(SpriteButton, WithoutAPictureItSaysSoAndAPressChangesNothing) {
  PresentationScene s;
  SceneObject* o = s.Make("bare");
  // The collider lets the press reach an object that draws nothing.
  s.Add<BoxCollider2D>(o);
  auto* b = s.Add<SpriteButton>(o);
  EXPECT_EQ(s.LogCount(LogLevel::Error, "bare: SpriteButton needs a SpriteRenderer or an Image"), 1);
  s.Down(640, 360);
  s.Up(640, 360);
  EXPECT_FALSE(b->_image);
  EXPECT_EQ(s.LogCount(LogLevel::Warning, ""), 0);
}

TEST(SpriteButton, AnUnknownModeWarnsInsteadOfTinting) {
  PresentationScene s;
  Pictured p = MakePicture(s, false, true);
  const FieldInfo* mode = s.e().registry.Get("SpriteButton").FindField("_mode");
  // The enum has 0 and 1 only. The registry's setter takes 7 all the same, so the component itself
  // has to cope with it when pressed.
  ASSERT_TRUE(mode->set(*p.button, Value(int32_t{7})));
  s.Down(640, 360);
  EXPECT_EQ(TintOf(p), Color::White());
  EXPECT_EQ(PictureOf(p), s.box);
  // One press, one warning. No release is sent, so the count belongs to the press alone.
  EXPECT_EQ(s.LogCount(LogLevel::Warning, "No Sprite Renderer or UI Image Component Found"), 1);
}

TEST(SpriteButton, TestClickWritesItsDiagnosticLine) {
  PresentationScene s;
  Pictured p = MakePicture(s, false, false);
  std::string error;
  // Called by name through the engine, as a listener would be, and the line it logs starts with
  // the name of the object.
  ASSERT_TRUE(s.e().CallMethod(*p.button, "TestClick", {}, &error)) << error;
  EXPECT_EQ(s.LogCount(LogLevel::Info, "tool is Showing Click Debug"), 1);
}

}  // namespace
}  // namespace snack::test
