#include "backends/headless/SilentAudio.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/AudioSource.h"
#include "support/TestEngine.h"

namespace snack {
namespace {

ClipAsset Clip(double seconds) {
  ClipAsset c;
  c.name = "clip";
  c.seconds = seconds;
  return c;
}

Ticks At(double seconds) { return SecondsToTicks(seconds); }

TEST(SilentAudioTest, AVoicePlaysForItsClipsLengthOnRealTime) {
  SilentAudio audio;
  ClipAsset clip = Clip(0.5);
  audio.Tick(At(1));
  int voice = audio.CreateVoice();
  EXPECT_FALSE(audio.IsPlaying(voice));
  audio.Play(voice, clip, false, 1, SoundGroup::Effects);
  EXPECT_TRUE(audio.IsPlaying(voice));
  audio.Tick(At(1.499));
  EXPECT_TRUE(audio.IsPlaying(voice));
  audio.Tick(At(1.5));
  EXPECT_FALSE(audio.IsPlaying(voice)) << "ends exactly when its length has passed";
}

TEST(SilentAudioTest, LoopingPlaysUntilStoppedAndReplayRestarts) {
  SilentAudio audio;
  ClipAsset clip = Clip(0.5);
  int voice = audio.CreateVoice();
  audio.Play(voice, clip, true, 1, SoundGroup::Effects);
  audio.Tick(At(100));
  EXPECT_TRUE(audio.IsPlaying(voice));
  audio.Stop(voice);
  EXPECT_FALSE(audio.IsPlaying(voice));
  audio.Play(voice, clip, false, 1, SoundGroup::Effects);
  audio.Tick(At(100.25));
  EXPECT_TRUE(audio.IsPlaying(voice)) << "a replay counts from now";
  audio.Tick(At(100.5));
  EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST(SilentAudioTest, ReleasedVoicesAreReusedAndAnswerNotPlaying) {
  SilentAudio audio;
  ClipAsset clip = Clip(2);
  int a = audio.CreateVoice();
  int b = audio.CreateVoice();
  EXPECT_NE(a, b);
  audio.Play(a, clip, true, 1, SoundGroup::Effects);
  audio.ReleaseVoice(a);
  EXPECT_FALSE(audio.IsPlaying(a));
  EXPECT_EQ(audio.VoiceCount(), 1);
  EXPECT_EQ(audio.CreateVoice(), a);
  EXPECT_FALSE(audio.IsPlaying(a)) << "a reused voice starts silent";
  for (int bad : {-1, 99}) {
    audio.Play(bad, clip, false, 1, SoundGroup::Effects);
    audio.Stop(bad);
    audio.ReleaseVoice(bad);
    EXPECT_FALSE(audio.IsPlaying(bad));
  }
}

TEST(SilentAudioTest, OneShotsOverlapAndEndOnTheirOwn) {
  SilentAudio audio;
  ClipAsset shortClip = Clip(0.1);
  ClipAsset longClip = Clip(1);
  audio.PlayOneShot(shortClip, 1, SoundGroup::Effects);
  audio.PlayOneShot(longClip, 1, SoundGroup::Effects);
  audio.PlayOneShot(shortClip, 1, SoundGroup::Effects);
  EXPECT_EQ(audio.OneShotsPlaying(), 3);
  audio.Tick(At(0.1));
  EXPECT_EQ(audio.OneShotsPlaying(), 1);
  audio.Tick(At(1));
  EXPECT_EQ(audio.OneShotsPlaying(), 0);
}

// The sound source works out playing by itself; the device must agree with
// it at every frame, or a backend that asks the device would hear otherwise.
TEST(SilentAudioTest, AgreesWithTheSoundSourceFrameByFrame) {
  test::TestEngine engine;
  SilentAudio audio;
  engine->SetAudio(&audio);
  ClipAsset& clip = engine->assets.AddClip("sizzle");
  clip.seconds = 0.75;
  SceneObject* pan = engine->CreateObject("Pan");
  auto* source = pan->AddComponent<AudioSource>();
  source->clip = AudioClip{&clip};
  // Lets some time pass first, so that the sound does not start at time zero.
  engine.Run(0.3);
  source->Play();
  int voice = 0;  // the first and only voice handed out
  ASSERT_EQ(audio.VoiceCount(), 1);
  int framesPlaying = 0;
  for (int frame = 0; frame < 90; ++frame) {
    engine->Frame(kTicksPerSecond / 60);
    EXPECT_EQ(audio.IsPlaying(voice), source->IsPlaying()) << "frame " << frame;
    framesPlaying += source->IsPlaying() ? 1 : 0;
  }
  // 0.75 s is 45 frames. Frames 1 to 44 fall before the end and frame 45 lands exactly on it,
  // which no longer counts as playing.
  EXPECT_EQ(framesPlaying, 44) << "0.75 s at 60 frames a second, the frame at the end excluded";
  engine->Destroy(pan);
  // The voice count is checked after one more frame, which gives the destruction time to take
  // effect.
  engine->Frame(kTicksPerSecond / 60);
  EXPECT_EQ(audio.VoiceCount(), 0) << "a destroyed source gives its voice back";
}

// The player's settings reach the device through the engine, at once, and
// scale each group on its own, what already plays included.
TEST(SilentAudioTest, TheSettingsScaleMusicAndEffectsApartWhileTheyPlay) {
  SilentAudio audio;  // outlives the engine's sources
  test::TestEngine engine;
  engine->settings.StepVolume(-3);
  engine->settings.SetMusicVolume(50);
  engine->SetAudio(&audio);
  ClipAsset& tune = engine->assets.AddClip("tune");
  tune.seconds = 60;
  SceneObject* speaker = engine->CreateObject("Speaker");
  auto* music = speaker->AddComponent<AudioSource>();
  music->clip = AudioClip{&tune};
  music->loop = true;
  music->group = SoundGroup::Music;
  auto* effects = engine->CreateObject("Kitchen")->AddComponent<AudioSource>();
  effects->volume = 0.5f;
  music->Play();
  effects->PlayOneShot(AudioClip{&tune});

  auto levels = [&] {
    std::vector<std::pair<std::string, float>> out;
    for (const Sounding& s : audio.SoundingNow()) out.emplace_back(SoundGroupName(s.group), s.level);
    return out;
  };
  using Levels = std::vector<std::pair<std::string, float>>;
  EXPECT_EQ(levels(), (Levels{{"music", 0.35f}, {"effects", 0.35f}})) << "master 70 % x music 50 %; 0.5 x 70 %";
  engine->settings.SetEffectsVolume(0);
  EXPECT_EQ(levels(), (Levels{{"music", 0.35f}, {"effects", 0.0f}}));
  engine->settings.ToggleMute();
  EXPECT_EQ(levels(), (Levels{{"music", 0.0f}, {"effects", 0.0f}}));
  engine->settings.ToggleMute();
  engine->settings.SetMusicVolume(100);
  EXPECT_EQ(levels(), (Levels{{"music", 0.7f}, {"effects", 0.0f}})) << "unmuted at the levels there were";
}

}  // namespace
}  // namespace snack
