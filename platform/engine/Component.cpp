/*
 * Forwards a component's timers and routines to the current engine with itself as owner, so
 * cancelling reaches only its own entries. Switching it on or off sets the flag first and then
 * makes the lifecycle call.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace eng {

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Engine& engine = Engine::Current();
  // During a build only the flag changes; the engine's EndBuild makes the activation calls later.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || engine.building()) return;
  if (on)
    engine.ActivateComponent(this);
  else if (enabledCalled_) {
    // Cleared before the call, so an OnDisable that deactivates its own object does not run a
    // second time.
    enabledCalled_ = false;
    OnDisable();
  }
}

void Component::Invoke(const std::string& name, double seconds, std::function<void()> fn) {
  Engine::Current().Invoke(this, name, seconds, std::move(fn));
}

void Component::CancelInvoke(const std::string& name) { Engine::Current().CancelInvoke(this, &name); }

void Component::CancelInvoke() { Engine::Current().CancelInvoke(this, nullptr); }

bool Component::IsInvoking(const std::string& name) const { return Engine::Current().IsInvoking(this, name); }

void Component::StartCoroutine(Routine routine) { Engine::Current().StartRoutine(this, std::move(routine)); }

void Component::StopAllCoroutines() { Engine::Current().StopRoutines(this); }

}  // namespace eng
