/*
 * Runs a three-frame animation at 10 frames a second and checks which sprite is shown as time
 * passes. The animator writes into an Image or a SpriteRenderer on its own object unless `target`
 * names another. Frames have to be filled in before Restart, which shows the first one straight
 * away.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/SpriteAnimator.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/UiScene.h"

namespace snack::test {
namespace {

class SpriteAnimatorTest : public ::testing::Test, public UiScene {
 protected:
  void SetUp() override {
    for (const char* name : {"f0", "f1", "f2"})
      frames.push_back(Sprite{engine.assets.AddSprite(name, "/x.svg", 10, 10)});
  }
  SpriteAnimator* MakeAnimator(SceneObject* o, bool loop = true) {
    auto* anim = Add<SpriteAnimator>(o);
    anim->frames = frames;
    anim->fps = 10;
    anim->loop = loop;
    // Comes after the fields are set, so tests can expect frame 0 before any time has run.
    anim->Restart();
    return anim;
  }
  std::vector<Sprite> frames;
};

TEST_F(SpriteAnimatorTest, StepsThroughFramesAtItsRateAndLoops) {
  SceneObject* o = Make("face");
  auto* image = Add<Image>(o);
  auto* anim = MakeAnimator(o);
  EXPECT_EQ(image->sprite, frames[0]);
  RunFor(0.1);
  EXPECT_EQ(image->sprite, frames[1]);
  RunFor(0.1);
  EXPECT_EQ(image->sprite, frames[2]);
  // The third step of 0.1 s goes past the last index, 2, and wraps to 0.
  RunFor(0.1);
  EXPECT_EQ(image->sprite, frames[0]);
  EXPECT_EQ(anim->CurrentFrame(), 0);
}

TEST_F(SpriteAnimatorTest, WithoutLoopItHoldsTheLastFrameUntilRestart) {
  SceneObject* o = Make("steam");
  auto* renderer = Add<SpriteRenderer>(o);
  auto* anim = MakeAnimator(o, false);
  // Far longer than the 0.3 s the three frames take, so the index must stop at 2 and not run on.
  RunFor(1);
  EXPECT_EQ(renderer->sprite, frames[2]);
  EXPECT_TRUE(anim->IsFinished());
  anim->Restart();
  EXPECT_EQ(renderer->sprite, frames[0]) << "restart shows the first frame at once";
  EXPECT_FALSE(anim->IsFinished());
  RunFor(0.1);
  EXPECT_EQ(renderer->sprite, frames[1]);
}

TEST_F(SpriteAnimatorTest, DisabledItPausesAndGameTimeFreezesIt) {
  SceneObject* o = Make("face");
  auto* image = Add<Image>(o);
  auto* anim = MakeAnimator(o);
  RunFor(0.1);
  ASSERT_EQ(image->sprite, frames[1]);
  anim->SetEnabled(false);
  RunFor(0.5);
  EXPECT_EQ(image->sprite, frames[1]);
  anim->SetEnabled(true);
  engine.time.SetTimeScale(0);
  RunFor(0.5);
  EXPECT_EQ(image->sprite, frames[1]);
  engine.time.SetTimeScale(1);
  // Neither half second of waiting was saved up: 0.1 s moves it just one frame, from 1 to 2.
  RunFor(0.1);
  EXPECT_EQ(image->sprite, frames[2]);
}

TEST_F(SpriteAnimatorTest, TargetImageOnAnotherObjectIsTheOneAnimated) {
  SceneObject* o = Make("customer");
  auto* own = Add<Image>(o);
  auto* face = Add<Image>(Make("face", o));
  auto* anim = Add<SpriteAnimator>(o);
  anim->target = face;
  anim->frames = frames;
  anim->Restart();
  // One and a half frame times, well clear of a frame change, so index 1 is certain.
  RunFor(0.15);
  EXPECT_EQ(face->sprite, frames[1]);
  EXPECT_FALSE(own->sprite);
}

}  // namespace
}  // namespace snack::test
