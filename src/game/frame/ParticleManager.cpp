/*
 * Shows an effect at once and leaves a timed routine to end it, so the caller does not wait.
 */
#include "game/frame/ParticleManager.h"

namespace snack {

void ParticleManager::Describe(TypeBuilder<ParticleManager>& b) {
  b.Base<Component>();
  b.Field("Appreciation", &ParticleManager::Appreciation);
  b.Field("LevelCompleted", &ParticleManager::LevelCompleted);
}

void ParticleManager::ShowParticle(Ref<SceneObject> current_particle, float lifetime, Vec3 position, bool instance) {
  if (!current_particle) return;
  if (instance) {
    // The copy gets the same parent as the effect, and its world of settings stays apart: moving
    // it leaves the original where it was.
    SceneObject* copy = engine().Instantiate(*current_particle, current_particle->Parent());
    copy->SetPosition(position);
    copy->SetActive(true);
    StartRoutine(ParticleDestroyer(copy, lifetime));
  } else {
    current_particle->SetPosition(position);
    current_particle->SetActive(true);
    StartRoutine(ParticleLifeTime(current_particle, lifetime));
  }
}

Routine ParticleManager::ParticleDestroyer(Ref<SceneObject> copy, float lifetime) {
  co_await WaitSeconds(lifetime);
  // The copy may have gone during the wait, so the reference is tested again before use.
  if (copy) engine().Destroy(copy.get());
}

Routine ParticleManager::ParticleLifeTime(Ref<SceneObject> particle, float lifetime) {
  co_await WaitSeconds(lifetime);
  if (particle) particle->SetActive(false);
}

}  // namespace snack
