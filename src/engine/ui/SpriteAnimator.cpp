/*
 * Turns accumulated game time into a frame index and copies that frame's sprite onto a picture.
 * Animate adds the time, FrameAt maps the total to an index and Show writes the sprite out.
 * Enabling keeps the elapsed total, so playback resumes where it paused, while Restart zeroes it.
 */
#include "engine/ui/SpriteAnimator.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"

namespace snack {

void SpriteAnimator::Describe(TypeBuilder<SpriteAnimator>& b) {
  b.Base<Component>();
  b.Field("frames", &SpriteAnimator::frames);
  b.Field("fps", &SpriteAnimator::fps);
  b.Field("loop", &SpriteAnimator::loop);
  b.Field("target", &SpriteAnimator::target);
  b.Method("Restart", &SpriteAnimator::Restart);
}

void SpriteAnimator::Restart() {
  elapsed_ = 0;
  playFrame_ = engine().time.FrameCount();
  Show(0);
}

// An empty frame list never counts as finished; a non-looping list of one frame does from the
// start.
bool SpriteAnimator::IsFinished() const {
  return !loop && !frames.empty() && current_ == static_cast<int>(frames.size()) - 1;
}

void SpriteAnimator::OnEnable() {
  playFrame_ = engine().time.FrameCount();
  Show(FrameAt(elapsed_));
}

void SpriteAnimator::Animate() {
  const Time& time = engine().time;
  if (time.FrameCount() == playFrame_ || frames.empty()) return;
  elapsed_ += time.GameDelta();
  int frame = FrameAt(elapsed_);
  if (frame != current_) Show(frame);
}

int SpriteAnimator::FrameAt(Ticks elapsed) const {
  // With no frames or no positive fps the current frame stays.
  if (frames.empty() || !(fps > 0)) return current_;
  int count = static_cast<int>(frames.size());
  // The small allowance keeps a frame boundary that falls exactly on a
  // frame of the game (0.125 s at 8 fps) from rounding to the frame before.
  double index = std::floor(TicksToSeconds(elapsed) * static_cast<double>(fps) + 1e-9);
  // With 4 frames at 8 fps, 0.625 s gives index 5: frame 1 when looping, frame 3 when not.
  if (loop) return static_cast<int>(std::fmod(index, static_cast<double>(count)));
  // Compared as a double before the cast, so a long run cannot overflow int.
  return index >= count - 1 ? count - 1 : static_cast<int>(index);
}

void SpriteAnimator::Show(int frame) {
  current_ = frame;
  if (frame < 0 || frame >= static_cast<int>(frames.size())) return;
  const Sprite& sprite = frames[static_cast<size_t>(frame)];
  if (Image* image = target.get()) {
    image->sprite = sprite;
  } else if (Image* own = GetComponent<Image>()) {
    own->sprite = sprite;
  } else if (SpriteRenderer* renderer = GetComponent<SpriteRenderer>()) {
    renderer->sprite = sprite;
  }
}

}  // namespace snack
