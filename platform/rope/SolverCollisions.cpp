// The rope solver's collisions: particles against the registry's colliders (with friction),
// the search for segment pairs of different ropes that may meet, and the per-step contact
// report. Rope pairs are pushed apart in SolverRopeContacts.cpp.
#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/rope/ColliderWorld.h"
#include "platform/rope/Friction.h"
#include "platform/rope/RopeActor.h"
#include "platform/rope/Solver.h"

namespace rope {

namespace {

bool IsUnder(const eng::GameObject* obj, const eng::GameObject* head) {
  if (!head) return false;
  for (const eng::Transform* t = &obj->transform(); t; t = t->parent())
    if (&t->gameObject() == head) return true;
  return false;
}

constexpr float kReachSlack = 1e-3f;  // m added to every reach, for rounding

// Spheres as (centre, radius). Boxes meet across their corners where spheres do not: a
// segment's sphere around its middle, grown by its pad, rules out most of those pairs
// before their exact gap is measured.
inline bool SpheresMeet(const glm::vec4& a, const glm::vec4& b) {
  const glm::vec3 d = glm::vec3(a) - glm::vec3(b);
  const float reach = a.w + b.w;
  return glm::dot(d, d) < reach * reach;
}

}  // namespace

void Solver::ComputeReach(float dt) {
  // How far a rope's particles may move this step: its fastest particle's last speed with
  // some slack, a fall from rest, and the pull of its heads (a rope at rest that is
  // suddenly dragged moves as fast as its head). One figure per rope: an inextensible
  // chain yanked anywhere moves everywhere.
  const float fall = glm::length(settings.gravity) * dt * dt + kReachSlack;
  for (Slot& s : slots_) {
    float fastest2 = 0.0f;
    for (int p = s.first; p < s.first + s.count; ++p) {
      const glm::vec4& v = velocities_[p];
      fastest2 = std::max(fastest2, v.x * v.x + v.y * v.y + v.z * v.z);
    }
    s.reach = 1.5f * std::sqrt(fastest2) * dt + fall + s.headMotion;
  }
}

void Solver::WidenReachAcrossPairs() {
  // A rope in contact can be shoved as far as the rope pushing it moves: without this a
  // fast rope presses a resting one into the board before the board is looked for.
  for (const SegmentPair& pair : segmentPairs_) {
    Slot& a = slots_[slotOf_[pair.p]];
    Slot& b = slots_[slotOf_[pair.q]];
    a.reach = b.reach = std::max(a.reach, b.reach);
  }
}

void Solver::GatherProxies() {
  proxies_.clear();
  const auto& handles = ColliderWorld::GetInstance().colliderHandles();
  for (size_t h = 0; h < handles.size(); ++h) {
    phys::Collider* c = handles[h].Owner();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (!(settings.colliderLayers & phys::LayerBit(c->layer()))) continue;
    // A rope's own volume (the tangle check's hull) is not a wall: ropes meet each other
    // through their particles.
    if (c->gameObject().GetComponent<RopeActor>()) continue;
    const phys::Shape shape = c->WorldShape();
    Proxy& px = proxies_.emplace_back();
    px.shape = shape;
    px.bounds = shape.ComputeBounds();
    px.handle = static_cast<int>(h);
    px.trigger = c->isTrigger;
    px.object = &c->gameObject();
    px.centre = glm::dvec3(shape.a);
    for (int axis = 0; axis < 3; ++axis) px.axes[axis] = glm::dvec3(shape.basis[axis]);
    px.aligned = shape.basis == glm::mat3(1.0f);
    px.half = glm::dvec3(shape.halfExtents);
  }
}

void Solver::FindColliderCandidates() {
  colliderCandidates_.clear();
  pushCandidates_.clear();
  if (proxies_.empty()) return;
  std::vector<int> near;
  for (const Slot& s : slots_) {
    // Colliders within the margin are also reported, so they are looked for that much further.
    const float reach = s.radius + s.reach + settings.collisionMargin;
    phys::Bounds box{glm::vec3(1e30f), glm::vec3(-1e30f)};
    for (int p = s.inner; p <= Last(s); p += kNext) {
      box.min = glm::min(box.min, glm::vec3(x_[p]));
      box.max = glm::max(box.max, glm::vec3(x_[p]));
    }
    box = box.Expanded(reach);
    const eng::GameObject* start = s.actor->startHead.get();
    const eng::GameObject* end = s.actor->endHead.get();
    near.clear();
    for (size_t k = 0; k < proxies_.size(); ++k) {
      const Proxy& px = proxies_[k];
      // The heads hold the rope's ends inside their own colliders.
      if (IsUnder(px.object, start) || IsUnder(px.object, end)) continue;
      if (px.bounds.Intersects(box)) near.push_back(static_cast<int>(k));
    }
    if (near.empty()) continue;
    for (int p = s.inner; p <= Last(s); p += kNext) {
      const glm::vec3 x(x_[p]);
      const phys::Bounds pb{x - reach, x + reach};
      for (int k : near) {
        if (!pb.Intersects(proxies_[k].bounds)) continue;
        colliderCandidates_.push_back({p, k});
        // Pinned particles follow their heads; triggers only report.
        if (!proxies_[k].trigger && w_[p] != 0.0) pushCandidates_.push_back({p, k});
      }
    }
  }
}

void Solver::FindSegmentPairs() {
  // Boxes in three tiers: each segment's, padded by its radius and its rope's reach this
  // step (two boxes that stay apart hold segments that cannot meet); each run of
  // kChunk segments'; each rope's. Ropes are swept along x, and only boxes of ropes that
  // overlap are opened, so ropes lying side by side cost next to nothing.
  constexpr int kChunk = 8;
  segBoxes_.resize(x_.size());
  segSpheres_.resize(x_.size());
  chunks_.clear();
  ropeBoxes_.clear();
  for (size_t si = 0; si < slots_.size(); ++si) {
    const Slot& s = slots_[si];
    if (s.count < 2 || s.held) continue;  // a rope in the hand passes over the others
    const float pad = s.radius + s.reach;
    const int firstChunk = static_cast<int>(chunks_.size());
    for (int p = s.inner; p < Last(s); p += kChunk * kNext) {
      Chunk c{p, std::min(p + kChunk * kNext, Last(s)), {glm::vec3(1e30f), glm::vec3(-1e30f)}};
      for (int q = c.begin; q < c.end; q += kNext) {
        const glm::vec3 a(x_[q]), b(x_[q + kNext]);
        segBoxes_[q] = {glm::min(a, b) - pad, glm::max(a, b) + pad};
        segSpheres_[q] = glm::vec4((a + b) * 0.5f, 0.5f * glm::length(b - a) + pad + kReachSlack);
        c.box = {glm::min(c.box.min, segBoxes_[q].min), glm::max(c.box.max, segBoxes_[q].max)};
      }
      chunks_.push_back(c);
    }
    RopeBox r{static_cast<int>(si), firstChunk, static_cast<int>(chunks_.size()), chunks_[firstChunk].box};
    for (int c = firstChunk; c < r.chunkEnd; ++c)
      r.box = {glm::min(r.box.min, chunks_[c].box.min), glm::max(r.box.max, chunks_[c].box.max)};
    ropeBoxes_.push_back(r);
  }
  std::sort(ropeBoxes_.begin(), ropeBoxes_.end(), [](const RopeBox& a, const RopeBox& b) {
    return a.box.min.x < b.box.min.x || (a.box.min.x == b.box.min.x && a.slot < b.slot);
  });
  boxPairs_.clear();
  for (size_t i = 0; i < ropeBoxes_.size(); ++i)
    for (size_t j = i + 1; j < ropeBoxes_.size() && ropeBoxes_[j].box.min.x <= ropeBoxes_[i].box.max.x; ++j)
      if (ropeBoxes_[i].box.Intersects(ropeBoxes_[j].box)) PairRopes(ropeBoxes_[i], ropeBoxes_[j]);
  // Boxes alone keep about four times as many pairs as can meet where ropes cross.
  boxGaps_.resize(boxPairs_.size());
  SegmentGaps(x_.x.data(), x_.y.data(), x_.z.data(), kNext, boxPairs_.data(), static_cast<int>(boxPairs_.size()),
              boxGaps_.data());
  pairMark_.clear();
  for (size_t k = 0; k < boxPairs_.size(); ++k) {
    const SegmentPair& pair = boxPairs_[k];
    const bool meet = boxGaps_[k] < 0.0 ? CanMeet(pair.p, pair.q) : boxGaps_[k] < MeetLimit2(pair.p, pair.q);
    if (!meet || HeldTogether(pair.p, pair.q)) continue;
    segmentPairs_.push_back(pair);
    // Travel starts at 0; -1: to be measured.
    pairMark_.push_back(boxGaps_[k] < 0.0 ? -1.0 : Mark(std::sqrt(boxGaps_[k]), Reach(pair.p, pair.q), 0.0));
  }
  StartTravel();
}

void Solver::PairRopes(const RopeBox& a, const RopeBox& b) {
  for (int ca = a.chunkBegin; ca < a.chunkEnd; ++ca) {
    const Chunk& A = chunks_[ca];
    if (!A.box.Intersects(b.box)) continue;
    for (int cb = b.chunkBegin; cb < b.chunkEnd; ++cb) {
      const Chunk& B = chunks_[cb];
      if (!A.box.Intersects(B.box)) continue;
      for (int p = A.begin; p < A.end; p += kNext) {
        if (!segBoxes_[p].Intersects(B.box)) continue;
        for (int q = B.begin; q < B.end; q += kNext)
          if (segBoxes_[p].Intersects(segBoxes_[q]) && SpheresMeet(segSpheres_[p], segSpheres_[q]))
            boxPairs_.push_back({p, q});
      }
    }
  }
}

bool Solver::HeldTogether(int p, int q) const {
  // Two ropes whose ends are held on (nearly) one spot can never part there: pushing them
  // apart would only shake both ends. Their heads' colliders keep other ropes off.
  const int pinA = Pinned(p) ? p : Pinned(p + kNext) ? p + kNext : -1;
  const int pinB = Pinned(q) ? q : Pinned(q + kNext) ? q + kNext : -1;
  if (pinA < 0 || pinB < 0) return false;
  const double reach = Reach(p, q);
  const glm::dvec3 d = x_[pinA] - x_[pinB];
  return glm::dot(d, d) < reach * reach;
}

bool Solver::Pinned(int i) const {
  const Slot& s = slots_[slotOf_[i]];  // a sleeping rope's particles are still, not pinned
  return s.invMass == 0.0f || (s.pinStart && i == s.inner) || (s.pinEnd && i == Last(s));
}

double Solver::MeetLimit2(int p, int q) const {
  // Each end moves at most its rope's reach, so the segments do too: they can touch this
  // step only if they are within both reaches of touching now.
  const Slot& a = slots_[slotOf_[p]];
  const Slot& b = slots_[slotOf_[q]];
  const double limit = a.radius + b.radius + a.reach + b.reach;
  return limit * limit;
}

bool Solver::CanMeet(int p, int q) const {
  double s = 0.0, t = 0.0;
  phys::ClosestSegmentParams(x_[p], x_[p + kNext], x_[q], x_[q + kNext], s, t);
  const glm::dvec3 d = glm::mix(x_[p], x_[p + kNext], s) - glm::mix(x_[q], x_[q + kNext], t);
  return glm::dot(d, d) < MeetLimit2(p, q);
}

LE_VECTOR_CLONES void Solver::SolveColliderContacts() {
  pushedOut_.clear();
  const double mus = settings.staticFriction, muk = settings.dynamicFriction;
  for (const ParticleCandidate& cand : pushCandidates_) {
    const int i = cand.particle;
    glm::dvec3 normal;
    double depth;
    if (!PushOut(proxies_[cand.proxy], i, normal, depth)) continue;
    const glm::dvec3 out = x_[i] + normal * depth;
    // Filled field by field: a whole struct built on the stack and copied in stalls on the
    // store of its first field.
    Pushed& pushed = pushedOut_.emplace_back();
    pushed.particle = i;
    pushed.n = normal;
    pushed.pushed = depth;
    // Colliders hold still within a step, so the particle's own motion is the slip.
    const glm::dvec3 moved = out - previous_[i];
    const glm::dvec3 slip = moved - normal * glm::dot(moved, normal);
    const double slip2 = glm::dot(slip, slip), hold = mus * depth;
    const double share = slip2 < hold * hold ? 1.0
                         : slip2 <= 1e-24    ? 0.0
                                             : FrictionShare(std::sqrt(slip2), depth, mus, muk);
    x_.Set(i, out - slip * share);
  }
}

[[gnu::always_inline]] inline bool Solver::PushOut(const Proxy& px, int i, glm::dvec3& normal, double& depth) const {
  const double radius = radius_[i];
  if (px.shape.kind == phys::ShapeKind::Box) {
    // Nearly every contact is a particle on the board's top face: a face needs no square
    // root, and the answer is the one SphereContact gives.
    const glm::dvec3 rel = x_[i] - px.centre;
    // A board lying square needs no turning into its frame.
    const glm::dvec3 q =
        px.aligned ? rel : glm::dvec3(glm::dot(px.axes[0], rel), glm::dot(px.axes[1], rel), glm::dot(px.axes[2], rel));
    const glm::dvec3 d = glm::dvec3(std::abs(q.x), std::abs(q.y), std::abs(q.z)) - px.half;  // glm::abs branches
    if ((d.x > 0.0) + (d.y > 0.0) + (d.z > 0.0) <= 1) {
      const int axis = d.x > d.y ? (d.x > d.z ? 0 : 2) : (d.y > d.z ? 1 : 2);
      depth = radius - d[axis];
      if (depth <= 0.0) return false;
      normal = q[axis] < 0.0 ? -px.axes[axis] : px.axes[axis];
      if (depth <= radius) return true;
    }
  }
  return PushOutOfShape(px, i, normal, depth);
}

bool Solver::PushOutOfShape(const Proxy& px, int i, glm::dvec3& normal, double& depth) const {
  phys::SurfaceContact c;
  if (!phys::SphereContact(px.shape, glm::vec3(x_[i]), radius_[i], c) || c.distance >= 0.0f) return false;
  float d = -c.distance;
  if (d > radius_[i]) d = ThroughTheSide(px.shape, i, c);
  normal = glm::dvec3(c.normal);
  depth = d;
  return true;
}

LE_VECTOR_CLONES void Solver::TakeBackPushes(float h) {
  // Contacts are inelastic: the speed a push-out gave (the push over the sub-step) is taken
  // back, or ropes pressed together by constraints that cannot all hold would bounce off
  // each other on every sub-step and jitter.
  const double inv = 1.0 / h;
  for (const Touch& c : touches_) {
    const glm::dvec3 va = glm::mix(v_[c.a], v_[c.a + kNext], c.s), vb = glm::mix(v_[c.b], v_[c.b + kNext], c.t);
    const double apart = std::min(glm::dot(va - vb, c.n), c.pushed * inv);
    if (apart <= 0.0) continue;
    const glm::dvec3 impulse = c.n * (apart * c.scale);
    v_.Add(c.a, -impulse * c.wa0);
    v_.Add(c.a + kNext, -impulse * c.wa1);
    v_.Add(c.b, impulse * c.wb0);
    v_.Add(c.b + kNext, impulse * c.wb1);
  }
  for (const Pushed& p : pushedOut_) {
    const double away = std::min(glm::dot(v_[p.particle], p.n), p.pushed * inv);
    if (away > 0.0) v_.Add(p.particle, -p.n * away);
  }
}

float Solver::ThroughTheSide(const phys::Shape& shape, int i, phys::SurfaceContact& c) const {
  // The centre went right inside: the nearest face may be the far one (the underside of a
  // thin board). Leave through the side it came in by, as seen from where it started this
  // sub-step, if it was outside then.
  phys::SurfaceContact before;
  if (!phys::SphereContact(shape, glm::vec3(previous_[i]), 0.0f, before) || before.distance <= 0.0f) return -c.distance;
  const float depth = radius_[i] - glm::dot(glm::vec3(x_[i]) - before.point, before.normal);
  c.normal = before.normal;
  return std::max(depth, 0.0f);
}

void Solver::ReportContacts() {
  event_.contacts.clear();
  for (const ParticleCandidate& cand : colliderCandidates_) {
    const Proxy& px = proxies_[cand.proxy];
    phys::SurfaceContact c;
    if (!phys::SphereContact(px.shape, glm::vec3(x_[cand.particle]), radius_[cand.particle], c)) continue;
    if (c.distance >= settings.collisionMargin) continue;
    event_.contacts.push_back({c.distance, outer_[cand.particle], px.handle, c.point, c.normal});
  }
}

}  // namespace rope
