// The rope solver: particles, constraints, sub-steps, actors and the collision event.
//
// Design note
// -----------
// Ropes are chains of particles solved with XPBD in small steps: each fixed step (0.02 s)
// is cut into `substeps` sub-steps of one constraint iteration each. One iteration of many
// short steps converges far better than many iterations of one long step, because the
// error a sub-step leaves behind shrinks with the square of its length. We run 20 by
// default: ropes resting across each other then stretch at most about 0.5 % even at 100
// particles (0.3 % at 40 particles and 10 sub-steps), and the benchmark shows the cost is
// linear in particles.
//
// One step:
//   1. the collider registry is brought up to date and the colliders are snapshotted;
//   2. head targets are read; the pinned end particles move from last step's target to
//      this one's across the sub-steps, so a fast drag pulls the rope smoothly;
//   3. collision candidates are found once (particle–collider by bounding boxes, segment
//      pairs of different ropes by rope, chunk and segment boxes and their exact distance),
//      padded by how far each rope can move this step: its speed, its heads' motion, and
//      the motion of any rope pushing it;
//   4. each sub-step: predict with gravity and damping, pin the ends, distance constraints
//      (a Gauss-Seidel sweep each way), long-range tethers from the pinned ends and bending
//      (all three on four ropes per vector operation, see Lanes.h), rope–rope contacts
//      (segments as capsules, so two ropes cannot slip between particles; ropes pressed
//      hard side by side ride over each other; a pair is measured again only once its
//      particles have travelled as far as its gap), a speed limit, and collider contacts with
//      friction last, so nothing is left inside the board; velocities come from the
//      positions, less what the contacts' push-outs added (contacts do not bounce);
//   5. slow particles are put to sleep, contacts within the margin are reported, and the
//      collision handlers run; velocities they write are used by the next step (within a
//      step they are kept in double, as positions are);
//   6. a rope that has not moved for a while sleeps (SolverSleep.cpp): it is held still
//      until something near it moves; once all sleep, a step only checks what would wake
//      them and raises the last step's contacts again.
//
// Constraints that cannot all hold (two heads on one spot, a rope pulled tight through
// another) must not shake: overlap that was already there parts at `maxDepenetration`, a
// contact next to a pinned end never flings the free particle further than the overlap,
// friction works on the push of this sub-step only, and no particle exceeds `maxSpeed`.
//
// Frame order: the solver runs in the FixedStep phase at order 100, before the trigger pass
// (order 200), so trigger volumes see the ropes where this step left them.
#include "platform/rope/Solver.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/rope/ColliderWorld.h"
#include "platform/rope/Motion.h"
#include "platform/rope/RopeActor.h"

namespace rope {

// --- lifecycle and actors ------------------------------------------------------------------

void Solver::OnEnable() {
  hook_ = eng::Engine::Current().AddHook(eng::Phase::FixedStep, kStepOrder,
                                         [this] { Step(static_cast<float>(eng::Engine::kFixedDelta)); });
}

void Solver::OnDisable() {
  eng::Engine::Current().RemoveHook(hook_);
  hook_ = 0;
}

void Solver::OnDestroy() {
  for (RopeActor* a : actors_) {
    a->lastShape_ = a->ParticlePositions();
    a->solver_ = nullptr;
    a->first_ = -1;
  }
  actors_.clear();
  slots_.clear();
  Compact();
}

void Solver::AddActor(RopeActor& actor) {
  if (actor.solver_ == this) return;
  Wake();
  if (actor.solver_) actor.solver_->RemoveActor(actor);
  const std::vector<glm::vec3> start = actor.InitialPositions(settings.gravity);
  const RopeSettings& rs = actor.settings;
  Slot slot{};
  slot.actor = &actor;
  slot.first = particleCount();
  slot.count = static_cast<int>(start.size());
  slot.segment = actor.segmentLength();
  slot.radius = std::max(0.0f, rs.radius);
  slot.invMass = rs.mass > 0.0f ? 1.0f / rs.mass : 0.0f;
  slot.stretchCompliance = std::max(0.0f, rs.stretchCompliance);
  slot.bendCompliance = std::max(0.0f, rs.bendCompliance);
  std::vector<glm::dvec3> at = PositionsInOrder();
  for (const glm::vec3& p : start) {
    at.emplace_back(p);
    positions_.emplace_back(p, slot.invMass);
    velocities_.emplace_back(0.0f);
  }
  slots_.push_back(slot);
  actors_.push_back(&actor);
  actor.solver_ = this;
  actor.first_ = slot.first;
  Lay(at);
}

bool Solver::RemoveActor(RopeActor& actor) {
  if (actor.solver_ != this) return false;
  actor.lastShape_ = actor.ParticlePositions();
  actor.solver_ = nullptr;
  actor.first_ = -1;
  actors_.erase(std::remove(actors_.begin(), actors_.end(), &actor), actors_.end());
  for (Slot& s : slots_)
    if (s.actor == &actor) s.removed = true;
  if (busy_)
    needsCompact_ = true;
  else
    Compact();
  return true;
}

void Solver::Compact() {
  needsCompact_ = false;
  Wake();
  std::vector<Slot> kept;
  std::vector<glm::dvec3> at;
  std::vector<glm::vec4> pos, vel;
  for (Slot s : slots_) {
    if (s.removed) continue;
    const int from = s.first;
    s.first = static_cast<int>(pos.size());
    for (int i = from; i < from + s.count; ++i) {
      at.push_back(x_[inner_[i]]);
      pos.push_back(positions_[i]);
      vel.push_back(velocities_[i]);
    }
    s.actor->first_ = s.first;
    kept.push_back(s);
  }
  slots_ = std::move(kept);
  positions_ = std::move(pos);
  velocities_ = std::move(vel);
  Lay(at);
}

std::vector<glm::dvec3> Solver::PositionsInOrder() const {
  std::vector<glm::dvec3> at(inner_.size());
  for (size_t i = 0; i < at.size(); ++i) at[i] = x_[inner_[i]];
  return at;
}

void Solver::Lay(const std::vector<glm::dvec3>& at) {
  // The particles go where the lanes solve them, so the chain constraints work on the
  // particle arrays in place; `inner_` finds each where it went.
  std::vector<int> counts;
  for (const Slot& s : slots_) counts.push_back(s.count);
  const std::vector<int> first = lanes_.Arrange(counts);
  const size_t places = lanes_.places();
  x_.Assign(places);
  lanes_.FillGaps(x_);
  w_.assign(places, 0.0);
  radius_.assign(places, 0.0f);
  slotOf_.assign(places, -1);
  outer_.assign(places, -1);
  inner_.assign(at.size(), 0);
  for (size_t si = 0; si < slots_.size(); ++si) {
    Slot& s = slots_[si];
    s.inner = first[si];
    for (int k = 0; k < s.count; ++k) {
      const int i = s.inner + kNext * k;
      x_.Set(i, at[s.first + k]);
      w_[i] = s.invMass;
      radius_[i] = s.radius;
      slotOf_[i] = static_cast<int>(si);
      outer_[i] = s.first + k;
      inner_[s.first + k] = i;
    }
  }
  previous_ = x_;
  counted_ = x_;
  v_.Assign(places);
  RebuildSimplices();
}

void Solver::Publish() {
  for (size_t i = 0; i < inner_.size(); ++i)
    positions_[i] = glm::vec4(glm::vec3(x_[inner_[i]]), static_cast<float>(w_[inner_[i]]));
}

void Solver::RebuildSimplices() {
  // Particles are handed out packed, so simplex k is particle k; contacts name simplices.
  simplices_.resize(positions_.size());
  for (size_t i = 0; i < simplices_.size(); ++i) simplices_[i] = static_cast<int>(i);
}

// --- events -----------------------------------------------------------------------------------

int Solver::SubscribeCollision(CollisionHandler handler) {
  handlers_.push_back({nextHandlerId_, std::move(handler)});
  return nextHandlerId_++;
}

void Solver::UnsubscribeCollision(int id) {
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const Handler& h) { return h.id == id; }),
                  handlers_.end());
}

void Solver::RaiseCollision(const CollisionEvent& e) {
  const bool wasBusy = busy_;
  busy_ = true;
  const auto handlers = handlers_;  // a handler may subscribe or unsubscribe
  for (const Handler& h : handlers) {
    const bool stillThere =
        std::any_of(handlers_.begin(), handlers_.end(), [&](const Handler& x) { return x.id == h.id; });
    if (stillThere) h.fn(*this, e);
  }
  busy_ = wasBusy;
  if (!busy_ && needsCompact_) Compact();
}

void Solver::Raise() { RaiseCollision(event_); }

std::uint64_t Solver::StateHash() const {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  auto mix = [&h](const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  };
  for (int i : inner_) {
    const glm::dvec3 p = x_[i];
    mix(&p, sizeof(p));
  }
  for (const auto& v : velocities_) mix(&v, sizeof(float) * 3);
  return h;
}

// --- stepping ----------------------------------------------------------------------------------

void Solver::Step(float dt) {
  if (needsCompact_) Compact();
  if (dt <= 0.0f) return;
  if (WakeTouched()) {
    asleep_ = true;
    HoldSleepers();
    Raise();
    afterRaise_ = velocities_;
    return;
  }
  busy_ = true;
  TakeVelocities();
  UpdateTargets();
  GatherProxies();
  ComputeReach(dt);
  segmentPairs_.clear();
  if (settings.ropeCollisions) FindSegmentPairs();
  WakeGroups();
  WidenReachAcrossPairs();
  FindColliderCandidates();
  const int n = std::max(1, settings.substeps);
  const float h = dt / static_cast<float>(n);
  PrepareLanes(h);
  for (int s = 0; s < n; ++s) Substep(h, static_cast<float>(s + 1) / static_cast<float>(n), s % 2 == 0);
  EndStep();
  HoldSleepers();
  Publish();
  ReportContacts();
  WatchForSleep(dt);
  busy_ = false;
  RaiseAndWatchPushes();
}

void Solver::UpdateTargets() {
  for (Slot& s : slots_) {
    glm::vec3 t;
    s.pinStart = s.actor->StartTarget(t);
    if (s.pinStart) {
      s.startFrom = s.hadStart ? s.startTo : t;
      s.startTo = t;
    }
    s.hadStart = s.pinStart;
    s.pinEnd = s.count > 1 && s.actor->EndTarget(t);
    if (s.pinEnd) {
      s.endFrom = s.hadEnd ? s.endTo : t;
      s.endTo = t;
    }
    s.hadEnd = s.pinEnd;
    s.headMotion = std::max(s.pinStart ? glm::length(s.startTo - s.startFrom) : 0.0f,
                            s.pinEnd ? glm::length(s.endTo - s.endFrom) : 0.0f);
    s.held = s.actor->held();
  }
  Weigh();
}

void Solver::Weigh() {
  for (const Slot& s : slots_) {
    const double w = s.sleeping || s.held ? 0.0 : s.invMass;  // a sleeping rope stays where it is
    for (int i = s.inner; i <= Last(s); i += kNext) w_[i] = w;
    if (s.pinStart) w_[s.inner] = 0.0;
    if (s.pinEnd) w_[Last(s)] = 0.0;
  }
  still_.clear();
  for (size_t i = 0; i < w_.size(); ++i)
    if (w_[i] == 0.0) still_.push_back(static_cast<int>(i));
}

void Solver::Substep(float h, float blend, bool forward) {
  const glm::dvec3 dv = glm::dvec3(settings.gravity) * static_cast<double>(h);
  const double keep = std::max(0.0, 1.0 - static_cast<double>(settings.damping) * h);
  Predict(x_, previous_, v_, still_, dv, keep, h, stillScratch_);
  PinEnds(blend);
  SolveChains(forward);
  // Touches index particles; after a rope leaves they would point past the arrays.
  touches_.clear();
  if (!segmentPairs_.empty()) SolveRopeContacts(h);
  LimitSpeed(h);
  SolveColliderContacts();
  FindVelocities(x_, previous_, v_, 1.0 / h);
  TakeBackPushes(h);
}

void Solver::PinEnds(float blend) {
  for (const Slot& s : slots_) {
    if (s.held) {
      const std::vector<glm::vec3>& at = s.actor->heldAt();
      for (int k = 0; k < s.count; ++k) x_.Set(s.inner + kNext * k, glm::dvec3(at[static_cast<size_t>(k)]));
      continue;
    }
    if (s.pinStart) x_.Set(s.inner, glm::dvec3(glm::mix(s.startFrom, s.startTo, blend)));
    if (s.pinEnd) x_.Set(Last(s), glm::dvec3(glm::mix(s.endFrom, s.endTo, blend)));
  }
}

void Solver::PrepareLanes(float h) {
  const double invH2 = 1.0 / (static_cast<double>(h) * h);
  laneRopes_.clear();
  for (const Slot& s : slots_)
    laneRopes_.push_back(
        {s.count, s.segment, s.stretchCompliance * invH2, s.bendCompliance * invH2, s.pinStart, s.pinEnd});
  lanes_.Prepare(laneRopes_, w_.data());
}

void Solver::SolveChains(bool forward) {
  // Distances a sweep each way (symmetric Gauss-Seidel): one sweep leaves a rope resting
  // across another stretched by about 0.5 % at 10 sub-steps, two leave 0.3 %, and no end of
  // the rope is favoured. The first sweep's direction alternates between sub-steps.
  const glm::vec3 g = settings.gravity;
  const glm::dvec3 apart = glm::length(g) > 0.0f ? glm::dvec3(glm::normalize(g)) : glm::dvec3(0, -1, 0);
  lanes_.SolveDistances(x_, forward, apart);
  lanes_.SolveDistances(x_, !forward, apart);
  lanes_.SolveTethers(x_);
  lanes_.SolveBending(x_);
}

void Solver::LimitSpeed(float h) {
  // Constraints that cannot all hold (ropes jammed together, a head thrown across the
  // board) can push a particle ever further each sub-step; capping its motion keeps such a
  // tangle from blowing up while it sorts itself out.
  const double most = static_cast<double>(settings.maxSpeed) * h;
  if (most > 0.0) LimitMoves(x_, previous_, w_, most);
}

void Solver::TakeVelocities() {
  // Read afresh each step: handlers and the game may write velocities between steps.
  for (size_t i = 0; i < inner_.size(); ++i) v_.Set(inner_[i], glm::dvec3(glm::vec3(velocities_[i])));
}

void Solver::EndStep() {
  const double sleep = settings.sleepThreshold;
  for (size_t i = 0; i < inner_.size(); ++i) {
    const glm::dvec3 v = v_[inner_[i]];
    const bool asleep = w_[inner_[i]] > 0.0 && glm::dot(v, v) < sleep * sleep;
    velocities_[i] = asleep ? glm::vec4(0.0f) : glm::vec4(glm::vec3(v), 0.0f);
  }
}

}  // namespace rope
