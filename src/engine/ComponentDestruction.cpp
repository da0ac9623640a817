/*
 * Takes single components off objects that live on, in two steps: a request only queues a handle,
 * and the frame's destruction phase later runs the farewell hooks, cuts the component's ties to
 * the scheduler and the update lists, and drops it from its owner.
 */
#include <algorithm>
#include <exception>

#include "engine/Engine.h"

namespace snack {

void Engine::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  auto queued = [component](const Ref<Component>& r) { return r.get() == component; };
  if (std::any_of(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), queued)) return;
  componentDestroyQueue_.emplace_back(component);
}

void Engine::RunComponentDestroyQueue() {
  // OnDisable and OnDestroy may queue more components; an object destroyed
  // meanwhile took its components with it, and their handles read empty.
  while (!componentDestroyQueue_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(componentDestroyQueue_);
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c || c->destroyed_) continue;
      // Tests enabledCalled_ rather than enabled_, so OnDisable only answers an OnEnable that ran.
      if (c->enabledCalled_) NotifyDisabled(*c);
      if (c->awoken_) {
        try {
          c->OnDestroy();
        } catch (const std::exception& e) {
          log.Error("OnDestroy of " + c->Type().name + " on " + c->Owner().Path() + " failed: " + e.what());
        }
      }
      c->destroyed_ = true;
      scheduler.CancelAll(*c);
      scheduler.StopRoutines(*c);
      // The update lists hold raw pointers, so their entries must be blanked before the erase
      // below lets the component go.
      RemoveFromLists(*c);
      auto& owned = c->owner_->components_;
      auto it = std::find_if(owned.begin(), owned.end(), [c](const auto& p) { return p.get() == c; });
      if (it != owned.end()) owned.erase(it);
    }
  }
}

}  // namespace snack
