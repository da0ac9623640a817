#include <gtest/gtest.h>

#include <algorithm>

#include "SdlFixture.h"
#include "XvfbDisplay.h"
#include "backends/sdl/RendererChoice.h"

namespace snack {
namespace {

// The real thing: an X11 window on a private Xvfb server.
class SdlWindowTest : public test::SdlFixture {
 protected:
  SdlWindowTest() : SdlFixture("x11") {}

  // DISPLAY has to be set before the base SetUp, so that whatever it starts finds the private
  // server. If Xvfb is not ready the assertion returns here with display_ still null, which the
  // reset in TearDown accepts.
  void SetUp() override {
    ASSERT_TRUE(xvfb_.Ready()) << xvfb_.Problem();
    display_ = std::make_unique<test::ScopedEnv>("DISPLAY", xvfb_.Name().c_str());
    SdlFixture::SetUp();
    options.hidden = false;
  }
  void TearDown() override {
    SdlFixture::TearDown();
    display_.reset();
  }

  // Reads events until `done` holds, for at most two seconds: the X server
  // answers resizes and fullscreen changes in its own time.
  template <class Done>
  bool PollUntil(Done done) {
    // 200 rounds with a 10 ms pause make the two seconds. The condition is tested after the events
    // of a round are read, since those events are what change it.
    for (int i = 0; i < 200; ++i) {
      if (!backend->PollEvents(*engine)) return false;
      if (done()) return true;
      SDL_Delay(10);
    }
    return false;
  }

  DrawList Sample() {
    DrawList list;
    list.clear = Color(0.2f, 0.25f, 0.3f, 1);
    DrawSprite bg;
    bg.sprite = Sprite("bg/burger_shop");
    bg.dst = {0, 0, 1280, 720};
    DrawSprite patty;
    patty.sprite = Sprite("burger/patty_cooked");
    patty.dst = {500, 300, 120, 80};
    DrawText label;
    label.text = "Order up!";
    label.box = {400, 100, 480, 80};
    label.size = 40;
    list.commands = {bg, patty, label};
    return list;
  }

  static void PushKey(SDL_Keycode key, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }

  // Declared before display_, so it is destroyed after it. GoogleTest builds a new fixture for
  // each test, which gives each one its own server.
  test::XvfbDisplay xvfb_{1600, 1000};
  std::unique_ptr<test::ScopedEnv> display_;
};

TEST_F(SdlWindowTest, TheWindowShowsTheSameFrameAsAScreenshot) {
  ASSERT_TRUE(Open());
  EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
  EXPECT_TRUE(SDL_GetWindowFlags(backend->window()) & SDL_WINDOW_SHOWN);
  DrawList list = Sample();
  RasterImage got = Painted(list);
  RasterImage want = Reference(list);
  // The clear colour in bytes: 0.2 * 255 = 51, 0.25 * 255 rounds to 64 and 0.3 * 255 to 77.
  // Counting other pixels proves that something was drawn, which two equally blank images would
  // not.
  EXPECT_GT(test::PixelsOtherThan(got, 51, 64, 77), 100000);
  EXPECT_LE(test::DifferentPixels(got, want, 6), 50);
}

TEST_F(SdlWindowTest, AResizedWindowIsLetterboxed) {
  ASSERT_TRUE(Open());
  SDL_SetWindowSize(backend->window(), 900, 900);
  ASSERT_TRUE(PollUntil([&] { return backend->letterbox().PixelWidth() == 900; }));
  EXPECT_EQ(backend->letterbox().PixelHeight(), 900);
  DrawList list = Sample();
  RasterImage got = Painted(list);
  ASSERT_EQ(got.width, 900);
  EXPECT_LE(test::DifferentPixels(got, Reference(list), 6), 50);
  // 900 / 1280 * 720 = 506.25 rows of screen, centred: bars above and below.
  const uint8_t* bar = got.Pixel(450, 150);
  // The bars take 900 - 506.25 rows, about 197 each, so row 150 is in the upper bar and row 450 in
  // the picture.
  EXPECT_EQ(bar[0] + bar[1] + bar[2], 0);
  const uint8_t* inside = got.Pixel(450, 450);
  EXPECT_GT(inside[0] + inside[1] + inside[2], 0);
}

// The keys reach the engine as its key events and act once the frame that
// handled them has run, as the desktop loop runs it.
TEST_F(SdlWindowTest, F11AndAltEnterToggleFullscreen) {
  ASSERT_TRUE(Open());
  PushKey(SDLK_F11, KMOD_NONE);
  ASSERT_TRUE(PollUntil([&] {
    engine->FrameSeconds(1.0 / 60);
    backend->Present(*engine);
    return backend->Fullscreen();
  }));
  EXPECT_TRUE(PollUntil([&] { return backend->letterbox().PixelWidth() == 1600; }))
      << "fullscreen covers the 1600x1000 screen, got " << backend->letterbox().PixelWidth();
  PushKey(SDLK_RETURN, KMOD_LALT);
  ASSERT_TRUE(PollUntil([&] {
    engine->FrameSeconds(1.0 / 60);
    backend->Present(*engine);
    return !backend->Fullscreen();
  }));
}

TEST_F(SdlWindowTest, RenderDriversCanBeForcedAndTheDefaultIsTheFastestHere) {
  std::vector<std::string> drivers = RendererChoice::Available();
  ASSERT_FALSE(drivers.empty());
  options.renderer = "";
  ASSERT_TRUE(Open());
  if (!RendererChoice::GpuPresent()) {
    EXPECT_EQ(backend->RendererName(), "software") << "no GPU: SDL's software renderer wins";
  }
  // The second half needs a backend opened with another renderer, so the engine and then the
  // backend are dropped and the base fixture is set up anew.
  engine.reset();
  backend.reset();
  SdlFixture::SetUp();
  options.hidden = false;
  options.renderer = "opengl";
  if (std::find(drivers.begin(), drivers.end(), "opengl") == drivers.end()) GTEST_SKIP() << "no opengl driver";
  ASSERT_TRUE(Open());
  EXPECT_EQ(backend->RendererName(), "opengl");
  DrawList list = Sample();
  backend->PaintNow(list);
  backend->PaintNow(list);
  EXPECT_EQ(backend->FramesPainted(), 2);
}

}  // namespace
}  // namespace snack
