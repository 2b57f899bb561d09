// Sleep, rope by rope: a rope that has come to rest is held still (its particles take part
// as fixed obstacles) until something could move it again; once every rope sleeps a step
// costs next to nothing.
#include <algorithm>

#include "platform/rope/ColliderWorld.h"
#include "platform/rope/RopeActor.h"
#include "platform/rope/Solver.h"

namespace rope {

namespace {

// m around a sleeping rope within which a collider that moves, appears or goes wakes it.
constexpr float kWakeMargin = 0.05f;

}  // namespace

bool Solver::asleep(const RopeActor& actor) const {
  for (const Slot& s : slots_)
    if (s.actor == &actor && !s.removed) return s.sleeping;
  return false;
}

int Solver::sleepingRopes() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.sleeping; }));
}

// A quiet spell of a rope lasts while none of its free particles leaves a ball of
// `sleepDrift` around where it was when the spell began and its heads stay still;
// trembling in place does not end it. Ropes that can meet sleep together, once the spell
// of each has lasted `sleepAfter`.
void Solver::WatchForSleep(float dt) {
  if (settings.sleepAfter <= 0.0f) return;
  if (sleepAnchor_.size() != inner_.size()) sleepAnchor_.resize(inner_.size());
  if (restVelocities_.size() != velocities_.size()) restVelocities_ = velocities_;
  std::vector<char>& ready = groupReady_;
  ready.assign(slots_.size(), 1);
  for (size_t si = 0; si < slots_.size(); ++si) {
    Slot& s = slots_[si];
    s.box = BoundsOf(s);
    if (s.sleeping) continue;
    const double drift = s.pushed ? settings.pushedSleepDrift : settings.sleepDrift;
    bool still = s.quietFor >= 0.0 && s.headMotion == 0.0f;
    for (int p = s.first; still && p < s.first + s.count; ++p) {
      const glm::dvec3 d = x_[inner_[p]] - sleepAnchor_[p];
      still = glm::dot(d, d) <= drift * drift;
    }
    if (!still) {
      for (int p = s.first; p < s.first + s.count; ++p) sleepAnchor_[p] = x_[inner_[p]];
      s.quietFor = 0.0;
    } else {
      s.quietFor += dt;
    }
    if (s.quietFor < (s.pushed ? settings.pushedSleepAfter : settings.sleepAfter))
      ready[GroupOf(static_cast<int>(si))] = 0;
  }
  // A pushed rope may be drifting off another rope it is to part from: it sleeps only when
  // every rope does.
  const bool allQuiet = std::all_of(slots_.begin(), slots_.end(), [&](const Slot& s) {
    return s.sleeping || ready[GroupOf(static_cast<int>(&s - slots_.data()))];
  });
  if (!allQuiet)
    for (size_t si = 0; si < slots_.size(); ++si)
      if (slots_[si].pushed && !slots_[si].sleeping) ready[GroupOf(static_cast<int>(si))] = 0;
  for (size_t si = 0; si < slots_.size(); ++si) {
    Slot& s = slots_[si];
    if (s.sleeping || !ready[GroupOf(static_cast<int>(si))]) continue;
    s.sleeping = true;
    std::copy_n(velocities_.begin() + s.first, s.count, restVelocities_.begin() + s.first);
  }
}

// Ropes whose boxes, padded by what they may move this step, overlap are in one group: a
// rope lying across another's hull may yet be moved off it, even where they do not touch.
void Solver::GroupRopes() {
  group_.resize(slots_.size());
  for (size_t i = 0; i < group_.size(); ++i) group_[i] = static_cast<int>(i);
  for (size_t i = 0; i < slots_.size(); ++i) {
    const Slot& a = slots_[i];
    const phys::Bounds ba = BoundsOf(a).Expanded(a.radius + a.reach);
    for (size_t j = i + 1; j < slots_.size(); ++j) {
      const Slot& b = slots_[j];
      if (!ba.Intersects(BoundsOf(b).Expanded(b.radius + b.reach))) continue;
      const int ga = GroupOf(static_cast<int>(i)), gb = GroupOf(static_cast<int>(j));
      if (ga != gb) group_[std::max(ga, gb)] = std::min(ga, gb);
    }
  }
}

int Solver::GroupOf(int slot) {
  int g = slot;
  while (group_[g] != g) g = group_[g] = group_[group_[g]];
  return g;
}

// A sleeping rope that can meet an awake one wakes before the step moves either, so ropes
// that touch are always solved together.
void Solver::WakeGroups() {
  GroupRopes();
  std::vector<char>& awake = groupReady_;
  awake.assign(slots_.size(), 0);
  for (size_t si = 0; si < slots_.size(); ++si)
    if (!slots_[si].sleeping) awake[GroupOf(static_cast<int>(si))] = 1;
  bool woke = false;
  for (size_t si = 0; si < slots_.size(); ++si) {
    Slot& s = slots_[si];
    if (!s.sleeping || !awake[GroupOf(static_cast<int>(si))]) continue;
    WakeRope(s);
    woke = true;
  }
  if (woke) Weigh();
}

phys::Bounds Solver::BoundsOf(const Slot& s) const {
  phys::Bounds b{glm::vec3(1e30f), glm::vec3(-1e30f)};
  for (int p = s.first; p < s.first + s.count; ++p) {
    const glm::vec3 q(positions_[p]);
    b.min = glm::min(b.min, q), b.max = glm::max(b.max, q);
  }
  return b;
}

// Before a step: wakes each sleeping rope whose head moved, was taken or let go, whose
// velocities were written since the last step's handlers ran, or near which a collider
// moved, appeared or went. Returns whether every rope still sleeps.
bool Solver::WakeTouched() {
  ColliderWorld::GetInstance().Sync();
  WakeNearChangedColliders();
  bool all = !slots_.empty();
  for (Slot& s : slots_) {
    if (s.sleeping && (HeadsChanged(s) || VelocitiesWritten(s))) WakeRope(s);
    all = all && s.sleeping;
  }
  return all;
}

bool Solver::HeadsChanged(const Slot& s) const {
  glm::vec3 t;
  const bool start = s.actor->StartTarget(t);
  if (start != s.pinStart || (start && t != s.startTo)) return true;
  const bool end = s.count > 1 && s.actor->EndTarget(t);
  return end != s.pinEnd || (end && t != s.endTo);
}

bool Solver::VelocitiesWritten(const Slot& s) const {
  if (afterRaise_.size() != velocities_.size()) return true;
  return !std::equal(velocities_.begin() + s.first, velocities_.begin() + s.first + s.count,
                     afterRaise_.begin() + s.first);
}

void Solver::WakeNearChangedColliders() {
  const auto& handles = ColliderWorld::GetInstance().colliderHandles();
  std::vector<ColliderMark> now(handles.size());
  for (size_t k = 0; k < handles.size(); ++k) {
    const phys::Collider* c = handles[k].Owner();
    ColliderMark& m = now[k];
    m.on = c && c->isActiveAndEnabled();
    if (!m.on) continue;
    m.box = c->WorldShape().ComputeBounds();
    m.trigger = c->isTrigger;
  }
  const bool allChanged = now.size() != colliderMarks_.size() || settings.gravity != gravityMark_;
  for (size_t k = 0; k < now.size(); ++k) {
    if (!allChanged && now[k] == colliderMarks_[k]) continue;
    for (Slot& s : slots_) {
      if (!s.sleeping) continue;
      const phys::Bounds near = s.box.Expanded(s.radius + kWakeMargin);
      const bool was = !allChanged && colliderMarks_[k].on && colliderMarks_[k].box.Intersects(near);
      if (allChanged || was || (now[k].on && now[k].box.Intersects(near))) WakeRope(s);
    }
  }
  colliderMarks_ = std::move(now);
  gravityMark_ = settings.gravity;
}

void Solver::RaiseAndWatchPushes() {
  beforeRaise_ = velocities_;
  Raise();
  afterRaise_ = velocities_;
  if (beforeRaise_.size() != velocities_.size()) return;  // a rope left in a handler
  for (Slot& s : slots_)
    s.pushed = !std::equal(velocities_.begin() + s.first, velocities_.begin() + s.first + s.count,
                           beforeRaise_.begin() + s.first);
}

// The velocities a sleeping rope fell asleep with, so the handlers see what they saw then.
void Solver::HoldSleepers() {
  for (const Slot& s : slots_)
    if (s.sleeping) std::copy_n(restVelocities_.begin() + s.first, s.count, velocities_.begin() + s.first);
}

void Solver::WakeRope(Slot& s) {
  s.sleeping = false;
  s.quietFor = -1.0;
  asleep_ = false;
}

void Solver::Wake() {
  for (Slot& s : slots_) WakeRope(s);
  asleep_ = false;
}

}  // namespace rope
