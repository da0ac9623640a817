#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "SdlFixture.h"
#include "backends/sdl/MixerAudio.h"
#include "engine/audio/PcmClip.h"

namespace snack {
namespace {

// A clip of `seconds` of a quiet tone, stereo at 44.1 kHz like the bank's.
PcmClip Tone(const char* name, double seconds) {
  PcmClip pcm;
  pcm.name = name;
  // Both this count and the two pushes per frame below rely on PcmClip's defaults, since just the
  // name is set here.
  int64_t frames = static_cast<int64_t>(seconds * pcm.sampleRate);
  for (int64_t i = 0; i < frames; ++i) {
    // Peaks at 2000 of 32767. A step of 0.05 radians per frame at 44.1 kHz is a tone of about 351
    // Hz.
    auto v = static_cast<int16_t>(2000 * std::sin(static_cast<double>(i) * 0.05));
    pcm.samples.push_back(v);
    pcm.samples.push_back(v);
  }
  return pcm;
}

// The asset points at the samples and does not copy them, so `pcm` must outlive the asset and
// whatever plays it.
ClipAsset AssetOf(const PcmClip& pcm) {
  ClipAsset clip;
  clip.name = pcm.name;
  clip.seconds = pcm.Seconds();
  clip.pcm = &pcm;
  return clip;
}

class MixerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.SetStderr(false);
    // Lines of other levels are dropped. The sink captures `this`, which is fine because the log
    // is a member of the same fixture.
    log.AddSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Warning) warnings.emplace_back(text);
      if (level == LogLevel::Error) errors.emplace_back(text);
    });
  }
  // Members are destroyed in reverse order, so the tones would go before the mixer that may still
  // be playing from their samples. Closing here stops that first.
  void TearDown() override { audio.Close(); }

  static void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

  // The order of these members matters: the mixer is built with the log, and the clip assets take
  // the addresses of the tones.
  Log log;
  std::vector<std::string> warnings, errors;
  MixerAudio audio{log};
  PcmClip shortTone = Tone("short", 0.05);
  PcmClip longTone = Tone("long", 3.0);
  ClipAsset shortClip = AssetOf(shortTone), longClip = AssetOf(longTone);
};

TEST_F(MixerAudioTest, NoSoundDeviceFallsBackToTheSilentDriverWithOneWarning) {
  test::ScopedEnv broken("SDL_AUDIODRIVER", "no-such-sound-driver");
  audio.Open();
  ASSERT_TRUE(audio.IsOpen());
  EXPECT_EQ(audio.Driver(), "dummy");
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(errors.empty());
  // Everything still works, silently.
  int voice = audio.CreateVoice();
  audio.Play(voice, longClip, true, 1, SoundGroup::Effects);
  EXPECT_TRUE(audio.IsPlaying(voice));
}

class MixerAudioOpen : public MixerAudioTest {
 protected:
  void SetUp() override {
    MixerAudioTest::SetUp();
    audio.Open();
    ASSERT_TRUE(audio.IsOpen());
    ASSERT_TRUE(warnings.empty()) << warnings.front();
  }
  // As a member this is set before SetUp runs, so the Open there already finds the dummy driver
  // chosen.
  test::ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
};

TEST_F(MixerAudioOpen, AVoiceLoopsUntilStoppedAndANewClipReplacesTheOld) {
  int voice = audio.CreateVoice();
  audio.Play(voice, shortClip, true, 0.5f, SoundGroup::Effects);
  Wait(0.3);
  EXPECT_TRUE(audio.IsPlaying(voice)) << "a looping clip goes on past its length";
  audio.Play(voice, longClip, false, 1, SoundGroup::Effects);
  EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_EQ(audio.ChannelsPlaying(), 1) << "the new clip replaced the old one on the voice's channel";
  audio.Stop(voice);
  EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(MixerAudioOpen, AClipThatDoesNotLoopEnds) {
  int voice = audio.CreateVoice();
  audio.Play(voice, shortClip, false, 1, SoundGroup::Effects);
  EXPECT_TRUE(audio.IsPlaying(voice));
  for (int i = 0; i < 100 && audio.IsPlaying(voice); ++i) Wait(0.02);
  EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(MixerAudioOpen, OneShotsInTheSameFrameAllSoundWithoutTouchingVoices) {
  int music = audio.CreateVoice();
  int kitchen = audio.CreateVoice();
  audio.Play(music, longClip, true, 1, SoundGroup::Effects);
  audio.Play(kitchen, longClip, true, 1, SoundGroup::Effects);
  audio.PlayOneShot(longClip, 1, SoundGroup::Effects);
  audio.PlayOneShot(longClip, 1, SoundGroup::Effects);
  EXPECT_EQ(audio.ChannelsPlaying(), 4);
  // A burst larger than the one-shot channels cuts the oldest one-shots,
  // never the voices.
  for (int i = 0; i < MixerAudio::kOneShotChannels + 5; ++i) audio.PlayOneShot(longClip, 1, SoundGroup::Effects);
  EXPECT_EQ(audio.ChannelsPlaying(), MixerAudio::kOneShotChannels + 2);
  EXPECT_TRUE(audio.IsPlaying(music));
  EXPECT_TRUE(audio.IsPlaying(kitchen));
}

TEST_F(MixerAudioOpen, VoicesAreReusedAfterRelease) {
  int a = audio.CreateVoice();
  int b = audio.CreateVoice();
  EXPECT_NE(a, b);
  audio.Play(a, longClip, true, 1, SoundGroup::Effects);
  audio.ReleaseVoice(a);
  EXPECT_FALSE(audio.IsPlaying(a)) << "a released voice falls silent";
  EXPECT_EQ(audio.CreateVoice(), a);
  // Unknown voices are ignored.
  audio.Play(99, longClip, true, 1, SoundGroup::Effects);
  audio.Stop(-1);
  EXPECT_FALSE(audio.IsPlaying(99));
}

TEST_F(MixerAudioOpen, AClipInTheDevicesFormatIsPlayedWithoutACopyAndOthersAreConverted) {
  // The dummy driver runs at the format asked for: stereo 16-bit 44.1 kHz.
  audio.PlayOneShot(longClip, 1, SoundGroup::Effects);
  EXPECT_EQ(audio.ChannelsPlaying(), 1);
  EXPECT_EQ(audio.ConvertedBytes(), 0u) << "the bank's stereo clips play from their own samples";

  PcmClip mono;
  mono.name = "mono";
  mono.channels = 1;
  mono.samples.assign(22050, 1000);  // half a second
  ClipAsset monoClip = AssetOf(mono);
  audio.PlayOneShot(monoClip, 1, SoundGroup::Effects);
  EXPECT_EQ(audio.ChannelsPlaying(), 2) << "a mono clip still sounds, converted";
  EXPECT_GE(audio.ConvertedBytes(), mono.samples.size() * 2 * sizeof(int16_t)) << "stereo copy of the mono clip";
  EXPECT_TRUE(warnings.empty());
}

TEST_F(MixerAudioOpen, AHeldClipIsKeptByItsChannelOnlyWhileItPlays) {
  std::weak_ptr<const PcmClip> watch;
  ClipAsset held;
  held.name = "music";
  held.seconds = 3.0;
  held.loop = true;
  held.hold = [&watch] { return watch.lock(); };
  auto lend = [&] {
    auto music = std::make_shared<const PcmClip>(Tone("music", 3.0));
    watch = music;
    return music;
  };
  int voice = audio.CreateVoice();
  {
    auto music = lend();
    audio.Play(voice, held, true, 1, SoundGroup::Music);
  }
  EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_FALSE(watch.expired()) << "the channel holds what it plays";
  EXPECT_EQ(audio.ConvertedBytes(), 0u) << "played from its own samples";
  audio.Play(voice, shortClip, true, 1, SoundGroup::Effects);
  EXPECT_TRUE(watch.expired()) << "let go once the channel plays another clip";
  {
    auto music = lend();
    audio.Play(voice, held, true, 1, SoundGroup::Music);
  }
  audio.Stop(voice);
  EXPECT_TRUE(watch.expired()) << "let go once the channel stops";
  {
    auto music = lend();
    audio.PlayOneShot(held, 1, SoundGroup::Music);
  }
  EXPECT_FALSE(watch.expired());
  audio.Close();
  EXPECT_TRUE(watch.expired()) << "let go when the device closes";
}

TEST_F(MixerAudioOpen, AClipWithoutSamplesIsSkippedWithOneWarning) {
  ClipAsset empty;
  empty.name = "not_rendered";
  int voice = audio.CreateVoice();
  audio.Play(voice, empty, false, 1, SoundGroup::Effects);
  audio.PlayOneShot(empty, 1, SoundGroup::Effects);
  EXPECT_FALSE(audio.IsPlaying(voice));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("not_rendered"), std::string::npos);
}

// Music and effects each play under their group's gain, on their own
// channels, and a change reaches what already plays.
TEST_F(MixerAudioTest, EachGroupsGainScalesItsChannelsWhilePlayingAndOutlastsClosing) {
  test::ScopedEnv silent("SDL_AUDIODRIVER", "dummy");
  audio.SetGroupGain(SoundGroup::Music, 0.5f);
  audio.Open();
  ASSERT_TRUE(audio.IsOpen());
  int music = audio.CreateVoice();
  audio.Play(music, longClip, true, 1, SoundGroup::Music);
  audio.PlayOneShot(longClip, 0.5f, SoundGroup::Effects);
  ASSERT_EQ(audio.ChannelsPlaying(), 2);
  int effect = -1;
  for (int c = music + 1; c < Mix_AllocateChannels(-1); ++c)
    if (Mix_Playing(c)) effect = c;
  ASSERT_GE(effect, 0);
  EXPECT_EQ(Mix_Volume(music, -1), MIX_MAX_VOLUME / 2) << "a gain set before opening applies once open";
  EXPECT_EQ(Mix_Volume(effect, -1), MIX_MAX_VOLUME / 2) << "the one-shot's own volume, effects at full";

  const std::pair<float, int> cases[] = {{0.0f, 0}, {1.0f, 64}, {0.3f, 19}, {2.0f, 64}, {-1.0f, 0}, {NAN, 64}};
  for (auto [gain, volume] : cases) {
    audio.SetGroupGain(SoundGroup::Effects, gain);
    EXPECT_EQ(Mix_Volume(effect, -1), volume) << gain;
    EXPECT_EQ(Mix_Volume(music, -1), MIX_MAX_VOLUME / 2) << "the music keeps its own gain";
  }
  audio.SetGroupGain(SoundGroup::Effects, 0.3f);
  std::vector<Sounding> now = audio.SoundingNow();
  ASSERT_EQ(now.size(), 2u);
  EXPECT_EQ(now[0].clip, "long");
  EXPECT_EQ(now[0].group, SoundGroup::Music);
  EXPECT_FLOAT_EQ(now[0].level, 0.5f);
  EXPECT_EQ(now[1].group, SoundGroup::Effects);
  EXPECT_FLOAT_EQ(now[1].level, 0.15f);

  audio.SetGroupGain(SoundGroup::Music, 0.0f);
  audio.Close();
  audio.Open();
  EXPECT_TRUE(audio.SoundingNow().empty());
  music = audio.CreateVoice();
  audio.Play(music, longClip, true, 1, SoundGroup::Music);
  EXPECT_EQ(Mix_Volume(music, -1), 0) << "the gain outlasts closing";
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
  EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace snack
