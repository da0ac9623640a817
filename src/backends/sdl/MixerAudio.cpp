#include "backends/sdl/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/audio/PcmClip.h"

namespace snack {

namespace {

constexpr int kOneShotGroup = 1;
// Small enough for a tap to sound at once, large enough not to crackle on a
// busy machine.
constexpr int kBufferFrames = 1024;

// Whether any sound output could exist: a sound card, or a sound server's
// socket. Without either, asking ALSA only fills the terminal with its
// complaints before failing.
bool SoundOutputLikely() {
  // The error_code overloads report a path that cannot be read as not found instead of throwing.
  std::error_code ec;
  if (std::filesystem::exists("/dev/snd", ec)) return true;
  // The server may be on another machine, with no local socket to find.
  if (std::getenv("PULSE_SERVER")) return true;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    std::filesystem::path dir(runtime);
    for (const char* socket : {"pulse/native", "pipewire-0"})
      if (std::filesystem::exists(dir / socket, ec)) return true;
  }
  return false;
}

}  // namespace

MixerAudio::MixerAudio(Log& log) : log_(log) {}

MixerAudio::~MixerAudio() { Close(); }

// A failure shuts the audio subsystem down again, because SDL picks its driver while starting it:
// without that, a second call would not take up a changed driver hint. After success audioInited_
// stays set, and Close undoes it.
bool MixerAudio::TryOpen(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = SDL_GetError();
    return false;
  }
  audioInited_ = true;
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    *error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInited_ = false;
    return false;
  }
  return true;
}

void MixerAudio::Open() {
  if (open_) return;
  std::string first;
  bool chosen = std::getenv("SDL_AUDIODRIVER") != nullptr;
  if (!chosen && !SoundOutputLikely()) {
    first = "no sound card and no sound server";
  } else if (TryOpen(&first)) {
    first.clear();
  } else if (first.empty()) {
    first = "the sound device did not open";
  }
  if (!first.empty()) {
    // Overrides SDL_AUDIODRIVER too: whatever was asked for did not work.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string second;
    if (!TryOpen(&second)) {
      log_.Warning("no sound device (" + first + "; the silent driver failed too: " + second +
                   "); the game runs without sound");
      return;
    }
    log_.Warning("no sound device (" + first + "); the game runs without sound");
  }
  open_ = true;
  const char* name = SDL_GetCurrentAudioDriver();
  driver_ = name ? name : "";
  int frequency = 0, channels = 0;
  uint16_t format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels)) {
    frequency_ = frequency;
    format_ = format;
    channels_ = channels;
  }
  Arrange();
  // The player's volumes are applied channel by channel (SetGroupGain).
  Mix_MasterVolume(MIX_MAX_VOLUME);
}

void MixerAudio::Close() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    for (Lent& l : lent_)
      if (l.chunk.chunk) Mix_FreeChunk(l.chunk.chunk);
    lent_.clear();
    Mix_CloseAudio();
    open_ = false;
  }
  if (audioInited_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInited_ = false;
  }
}

void MixerAudio::Arrange() {
  if (!open_) return;
  int voices = static_cast<int>(voiceInUse_.size());
  Mix_AllocateChannels(voices + kOneShotChannels);
  Mix_ReserveChannels(voices);
  Mix_GroupChannels(0, voices - 1, -1);
  Mix_GroupChannels(voices, voices + kOneShotChannels - 1, kOneShotGroup);
  channelSounds_.resize(static_cast<size_t>(voices + kOneShotChannels));
}

// Maps 0..1 to the mixer's 0..128, so 0.5 becomes 64. NaN and infinities count as full volume.
int MixerAudio::Volume(float volume) {
  float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

int MixerAudio::CreateVoice() {
  for (size_t i = 0; i < voiceInUse_.size(); ++i) {
    if (!voiceInUse_[i]) {
      voiceInUse_[i] = true;
      return static_cast<int>(i);
    }
  }
  // A new voice takes the channel after the last one; one-shots playing
  // there now are cut short, which a fresh audio source (set up with its
  // scene) never hears.
  voiceInUse_.push_back(true);
  if (open_) {
    Mix_HaltChannel(static_cast<int>(voiceInUse_.size()) - 1);
    Keep(static_cast<int>(voiceInUse_.size()) - 1, Lent{});
  }
  Arrange();
  return static_cast<int>(voiceInUse_.size()) - 1;
}

// The list never shrinks, so the other voices keep their channels and CreateVoice can hand this
// number out again.
void MixerAudio::ReleaseVoice(int voice) {
  if (voice < 0 || voice >= static_cast<int>(voiceInUse_.size())) return;
  Stop(voice);
  voiceInUse_[voice] = false;
}

bool MixerAudio::MakeChunk(const PcmClip& pcm, const std::string& name, Chunk* out) {
  SDL_AudioCVT cvt;
  int needed = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<uint8_t>(pcm.channels), pcm.sampleRate, format_,
                                 static_cast<uint8_t>(channels_), frequency_);
  size_t inBytes = pcm.samples.size() * sizeof(int16_t);
  if (needed < 0) {
    log_.Warning("sound \"" + name + "\" cannot be converted for this device: " + SDL_GetError());
    return false;
  }
  uint8_t* bytes = nullptr;
  if (needed == 0) {
    // Already in the device's format (the bank renders stereo 44.1 kHz): the
    // chunk plays the clip's own samples, so the music is not held twice.
    // The mixer only reads them.
    bytes = reinterpret_cast<uint8_t*>(const_cast<int16_t*>(pcm.samples.data()));
  } else {
    out->bytes.resize(inBytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(out->bytes.data(), pcm.samples.data(), inBytes);
    cvt.buf = out->bytes.data();
    cvt.len = static_cast<int>(inBytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
      log_.Warning("sound \"" + name + "\" cannot be converted for this device: " + SDL_GetError());
      return false;
    }
    out->bytes.resize(static_cast<size_t>(cvt.len_cvt));
    out->bytes.shrink_to_fit();
    bytes = out->bytes.data();
    inBytes = out->bytes.size();
  }
  out->chunk = Mix_QuickLoad_RAW(bytes, static_cast<uint32_t>(inBytes));
  if (!out->chunk) {
    log_.Warning("sound \"" + name + "\" cannot be loaded: " + Mix_GetError());
    return false;
  }
  return true;
}

Mix_Chunk* MixerAudio::ChunkFor(const ClipAsset& clip, Lent* lent) {
  std::shared_ptr<const PcmClip> held = clip.hold && !clip.pcm ? clip.hold() : nullptr;
  const PcmClip* pcm = held ? held.get() : clip.pcm;
  if (!pcm || pcm->samples.empty()) {
    if (std::find(warnedClips_.begin(), warnedClips_.end(), clip.name) == warnedClips_.end()) {
      warnedClips_.push_back(clip.name);
      log_.Warning("sound \"" + clip.name + "\" has no samples (the sound bank was not rendered); not played");
    }
    return nullptr;
  }
  if (held) {
    if (!MakeChunk(*pcm, clip.name, &lent->chunk)) return nullptr;
    lent->samples = std::move(held);
    return lent->chunk.chunk;
  }
  auto it = chunks_.find(pcm);
  if (it != chunks_.end()) return it->second.chunk;
  Chunk c;
  if (!MakeChunk(*pcm, clip.name, &c)) return nullptr;
  return chunks_.emplace(pcm, std::move(c)).first->second.chunk;
}

void MixerAudio::Keep(int channel, Lent lent) {
  if (channel < 0) return;
  if (static_cast<size_t>(channel) >= lent_.size()) {
    if (!lent.samples) return;
    lent_.resize(static_cast<size_t>(channel) + 1);
  }
  Lent old = std::move(lent_[static_cast<size_t>(channel)]);
  lent_[static_cast<size_t>(channel)] = std::move(lent);
  // The channel plays the new chunk now; the old one (its samples go with
  // it) is played by none.
  if (old.chunk.chunk) Mix_FreeChunk(old.chunk.chunk);
}

float MixerAudio::Level(const ChannelSound& sound) const {
  float volume = std::isfinite(sound.volume) ? std::clamp(sound.volume, 0.0f, 1.0f) : 1.0f;
  return volume * GroupGain(sound.group);
}

void MixerAudio::Start(int channel, Mix_Chunk* chunk, bool loop, ChannelSound sound) {
  Mix_Volume(channel, Volume(Level(sound)));
  channelSounds_[static_cast<size_t>(channel)] = std::move(sound);
  Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void MixerAudio::Play(int voice, const ClipAsset& clip, bool loop, float volume, SoundGroup group) {
  if (!open_ || voice < 0 || voice >= static_cast<int>(voiceInUse_.size())) return;
  Lent lent;
  Mix_Chunk* chunk = ChunkFor(clip, &lent);
  if (!chunk) {
    Mix_HaltChannel(voice);
    Keep(voice, Lent{});
    return;
  }
  Start(voice, chunk, loop, ChannelSound{clip.name, group, volume});
  Keep(voice, std::move(lent));
}

void MixerAudio::Stop(int voice) {
  if (!open_ || voice < 0 || voice >= static_cast<int>(voiceInUse_.size())) return;
  Mix_HaltChannel(voice);
  Keep(voice, Lent{});
}

bool MixerAudio::IsPlaying(int voice) const {
  if (!open_ || voice < 0 || voice >= static_cast<int>(voiceInUse_.size())) return false;
  return Mix_Playing(voice) != 0;
}

void MixerAudio::PlayOneShot(const ClipAsset& clip, float volume, SoundGroup group) {
  if (!open_) return;
  Lent lent;
  Mix_Chunk* chunk = ChunkFor(clip, &lent);
  if (!chunk) return;
  int channel = Mix_GroupAvailable(kOneShotGroup);
  if (channel < 0) {
    channel = Mix_GroupOldest(kOneShotGroup);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
  }
  Start(channel, chunk, false, ChannelSound{clip.name, group, volume});
  Keep(channel, std::move(lent));
}

int MixerAudio::ChannelsPlaying() const { return open_ ? Mix_Playing(-1) : 0; }

size_t MixerAudio::ConvertedBytes() const {
  size_t total = 0;
  for (const auto& [clip, c] : chunks_) total += c.bytes.capacity();
  for (const Lent& l : lent_) total += l.chunk.bytes.capacity();
  return total;
}

void MixerAudio::SetGroupGain(SoundGroup group, float gain) {
  gains_[static_cast<size_t>(group)] = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f;
  if (!open_) return;
  // What already plays follows at once: the music keeps going, quieter.
  for (size_t c = 0; c < channelSounds_.size(); ++c)
    if (channelSounds_[c].group == group) Mix_Volume(static_cast<int>(c), Volume(Level(channelSounds_[c])));
}

std::vector<Sounding> MixerAudio::SoundingNow() const {
  std::vector<Sounding> out;
  if (!open_) return out;
  for (size_t c = 0; c < channelSounds_.size(); ++c) {
    const ChannelSound& sound = channelSounds_[c];
    if (Mix_Playing(static_cast<int>(c))) out.push_back(Sounding{sound.clip, sound.group, Level(sound)});
  }
  return out;
}

}  // namespace snack
