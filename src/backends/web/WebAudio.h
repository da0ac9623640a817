#pragma once

#include "backends/headless/SilentAudio.h"
#include "backends/web/Page.h"

namespace snack {

// Sound through the page's WebAudio graph (js/audio.js), which plays each
// clip of the synthesised bank from its samples in the program's memory.
// What the game asks of it (is this voice still playing?) is answered on the
// engine's real time, as by the silent device, not by the browser's audio
// clock: a browser holds its sound back until the player's first tap or key,
// and the game must not play differently for that. The page starts such
// sounds then, at the place they have reached.
class WebAudio : public SilentAudio {
 public:
  explicit WebAudio(Page& page) : page_(page) {}

  void ReleaseVoice(int voice) override;
  void Play(int voice, const ClipAsset& clip, bool loop, float volume, SoundGroup group) override;
  void Stop(int voice) override;
  void PlayOneShot(const ClipAsset& clip, float volume, SoundGroup group) override;
  void SetGroupGain(SoundGroup group, float gain) override;
  void Tick(Ticks realNow) override;
  // The page keeps a copy of every clip it plays.
  bool PlaysLentClips() const override { return false; }

 private:
  Page& page_;
  Ticks now_ = 0;
};

}  // namespace snack
