#include "engine/Component.h"

#include "engine/Engine.h"

namespace snack {

Component::~Component() = default;

void Component::Describe(TypeBuilder<Component>& b) {
  b.Property<bool>(
      "enabled", [](const Component& c) { return c.IsEnabled(); }, [](Component& c, bool on) { c.SetEnabled(on); });
}

Engine& Component::engine() const { return owner_->engine(); }

const std::string& Component::Name() const { return owner_->name; }

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!owner_ || !owner_->ActiveInHierarchy() || destroyed_) return;
  if (on)
    engine().NotifyEnabled(*this);
  else
    engine().NotifyDisabled(*this);
}

void Component::Invoke(std::string_view method, float delaySeconds) {
  const MethodInfo* m = type_->FindMethod(method);
  if (!m) throw RegistryError("type " + type_->name + " has no method \"" + std::string(method) + "\" to schedule");
  Invoke(*m, delaySeconds);
}

void Component::Invoke(const MethodInfo& method, float delaySeconds) {
  if (destroyed_) return;
  engine().scheduler.Invoke(*this, method, SecondsToTicks(delaySeconds));
}

void Component::CancelInvoke(std::string_view method) {
  const MethodInfo* m = type_->FindMethod(method);
  if (!m) throw RegistryError("type " + type_->name + " has no method \"" + std::string(method) + "\" to cancel");
  CancelInvoke(*m);
}

void Component::CancelInvoke(const MethodInfo& method) { engine().scheduler.Cancel(*this, method); }

void Component::CancelInvoke() { engine().scheduler.CancelAll(*this); }

bool Component::IsInvoking(std::string_view method) const {
  const MethodInfo* m = type_->FindMethod(method);
  return m && engine().scheduler.IsInvoking(*this, *m);
}

int Component::PendingInvokeCount() const { return static_cast<int>(pendingCalls_.size()); }

void Component::StartRoutine(Routine routine) {
  if (destroyed_ || !IsActiveAndEnabled()) return;
  engine().scheduler.StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() { engine().scheduler.StopRoutines(*this); }

}  // namespace snack
