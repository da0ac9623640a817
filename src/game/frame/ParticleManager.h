#pragma once

#include "game/frame/Singleton.h"

namespace snack {

// Shows a visual effect at a position for a limited time.
class ParticleManager : public Singleton<ParticleManager> {
 public:
  static void Describe(TypeBuilder<ParticleManager>& b);

  Ref<SceneObject> Appreciation;
  Ref<SceneObject> LevelCompleted;

  // With `instance`, a copy of the effect is shown and destroyed after
  // `lifetime` seconds; otherwise the effect itself is moved, shown and
  // hidden again.
  void ShowParticle(Ref<SceneObject> current_particle, float lifetime, Vec3 position, bool instance);

 private:
  Routine ParticleDestroyer(Ref<SceneObject> copy, float lifetime);
  Routine ParticleLifeTime(Ref<SceneObject> particle, float lifetime);
};

}  // namespace snack
