// Animation: named keyframe states with their own speeds; the first plays on start.
#include "platform/anim/Animation.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace anim {

void Animation::SetTarget(eng::GameObject* target) {
  target_ = target;
  // Remembers that a separate target was set, so target() can tell a vanished one from none at
  // all.
  hasTarget_ = target != nullptr;
  if (target) player_.CaptureRest(target->transform());
}

void Animation::AddState(AnimState state) {
  // The first name added is what Play() without arguments and the automatic start use.
  if (first_.empty()) first_ = state.name;
  player_.Add(std::move(state));
}

bool Animation::Play() { return !first_.empty() && Play(first_); }

bool Animation::Play(const std::string& state) { return player_.Play(state); }

void Animation::Stop() { player_.Stop(); }

bool Animation::IsPlaying(const std::string& state) const {
  const AnimState* s = player_.current();
  return s && s->name == state && player_.playing();
}

void Animation::SetSpeed(const std::string& state, float speed) {
  // Stored in the state itself, so the speed still holds when the state is played again.
  if (AnimState* s = player_.Find(state)) s->speed = speed;
}

float Animation::GetSpeed(const std::string& state) const {
  const AnimState* s = player_.Find(state);
  return s ? s->speed : 0.0f;
}

void Animation::Start() {
  // A state chosen before Start is kept rather than replaced by the first one.
  if (playAutomatically && !player_.current()) Play();
}

void Animation::Update() {
  // Until a state has been entered, the transform is left untouched.
  if (!player_.current()) return;
  player_.Advance(static_cast<float>(eng::Time::deltaTime()));
  if (eng::Transform* t = target()) player_.ApplyTo(*t);
}

eng::Transform* Animation::target() {
  if (!hasTarget_) return &transform();
  // A target that is gone yields null, so Update skips the pose instead of moving this component's
  // own object.
  return target_ ? &target_->transform() : nullptr;
}

}  // namespace anim
