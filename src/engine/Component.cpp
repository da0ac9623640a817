/*
 * Gives components their enabled state, delayed calls and routines by forwarding to the owner's
 * engine and its scheduler. Calls by method name are first resolved to a MethodInfo through the
 * component's type. Anything that reaches the engine needs an owner.
 */
#include "engine/Component.h"

#include "engine/Engine.h"

namespace snack {

Component::~Component() = default;

void Component::Describe(TypeBuilder<Component>& b) {
  // The setter goes through SetEnabled, so changing the property also notifies the engine.
  b.Property<bool>(
      "enabled", [](const Component& c) { return c.IsEnabled(); }, [](Component& c, bool on) { c.SetEnabled(on); });
}

Engine& Component::engine() const { return owner_->engine(); }

const std::string& Component::Name() const { return owner_->name; }

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  // The flag changes before the engine is told, so code run by the notification sees the new
  // state. Under an inactive owner only the flag changes.
  enabled_ = on;
  if (!owner_ || !owner_->ActiveInHierarchy() || destroyed_) return;
  if (on)
    engine().NotifyEnabled(*this);
  else
    engine().NotifyDisabled(*this);
}

const MethodInfo& Component::MethodNamed(std::string_view method, const char* purpose) const {
  const MethodInfo* m = type_->FindMethod(method);
  // `purpose` ends the message, as in: has no method "Foo" to schedule.
  if (!m) throw RegistryError("type " + type_->name + " has no method \"" + std::string(method) + "\" " + purpose);
  return *m;
}

void Component::Invoke(std::string_view method, float delaySeconds) {
  // The name is resolved before the destroyed check, so an unknown name throws even on a destroyed
  // component.
  Invoke(MethodNamed(method, "to schedule"), delaySeconds);
}

void Component::Invoke(const MethodInfo& method, float delaySeconds) {
  if (destroyed_) return;
  engine().scheduler.Invoke(*this, method, SecondsToTicks(delaySeconds));
}

void Component::CancelInvoke(std::string_view method) { CancelInvoke(MethodNamed(method, "to cancel")); }

void Component::CancelInvoke(const MethodInfo& method) { engine().scheduler.Cancel(*this, method); }

void Component::CancelInvoke() { engine().scheduler.CancelAll(*this); }

bool Component::IsInvoking(std::string_view method) const {
  return engine().scheduler.IsInvoking(*this, MethodNamed(method, "to look for"));
}

int Component::PendingInvokeCount() const { return static_cast<int>(pendingCalls_.size()); }

void Component::StartRoutine(Routine routine) {
  // A routine is silently dropped on a disabled or inactive component, whereas Invoke refuses only
  // destroyed ones.
  if (destroyed_ || !IsActiveAndEnabled()) return;
  engine().scheduler.StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() { engine().scheduler.StopRoutines(*this); }

}  // namespace snack
