// Animator: transitions on boolean parameters, then the playing state's pose.
#include "platform/anim/Animator.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace anim {

void Animator::SetTarget(eng::GameObject* target) {
  target_ = target;
  hasTarget_ = target != nullptr;
  if (target) player_.CaptureRest(target->transform());
}

void Animator::AddState(AnimState state) { player_.Add(std::move(state)); }

void Animator::AddTransition(Transition t) { transitions_.push_back(std::move(t)); }

bool Animator::HasState(const std::string& name) const { return player_.Find(name) != nullptr; }

void Animator::Play(const std::string& state) {
  // Asking each frame for the state already playing does not restart it. Once it has stopped
  // playing, the same request starts it from 0.
  if (currentState() == state && player_.playing()) return;
  Play(state, 0.0f);
}

void Animator::Play(const std::string& state, float normalizedTime) {
  if (!player_.Play(state, normalizedTime))
    eng::Debug::LogWarning("Animator on '" + gameObject().name() + "': no state named '" + state + "'");
}

void Animator::SetBool(const std::string& name, bool value) { bools_[name] = value; }

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  // A parameter never set reads as false, so a transition waiting for false can fire before any
  // SetBool.
  return it != bools_.end() && it->second;
}

std::string Animator::currentState() const {
  const AnimState* s = player_.current();
  return s ? s->name : std::string();
}

void Animator::Start() {
  if (!defaultState.empty() && !player_.current()) Play(defaultState);
}

void Animator::Update() {
  // Checked before advancing, so a newly entered state is already posed in this frame.
  CheckTransitions();
  if (!player_.current()) return;
  player_.Advance(static_cast<float>(eng::Time::deltaTime()), speed);
  if (eng::Transform* t = target()) player_.ApplyTo(*t);
}

// Takes the first matching transition in the order added, at most one per update; a chain of
// states therefore needs several frames.
void Animator::CheckTransitions() {
  const std::string now = currentState();
  for (const Transition& t : transitions_) {
    // An empty `from` matches whatever state is current, even none.
    if (!t.from.empty() && t.from != now) continue;
    // Skipping a transition into the current state stops an any-state transition from re-entering
    // it while its parameter holds.
    if (GetBool(t.param) != t.value || t.to == now) continue;
    Play(t.to);
    return;
  }
}

eng::Transform* Animator::target() {
  if (!hasTarget_) return &transform();
  return target_ ? &target_->transform() : nullptr;
}

}  // namespace anim
