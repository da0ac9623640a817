#include <gtest/gtest.h>

#include "engine/AudioDevice.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/UiScene.h"

namespace snack::test {
namespace {

// Records what the source asks of a sound device. It claims every voice
// plays for ever, so the tests show the source keeps its own time.
class FakeDevice : public AudioDevice {
 public:
  int CreateVoice() override {
    calls.push_back("create");
    return nextVoice++;
  }
  void ReleaseVoice(int voice) override { calls.push_back("release " + std::to_string(voice)); }
  void Play(int voice, const ClipAsset& clip, bool loop, float volume, SoundGroup group) override {
    calls.push_back("play " + std::to_string(voice) + " " + clip.name + (loop ? " loop " : " once ") +
                    std::to_string(volume).substr(0, 3) + " " + SoundGroupName(group));
  }
  void Stop(int voice) override { calls.push_back("stop " + std::to_string(voice)); }
  bool IsPlaying(int) const override { return true; }
  void PlayOneShot(const ClipAsset& clip, float, SoundGroup group) override {
    calls.push_back("oneshot " + clip.name + " " + SoundGroupName(group));
  }
  void SetGroupGain(SoundGroup, float) override {}
  std::vector<Sounding> SoundingNow() const override { return {}; }

  std::vector<std::string> calls;
  // Starting at 7 makes a real voice number easy to tell from a default of 0 in the recorded
  // calls.
  int nextVoice = 7;
};

class AudioSourceTest : public ::testing::Test, public UiScene {
 protected:
  AudioSourceTest() {
    ClipAsset& t = engine.assets.AddClip("tap");
    t.seconds = 0.5;
    // The clip holds a pointer to the asset, so that address must stay valid when the next clip is
    // added.
    tap = AudioClip{&t};
    ClipAsset& m = engine.assets.AddClip("music");
    m.seconds = 2;
    music = AudioClip{&m};
    source = Add<AudioSource>(Make("speaker"));
  }
  std::vector<std::string> Log() const {
    std::vector<std::string> out;
    for (const auto& e : engine.SoundLog()) out.push_back(e.kind + " " + e.clip);
    return out;
  }
  AudioClip tap;
  AudioClip music;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthInRealTime) {
  source->clip = tap;
  // With game time frozen, the clip can only run out if the source counts real time.
  engine.time.SetTimeScale(0);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  RunFor(0.45);
  EXPECT_TRUE(source->IsPlaying());
  // This brings the total to 0.55 s, just past the 0.5 s clip. Running out adds no "stop" to the
  // log.
  RunFor(0.1);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(Log(), (std::vector<std::string>{"play tap"}));
}

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStopped) {
  source->clip = music;
  source->loop = true;
  source->Play();
  RunFor(5);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(Log(), (std::vector<std::string>{"play music", "stop music"}));
}

TEST_F(AudioSourceTest, OneShotsInOneFrameAreAllRecordedAndDoNotCountAsPlaying) {
  source->PlayOneShot(tap);
  source->PlayOneShot(tap);
  source->PlayOneShot(music);
  EXPECT_EQ(Log(), (std::vector<std::string>{"oneshot tap", "oneshot tap", "oneshot music"}));
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenSwitchedOnAndSwitchingOffStops) {
  SceneObject* o = Make("jingle");
  // The object is switched off first, so adding the component cannot start playback before its
  // fields are set.
  o->SetActive(false);
  auto* s = Add<AudioSource>(o);
  s->clip = music;
  s->loop = true;
  s->playOnAwake = true;
  EXPECT_TRUE(Log().empty());
  o->SetActive(true);
  EXPECT_TRUE(s->IsPlaying());
  o->SetActive(false);
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(Log(), (std::vector<std::string>{"play music", "stop music"}));
}

TEST_F(AudioSourceTest, DeviceGetsOneVoiceInTheSourcesGroupAndTheSourceKeepsItsOwnTime) {
  FakeDevice device;
  engine.SetAudio(&device);
  source->clip = tap;
  source->volume = 0.5f;
  source->group = SoundGroup::Music;
  source->Play();
  source->Play();
  source->PlayOneShot(music);
  RunFor(1);
  EXPECT_FALSE(source->IsPlaying()) << "the clip's length decides, whatever the device says";
  source->Stop();
  engine.Destroy(&source->Owner());
  Step();
  engine.SetAudio(nullptr);
  EXPECT_EQ(device.calls, (std::vector<std::string>{"create", "play 7 tap once 0.5 music", "play 7 tap once 0.5 music",
                                                    "oneshot music music", "stop 7", "release 7"}));
}

TEST_F(AudioSourceTest, SwitchedOffSourceWarnsAndStaysSilent) {
  source->clip = music;
  source->loop = true;
  source->SetEnabled(false);
  source->Play();
  source->PlayOneShot(tap);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(engine.log.Recent(LogLevel::Warning).size(), 2u);
}

TEST_F(AudioSourceTest, PlayWithoutAClipWarnsAndStaysSilent) {
  source->Play();
  source->PlayOneShot(AudioClip{});
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(Log().empty());
  auto warnings = engine.log.Recent(LogLevel::Warning);
  // Asserted, not just expected, because the next line indexes the list.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].second.find("speaker"), std::string::npos) << warnings[0].second;
}

}  // namespace
}  // namespace snack::test
