#pragma once

#include <SDL_mixer.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/Log.h"

namespace snack {

struct PcmClip;

// Sound through SDL2_mixer. Each voice (one audio source) owns one mixer
// channel; one-shots take any free channel of their own, so several started
// in the same frame all sound, and when every one is busy the oldest one-shot
// makes way. Each channel plays at its sound's volume times its group's
// gain, kept up to date when a gain changes. Clips are converted once to the device's format on first use;
// one already in that format is played from its own samples, so every clip
// must outlive the device (the app's sound bank does). A clip held only
// while it plays (music: ClipAsset::hold) is held by the channel playing it,
// until that channel plays something else or stops.
//
// A machine with no sound device still runs: SDL does not fall back to its
// silent "dummy" driver by itself, so opening retries with it, and should
// even that fail the device stays silent. Either way there is one warning,
// never an error.
class MixerAudio : public AudioDevice {
 public:
  static constexpr int kOneShotChannels = 16;
  static constexpr int kSampleRate = 44100;

  explicit MixerAudio(Log& log);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void Open();
  void Close();
  // Whether the mixer is running (on a real or the dummy driver).
  bool IsOpen() const { return open_; }
  // SDL's audio driver in use ("pulseaudio", "alsa", "dummy"), empty when silent.
  const std::string& Driver() const { return driver_; }

  int CreateVoice() override;
  void ReleaseVoice(int voice) override;
  void Play(int voice, const ClipAsset& clip, bool loop, float volume, SoundGroup group) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void PlayOneShot(const ClipAsset& clip, float volume, SoundGroup group) override;
  bool PlaysLentClips() const override { return true; }
  // Kept across Close and Open.
  void SetGroupGain(SoundGroup group, float gain) override;
  std::vector<Sounding> SoundingNow() const override;
  float GroupGain(SoundGroup group) const { return gains_[static_cast<size_t>(group)]; }

  // Mixer channels sounding right now (voices and one-shots).
  int ChannelsPlaying() const;
  // Bytes held in converted copies of clips that were not in the device's format.
  size_t ConvertedBytes() const;

 private:
  struct Chunk {
    std::vector<uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
  };
  // A held clip's samples and chunk, kept by the channel that plays them.
  struct Lent {
    std::shared_ptr<const PcmClip> samples;
    Chunk chunk;
  };
  // What a mixer channel was last asked to play.
  struct ChannelSound {
    std::string clip;
    SoundGroup group = SoundGroup::Effects;
    float volume = 1;
  };
  bool TryOpen(std::string* error);
  // A chunk of `pcm` in the device's format: its own samples when they are
  // in it already (`bytes` stays empty), else a converted copy.
  bool MakeChunk(const PcmClip& pcm, const std::string& name, Chunk* out);
  // The chunk to play `clip` with; for a held clip, what the channel is to
  // keep goes into `lent`.
  Mix_Chunk* ChunkFor(const ClipAsset& clip, Lent* lent);
  // `channel` has started playing (or stopped): what it kept before goes.
  void Keep(int channel, Lent lent);
  void Arrange();
  // Starts `chunk` on `channel` at the sound's volume under its group's gain.
  void Start(int channel, Mix_Chunk* chunk, bool loop, ChannelSound sound);
  float Level(const ChannelSound& sound) const;
  static int Volume(float volume);

  Log& log_;
  bool open_ = false;
  std::array<float, 2> gains_ = {1, 1};  // by SoundGroup
  bool audioInited_ = false;
  std::string driver_;
  int frequency_ = kSampleRate;
  uint16_t format_ = AUDIO_S16SYS;
  int channels_ = 2;
  std::vector<bool> voiceInUse_;             // voice i plays on mixer channel i
  std::vector<ChannelSound> channelSounds_;  // by mixer channel
  std::map<const PcmClip*, Chunk> chunks_;
  std::vector<Lent> lent_;  // by mixer channel
  std::vector<std::string> warnedClips_;
};

}  // namespace snack
