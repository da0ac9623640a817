#pragma once

#include <cstdint>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Time.h"

namespace snack {

class Image;

// Flips through `frames` at `fps` on game time (so it freezes with the game
// at time scale 0). Disabling it pauses it where it is.
class SpriteAnimator : public Component {
 public:
  static void Describe(TypeBuilder<SpriteAnimator>& b);

  // Back to the first frame, shown at once.
  void Restart();
  int CurrentFrame() const { return current_; }
  // A non-looping animation that has shown its last frame.
  bool IsFinished() const;

  void OnEnable() override;
  void Animate() override;

  std::vector<Sprite> frames;
  float fps = 8;
  bool loop = true;
  Ref<Image> target;

 private:
  int FrameAt(Ticks elapsed) const;
  void Show(int frame);

  Ticks elapsed_ = 0;
  int current_ = 0;
  uint64_t playFrame_ = 0;  // the frame it was enabled in adds no time
};

}  // namespace snack
