// Sleep: ropes that have come to rest are held still, and a step costs next to nothing
// until something could move them again.
#include <algorithm>

#include "platform/rope/ColliderWorld.h"
#include "platform/rope/RopeActor.h"
#include "platform/rope/Solver.h"

namespace rope {

// A quiet spell lasts while no free particle leaves a ball of `sleepDrift` around where it
// was when the spell began and no head moves; trembling in place does not end it.
void Solver::WatchForSleep(float dt) {
  if (settings.sleepAfter <= 0.0f) return;
  const double drift = settings.sleepDrift;
  bool still = sleepAnchor_.size() == inner_.size();
  for (const Slot& s : slots_) still = still && s.headMotion == 0.0f;
  for (size_t i = 0; still && i < inner_.size(); ++i) {
    const glm::dvec3 d = x_[inner_[i]] - sleepAnchor_[i];
    still = glm::dot(d, d) <= drift * drift;
  }
  if (!still) {
    sleepAnchor_.resize(inner_.size());
    for (size_t i = 0; i < inner_.size(); ++i) sleepAnchor_[i] = x_[inner_[i]];
    quietFor_ = 0.0;
    return;
  }
  quietFor_ += dt;
  if (quietFor_ < settings.sleepAfter || slots_.empty()) return;
  asleep_ = true;
  restVelocities_ = velocities_;
  colliderPrint_ = ColliderPrint();
}

// Wakes on a head that moved or was taken or let go, a collider that moved, appeared or
// went, or velocities written since the last step's handlers ran.
bool Solver::StaysAsleep() {
  bool stays = velocities_ == afterRaise_;
  for (const Slot& s : slots_) {
    if (!stays) break;
    glm::vec3 t;
    const bool start = s.actor->StartTarget(t);
    stays = start == s.pinStart && (!start || t == s.startTo);
    const bool end = s.count > 1 && s.actor->EndTarget(t);
    stays = stays && end == s.pinEnd && (!end || t == s.endTo);
  }
  if (stays) {
    ColliderWorld::GetInstance().Sync();
    stays = ColliderPrint() == colliderPrint_;
  }
  if (!stays) {
    Wake();
    return false;
  }
  velocities_ = restVelocities_;  // the handlers see what they saw when the ropes fell asleep
  return true;
}

void Solver::Wake() {
  asleep_ = false;
  quietFor_ = 0.0;
  sleepAnchor_.clear();
}

std::uint64_t Solver::ColliderPrint() const {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  const auto& handles = ColliderWorld::GetInstance().colliderHandles();
  for (size_t k = 0; k < handles.size(); ++k) {
    const phys::Collider* c = handles[k].Owner();
    const bool on = c && c->isActiveAndEnabled();
    mix(&on, sizeof on);
    if (!on) continue;
    const phys::Shape shape = c->WorldShape();
    const phys::Bounds b = shape.ComputeBounds();
    mix(&b, sizeof b);
    mix(&c->isTrigger, sizeof c->isTrigger);
  }
  mix(&settings.gravity, sizeof settings.gravity);
  return h;
}

}  // namespace rope
