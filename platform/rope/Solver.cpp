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
//      pairs of different ropes by a spatial hash and their exact distance), padded by how
//      far each rope can move this step: its speed, its heads' motion, and the motion of
//      any rope pushing it;
//   4. each sub-step: predict with gravity and damping, pin the ends, distance constraints
//      (a Gauss-Seidel sweep each way, four ropes side by side), long-range tethers from
//      the pinned ends, bending, rope–rope contacts (segments as capsules, so two ropes
//      cannot slip between particles; ropes pressed hard side by side ride over each
//      other), a speed limit, and collider contacts with friction last, so nothing is left
//      inside the board; velocities come from the positions, less what the contacts'
//      push-outs added (contacts do not bounce);
//   5. slow particles are put to sleep, contacts within the margin are reported, and the
//      collision handlers run; velocities they write are used by the next step.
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
  if (actor.solver_) actor.solver_->RemoveActor(actor);
  const std::vector<glm::vec3> start = actor.InitialPositions(settings.gravity);
  const RopeSettings& rs = actor.settings;
  Slot slot{&actor};
  slot.first = particleCount();
  slot.count = static_cast<int>(start.size());
  slot.segment = actor.segmentLength();
  slot.radius = std::max(0.0f, rs.radius);
  slot.invMass = rs.mass > 0.0f ? 1.0f / rs.mass : 0.0f;
  slot.stretchCompliance = std::max(0.0f, rs.stretchCompliance);
  slot.bendCompliance = std::max(0.0f, rs.bendCompliance);
  const int slotIndex = static_cast<int>(slots_.size());
  for (const glm::vec3& p : start) {
    x_.emplace_back(p);
    previous_.emplace_back(p);
    w_.push_back(slot.invMass);
    positions_.emplace_back(p, slot.invMass);
    velocities_.emplace_back(0.0f);
    radius_.push_back(slot.radius);
    slotOf_.push_back(slotIndex);
  }
  slots_.push_back(slot);
  actors_.push_back(&actor);
  actor.solver_ = this;
  actor.first_ = slot.first;
  RebuildSimplices();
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
  std::vector<Slot> kept;
  std::vector<glm::dvec3> x, prev;
  std::vector<double> w;
  std::vector<glm::vec4> pos, vel;
  std::vector<float> rad;
  std::vector<int> slotOf;
  for (Slot s : slots_) {
    if (s.removed) continue;
    const int from = s.first;
    s.first = static_cast<int>(pos.size());
    for (int i = from; i < from + s.count; ++i) {
      x.push_back(x_[i]);
      prev.push_back(previous_[i]);
      w.push_back(w_[i]);
      pos.push_back(positions_[i]);
      vel.push_back(velocities_[i]);
      rad.push_back(radius_[i]);
      slotOf.push_back(static_cast<int>(kept.size()));
    }
    s.actor->first_ = s.first;
    kept.push_back(s);
  }
  slots_ = std::move(kept);
  x_ = std::move(x);
  previous_ = std::move(prev);
  w_ = std::move(w);
  positions_ = std::move(pos);
  velocities_ = std::move(vel);
  radius_ = std::move(rad);
  slotOf_ = std::move(slotOf);
  RebuildSimplices();
}

void Solver::Publish() {
  for (size_t i = 0; i < x_.size(); ++i) positions_[i] = glm::vec4(glm::vec3(x_[i]), static_cast<float>(w_[i]));
}

void Solver::RebuildSimplices() {
  // Particles are kept packed, so simplex k is particle k; contacts name simplices.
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
    const bool stillThere = std::any_of(handlers_.begin(), handlers_.end(), [&](const Handler& x) { return x.id == h.id; });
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
  for (const auto& p : x_) mix(&p, sizeof(p));
  for (const auto& v : velocities_) mix(&v, sizeof(float) * 3);
  return h;
}

// --- stepping ----------------------------------------------------------------------------------

void Solver::Step(float dt) {
  if (needsCompact_) Compact();
  if (dt <= 0.0f) return;
  busy_ = true;
  ColliderWorld::GetInstance().Sync();
  UpdateTargets();
  GatherProxies();
  ComputeReach(dt);
  segmentPairs_.clear();
  if (settings.ropeCollisions) FindSegmentPairs();
  WidenReachAcrossPairs();
  FindColliderCandidates();
  const int n = std::max(1, settings.substeps);
  const float h = dt / static_cast<float>(n);
  for (int s = 0; s < n; ++s) Substep(h, static_cast<float>(s + 1) / static_cast<float>(n), s % 2 == 0);
  EndStep();
  Publish();
  ReportContacts();
  busy_ = false;
  Raise();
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
    for (int i = s.first; i < s.first + s.count; ++i) w_[i] = s.invMass;
    if (s.pinStart) w_[s.first] = 0.0;
    if (s.pinEnd) w_[s.first + s.count - 1] = 0.0;
  }
}

void Solver::Substep(float h, float blend, bool forward) {
  const glm::vec3 dv = settings.gravity * h;
  const float keep = std::max(0.0f, 1.0f - settings.damping * h);
  const size_t count = x_.size();
  for (size_t i = 0; i < count; ++i) {
    previous_[i] = x_[i];
    if (w_[i] == 0.0) continue;
    glm::vec4& v = velocities_[i];
    v = glm::vec4((glm::vec3(v) + dv) * keep, 0.0f);
    x_[i] += glm::dvec3(glm::vec3(v)) * static_cast<double>(h);
  }
  PinEnds(blend);
  SolveDistances(h, forward);
  SolveTethers();
  SolveBending(h);
  // Touches index particles; after a rope leaves they would point past the arrays.
  touches_.clear();
  if (!segmentPairs_.empty()) SolveRopeContacts(h);
  LimitSpeed(h);
  SolveColliderContacts();
  const double inv = 1.0 / h;
  for (size_t i = 0; i < count; ++i) velocities_[i] = glm::vec4(glm::vec3((x_[i] - previous_[i]) * inv), 0.0f);
  TakeBackPushes(h);
}

void Solver::PinEnds(float blend) {
  for (const Slot& s : slots_) {
    if (s.pinStart) x_[s.first] = glm::dvec3(glm::mix(s.startFrom, s.startTo, blend));
    if (s.pinEnd) x_[s.first + s.count - 1] = glm::dvec3(glm::mix(s.endFrom, s.endTo, blend));
  }
}

namespace {

// Runs fn(slot, k) for k = 0 .. steps(slot) - 1 over every rope, four ropes side by side:
// within a rope each k waits on the one before (a chain of square roots and divisions),
// so the processor overlaps the chains of different ropes instead.
template <class SlotT, class Steps, class Fn>
void Interleaved(const std::vector<SlotT>& slots, Steps steps, Fn fn) {
  constexpr size_t kLanes = 4;
  for (size_t g = 0; g < slots.size(); g += kLanes) {
    const size_t lanes = std::min(kLanes, slots.size() - g);
    int most = 0;
    for (size_t j = 0; j < lanes; ++j) most = std::max(most, steps(slots[g + j]));
    for (int k = 0; k < most; ++k)
      for (size_t j = 0; j < lanes; ++j)
        if (k < steps(slots[g + j])) fn(slots[g + j], k);
  }
}

// Pulls particles i and i + 1 towards `rest` apart, each by its share of the inverse mass.
// Particles on the same spot are parted along `apart` (down), so a rope squeezed into a
// point hangs out of it again.
inline void SolveSegment(glm::dvec3* x, const double* w, int i, double rest, double alpha, const glm::dvec3& apart) {
  const double wa = w[i], wb = w[i + 1];
  const double wsum = wa + wb + alpha;
  if (wsum <= 0.0) return;
  glm::dvec3 d = x[i + 1] - x[i];
  double len2 = glm::dot(d, d);
  if (len2 < 1e-24) {
    d = apart * 1e-12;
    len2 = 1e-24;
  }
  const glm::dvec3 corr = d * ((1.0 - rest / std::sqrt(len2)) / wsum);
  x[i] += corr * wa;
  x[i + 1] -= corr * wb;
}

// Pulls the middle of particles i, i + 1, i + 2 towards their centroid (a straight rope has
// it there): C = |x1 - centroid|, with gradients -n/3, 2n/3, -n/3.
inline void SolveBend(glm::dvec3* x, const double* w, int i, double alpha) {
  constexpr double kThird = 1.0 / 3.0;
  const double w0 = w[i], w1 = w[i + 1], w2 = w[i + 2];
  const double denom = (w0 + 4.0 * w1 + w2) / 9.0 + alpha;
  const glm::dvec3 d = x[i + 1] - (x[i] + x[i + 1] + x[i + 2]) * kThird;
  if (denom <= 0.0 || glm::dot(d, d) < 1e-24) return;
  const glm::dvec3 step = d * (-1.0 / denom);  // n (-C / denom)
  x[i] += step * (-kThird * w0);
  x[i + 1] += step * (2.0 * kThird * w1);
  x[i + 2] += step * (-kThird * w2);
}

}  // namespace

void Solver::SolveDistances(float h, bool forward) {
  // A sweep each way (symmetric Gauss-Seidel): one sweep leaves a rope resting across
  // another stretched by about 0.5 % at 10 sub-steps, two leave 0.3 %, and no end of the
  // rope is favoured. The first sweep's direction alternates between sub-steps.
  const double invH2 = 1.0 / (static_cast<double>(h) * h);
  glm::dvec3* x = x_.data();
  const double* w = w_.data();
  const auto segments = [](const Slot& s) { return s.count - 1; };
  const glm::vec3 g = settings.gravity;
  const glm::dvec3 apart = glm::length(g) > 0.0f ? glm::dvec3(glm::normalize(g)) : glm::dvec3(0, -1, 0);
  for (int pass = 0; pass < 2; ++pass) {
    const bool up = forward == (pass == 0);
    Interleaved(slots_, segments, [&](const Slot& s, int k) {
      const int i = s.first + (up ? k : s.count - 2 - k);
      SolveSegment(x, w, i, s.segment, s.stretchCompliance * invH2, apart);
    });
  }
}

void Solver::SolveTethers() {
  // Long-range tethers: no particle may be farther from a pinned end than the rope's length
  // between them. Each moves one particle only, so they hold the rope's length in one pass
  // where chained distance constraints need many. A rope pulled longer than its rest
  // length has its tethers lengthened in proportion, so it straightens evenly.
  for (const Slot& s : slots_) {
    if ((!s.pinStart && !s.pinEnd) || s.count < 3) continue;
    const glm::dvec3 a = x_[s.first], b = x_[s.first + s.count - 1];
    double scale = 1.0;
    const double rest = static_cast<double>(s.segment) * (s.count - 1);
    if (s.pinStart && s.pinEnd && rest > 0.0) scale = std::max(1.0, glm::length(b - a) / rest);
    const double unit = s.segment * scale;
    for (int k = 1; k + 1 < s.count; ++k) {
      const int i = s.first + k;
      if (w_[i] == 0.0) continue;
      if (s.pinStart) Tether(x_[i], a, unit * k);
      if (s.pinEnd) Tether(x_[i], b, unit * (s.count - 1 - k));
    }
  }
}

void Solver::Tether(glm::dvec3& x, const glm::dvec3& anchor, double reach) {
  const glm::dvec3 d = x - anchor;
  const double len2 = glm::dot(d, d);
  if (len2 > reach * reach) x = anchor + d * (reach / std::sqrt(len2));
}

void Solver::SolveBending(float h) {
  const double invH2 = 1.0 / (static_cast<double>(h) * h);
  glm::dvec3* x = x_.data();
  const double* w = w_.data();
  Interleaved(slots_, [](const Slot& s) { return s.count - 2; },
              [&](const Slot& s, int k) { SolveBend(x, w, s.first + k, s.bendCompliance * invH2); });
}

void Solver::LimitSpeed(float h) {
  // Constraints that cannot all hold (ropes jammed together, a head thrown across the
  // board) can push a particle ever further each sub-step; capping its motion keeps such a
  // tangle from blowing up while it sorts itself out.
  const double most = static_cast<double>(settings.maxSpeed) * h;
  if (most <= 0.0) return;
  for (size_t i = 0; i < x_.size(); ++i) {
    if (w_[i] == 0.0) continue;
    const glm::dvec3 moved = x_[i] - previous_[i];
    const double len2 = glm::dot(moved, moved);
    if (len2 > most * most) x_[i] = previous_[i] + moved * (most / std::sqrt(len2));
  }
}

void Solver::EndStep() {
  const float sleep2 = settings.sleepThreshold * settings.sleepThreshold;
  for (size_t i = 0; i < velocities_.size(); ++i) {
    glm::vec4& v = velocities_[i];
    if (w_[i] > 0.0 && v.x * v.x + v.y * v.y + v.z * v.z < sleep2) v = glm::vec4(0.0f);
  }
}

}  // namespace rope
