#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/AudioSource.h"
#include "game/frame/FrameTestKit.h"
#include "game/frame/ParticleManager.h"
#include "game/frame/SoundManager.h"

namespace snack {
namespace {

class Sound : public ::testing::Test {
 protected:
  // Gives the manager its own source for one-shots and two looping ones on child objects, for
  // music and for the kitchen, so that each can play or stop without the others.
  Sound() {
    SceneObject* o = e->CreateObject("SoundManager");
    own = o->AddComponent<AudioSource>();
    sound = o->AddComponent<SoundManager>();
    SceneObject* looper = e->CreateObject("Looper", o);
    sound->Looper = looper->AddComponent<AudioSource>();
    sound->Looper->loop = true;
    SceneObject* kitchen = e->CreateObject("OneShotLooper", o);
    sound->OneShotLooper = kitchen->AddComponent<AudioSource>();
    sound->OneShotLooper->loop = true;
    sound->BGz = {Clip("music_menu"), Clip("music_restaurant")};
    sound->Buttons = {Clip("button_click"), Clip("other_click")};
  }
  // An AudioClip points at the entry held by the engine's assets, so it must not be used after the
  // engine is gone.
  AudioClip Clip(const std::string& name) { return AudioClip{&e->assets.AddClip(name)}; }
  // Keeps the order of the log, so a test can check which clip sounded first.
  std::vector<std::string> Played(const std::string& kind) {
    std::vector<std::string> out;
    for (const auto& s : e->SoundLog())
      if (s.kind == kind) out.push_back(s.clip);
    return out;
  }

  test::GameEngine e;
  AudioSource* own = nullptr;
  SoundManager* sound = nullptr;
};

TEST_F(Sound, TheBackgroundTrackReplacesTheOneBefore) {
  sound->PlayBackGround(0);
  sound->PlayBackGround(1);
  EXPECT_EQ(sound->Looper->clip.Name(), "music_restaurant");
  EXPECT_TRUE(sound->Looper->IsPlaying());
  // Stopping takes an index too: it puts track 0 into the looper and stops it, although track 1
  // was the one playing.
  sound->StopPlayBackGround(0);
  EXPECT_EQ(sound->Looper->clip.Name(), "music_menu");
  EXPECT_FALSE(sound->Looper->IsPlaying());
  sound->PlayBackGround(7);
  EXPECT_EQ(sound->Looper->clip.Name(), "music_menu") << "an index outside the tracks changes nothing";
}

TEST_F(Sound, TheKitchenLoopToggles) {
  struct Case {
    bool playingBefore;
    bool withClip;
    bool playingAfter;
  };
  const Case cases[] = {
      {false, true, true},   // silent + clip: starts it
      {true, true, false},   // playing + clip: stops it all the same
      {true, false, false},  // no clip always stops
      {false, false, false},
  };
  AudioClip fry = Clip("fry_loop");
  for (const Case& c : cases) {
    sound->OneShotLooper->Stop();
    if (c.playingBefore) {
      sound->OneShotLooper->clip = fry;
      sound->OneShotLooper->Play();
    }
    sound->PlayToggleForOneShotSloop(c.withClip ? fry : AudioClip{});
    EXPECT_EQ(sound->OneShotLooper->IsPlaying(), c.playingAfter)
        << "before " << c.playingBefore << ", clip " << c.withClip;
  }
}

TEST_F(Sound, TwoOneShotsInOneFrameBothSoundOnTheManagersOwnSource) {
  // Set only to show that the one-shots leave it in place.
  own->clip = Clip("keep_me");
  e->ClearSoundLog();
  sound->PlayOneShots(Clip("tap"));
  sound->PlayOneShots(Clip("recipe_complete"));
  EXPECT_EQ(Played("oneshot"), (std::vector<std::string>{"tap", "recipe_complete"}));
  EXPECT_EQ(own->clip.Name(), "keep_me") << "a one-shot does not replace the source's clip";
  EXPECT_FALSE(sound->Looper->IsPlaying());
}

TEST_F(Sound, TheClickIsTheFirstButtonClip) {
  e->ClearSoundLog();
  // Two button clips are registered, so this also shows that the click is not picked from among
  // them.
  sound->PlayClick();
  EXPECT_EQ(Played("oneshot"), std::vector<std::string>{"button_click"});
}

class Effects : public ::testing::Test {
 protected:
  Effects() {
    particles = e->CreateObject("ParticleManager")->AddComponent<ParticleManager>();
    layer = e->CreateObject("Layer");
    effect = e->CreateObject("Sparkle", layer);
    effect->SetActive(false);
  }
  test::GameEngine e;
  ParticleManager* particles = nullptr;
  SceneObject* layer = nullptr;
  SceneObject* effect = nullptr;
};

TEST_F(Effects, ACopyIsShownAtThePlaceAndDestroyedAfterItsLifetime) {
  particles->ShowParticle(effect, 0.5f, Vec3(40, -20, 0), true);
  // The copy becomes a sibling of the original, which makes two children with the copy at index 1.
  ASSERT_EQ(layer->ChildCount(), 2);
  Ref<SceneObject> copy = layer->GetChild(1);
  EXPECT_TRUE(copy->ActiveInHierarchy());
  EXPECT_EQ(copy->Position(), Vec3(40, -20, 0));
  EXPECT_FALSE(effect->ActiveSelf()) << "the original stays as it was";
  // Half a second is 30 frames. The checks at 27 and 33 leave three frames on either side, so they
  // do not depend on the exact frame in which the timer ends.
  e.Frames(27);
  EXPECT_TRUE(copy);
  e.Frames(6);
  EXPECT_FALSE(copy);
}

TEST_F(Effects, TheEffectItselfIsMovedShownAndHiddenAgain) {
  particles->ShowParticle(effect, 0.5f, Vec3(10, 10, 0), false);
  EXPECT_TRUE(effect->ActiveSelf());
  EXPECT_EQ(effect->Position(), Vec3(10, 10, 0));
  // Still one child: with false as the last argument no copy is made.
  EXPECT_EQ(layer->ChildCount(), 1);
  e.Frames(33);
  EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(Effects, EffectTimersStandStillWhileTheGameIsPaused) {
  particles->ShowParticle(effect, 0.5f, Vec3(0, 0, 0), false);
  e->time.SetTimeScale(0);
  // Twice the lifetime passes in frames, but scaled time does not move. After the pause the full
  // half second is still to run.
  e.Frames(60);
  EXPECT_TRUE(effect->ActiveSelf());
  e->time.SetTimeScale(1);
  e.Frames(33);
  EXPECT_FALSE(effect->ActiveSelf());
}

}  // namespace
}  // namespace snack
