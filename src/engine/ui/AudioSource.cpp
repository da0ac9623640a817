#include "engine/ui/AudioSource.h"

#include "engine/AudioDevice.h"
#include "engine/Engine.h"

namespace snack {

void AudioSource::Describe(TypeBuilder<AudioSource>& b) {
  b.Base<Component>();
  b.Field("clip", &AudioSource::clip);
  b.Field("loop", &AudioSource::loop);
  b.Field("playOnAwake", &AudioSource::playOnAwake);
  b.Field("volume", &AudioSource::volume);
  b.Enum("group", &AudioSource::group, {{"Effects", SoundGroup::Effects}, {"Music", SoundGroup::Music}});
  b.Method("Play", &AudioSource::Play);
  b.Method("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
  Engine& e = engine();
  if (!IsActiveAndEnabled()) {
    e.log.Warning("AudioSource on " + Owner().Path() + ": cannot play while switched off");
    return;
  }
  if (!clip) {
    e.log.Warning("AudioSource on " + Owner().Path() + ": Play without a clip");
    return;
  }
  e.RecordSound(clip.Name(), "play");
  const ClipAsset& made = e.assets.Made(*clip.asset);
  playing_ = true;
  playingLoop_ = loop;
  endsAt_ = e.time.RealNow() + SecondsToTicks(made.seconds);
  AudioDevice* device = e.audio();
  if (!device) return;
  if (voiceDevice_ != device) {
    voice_ = device->CreateVoice();
    voiceDevice_ = device;
  }
  device->Play(voice_, made, loop, volume, group);
}

void AudioSource::Stop() {
  engine().RecordSound(clip.Name(), "stop");
  Silence();
}

void AudioSource::PlayOneShot(const AudioClip& oneShot) {
  Engine& e = engine();
  if (!IsActiveAndEnabled()) {
    e.log.Warning("AudioSource on " + Owner().Path() + ": cannot play while switched off");
    return;
  }
  if (!oneShot) {
    e.log.Warning("AudioSource on " + Owner().Path() + ": PlayOneShot without a clip");
    return;
  }
  e.RecordSound(oneShot.Name(), "oneshot");
  const ClipAsset& made = e.assets.Made(*oneShot.asset);
  if (AudioDevice* device = e.audio()) device->PlayOneShot(made, volume, group);
}

bool AudioSource::IsPlaying() const {
  if (!playing_) return false;
  return playingLoop_ || engine().time.RealNow() < endsAt_;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

// A clip that has already run out logs no stop here, whereas Stop logs one even when nothing is
// playing.
void AudioSource::OnDisable() {
  if (!IsPlaying()) return;
  engine().RecordSound(clip.Name(), "stop");
  Silence();
}

void AudioSource::OnDestroy() {
  AudioDevice* device = engine().audio();
  if (device && device == voiceDevice_ && voice_ >= 0) device->ReleaseVoice(voice_);
  voice_ = -1;
  voiceDevice_ = nullptr;
}

void AudioSource::Silence() {
  playing_ = false;
  AudioDevice* device = engine().audio();
  if (device && device == voiceDevice_ && voice_ >= 0) device->Stop(voice_);
}

}  // namespace snack
