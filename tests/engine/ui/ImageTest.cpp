/*
 * Steps an Image's fill, writes it through its registered field and checks its drawn size. Every
 * test starts from one Image called "bar", full and with neither sprite nor size set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/UiScene.h"

namespace snack::test {
namespace {

class ImageTest : public ::testing::Test, public UiScene {
 protected:
  Image* image = Add<Image>(Make("bar"));
};

TEST_F(ImageTest, SteppingTheFillDownLandsExactlyOnEmptyAndBackOnFull) {
  // The kitchen's timings count on the 51st step of 0.02 being the one that
  // reaches the end, not the 50th.
  ASSERT_EQ(image->FillAmount(), 1.0f);
  for (int i = 0; i < 50; ++i) image->SetFillAmount(image->FillAmount() - 0.02f);
  EXPECT_GT(image->FillAmount(), 0.0f);
  // Rounding in the 50 subtractions leaves a sliver above zero. This step would go below zero and
  // is held at exactly 0, so the climb back starts clean.
  image->SetFillAmount(image->FillAmount() - 0.02f);
  EXPECT_EQ(image->FillAmount(), 0.0f);
  for (int i = 0; i < 50; ++i) image->SetFillAmount(image->FillAmount() + 0.02f);
  EXPECT_LT(image->FillAmount(), 1.0f);
  image->SetFillAmount(image->FillAmount() + 0.02f);
  EXPECT_EQ(image->FillAmount(), 1.0f);
  image->SetFillAmount(image->FillAmount() + 0.02f);
  EXPECT_EQ(image->FillAmount(), 1.0f);
}

TEST_F(ImageTest, FillPropertyKeepsEveryWrittenValueWithinRange) {
  const FieldInfo* field = image->Type().FindField("fillAmount");
  ASSERT_NE(field, nullptr);
  struct Case {
    float written;
    float read;
  };
  // Out-of-range values are clamped and NaN reads as 0, but 0.9999999 and 1e-7 come back
  // unchanged, so nothing may snap near the ends.
  const Case cases[] = {{0.5f, 0.5f}, {1.5f, 1}, {-3, 0}, {NAN, 0}, {0.9999999f, 0.9999999f}, {1e-7f, 1e-7f}};
  for (const Case& c : cases) {
    ASSERT_TRUE(field->set(*image, Value(c.written)));
    EXPECT_EQ(std::get<float>(field->get(*image).v), c.read) << "written " << c.written;
  }
}

TEST_F(ImageTest, DrawnSizeFallsBackToTheSpriteThenToAHundredSquare) {
  EXPECT_EQ(image->DrawnSize(), (Vec2{100, 100}));
  image->sprite = Sprite{tall};
  EXPECT_EQ(image->DrawnSize(), (Vec2{20, 80}));
  // Set while the sprite is still there, which shows that an explicit size wins.
  image->size = {64, 32};
  EXPECT_EQ(image->DrawnSize(), (Vec2{64, 32}));
}

}  // namespace
}  // namespace snack::test
