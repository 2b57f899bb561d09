// The rope solver's collisions: particles against the registry's colliders (with friction),
// rope segments against the segments of other ropes, and the per-step contact report.
#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/rope/ColliderWorld.h"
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

// Cells of the segment hash.
struct Cell {
  int x, y, z;
  bool operator==(const Cell& o) const { return x == o.x && y == o.y && z == o.z; }
};

inline std::uint32_t HashCell(const Cell& c, std::uint32_t mask) {
  const std::uint32_t h = static_cast<std::uint32_t>(c.x) * 73856093u ^
                          static_cast<std::uint32_t>(c.y) * 19349663u ^
                          static_cast<std::uint32_t>(c.z) * 83492791u;
  return h & mask;
}

// Keeps a contact's sliding within the friction cone: `slip` is the tangential motion of
// this sub-step; the returned share of it is taken back.
// Two ropes pressed hard into each other side by side cannot both stay down: round ropes
// wedge, and one rides up over the other. A contact that is deep and nearly level gets its
// normal tilted up for the rope going over (a from b when `aOver`), up to 45 degrees at
// half the combined radius; a shallow one pushes sideways as it is.
inline glm::vec3 RideOver(glm::vec3 n, glm::vec3 up, float depthShare, bool aOver) {
  constexpr float kFrom = 0.2f, kLevel = 0.5f;
  const float rise = glm::dot(n, up);
  if (depthShare <= kFrom || std::abs(rise) > kLevel) return n;
  const float sign = rise > 0.05f ? 1.0f : rise < -0.05f ? -1.0f : (aOver ? 1.0f : -1.0f);
  const float tilt = std::min(1.0f, (depthShare - kFrom) / (0.5f - kFrom));
  return glm::normalize(n + up * (sign * tilt));
}

inline float FrictionShare(float slip, float depth, float staticMu, float dynamicMu) {
  if (slip <= 1e-12f) return 0.0f;
  if (slip < staticMu * depth) return 1.0f;
  return std::min(dynamicMu * depth / slip, 1.0f);
}

}  // namespace

void Solver::ComputeReach(float dt) {
  // How far a rope's particles may move this step: its fastest particle's last speed with
  // some slack, a fall from rest, and the pull of its heads (a rope at rest that is
  // suddenly dragged moves as fast as its head). One figure per rope: an inextensible
  // chain yanked anywhere moves everywhere.
  const float fall = glm::length(settings.gravity) * dt * dt + settings.collisionMargin;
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
    proxies_.push_back({shape, shape.ComputeBounds(), static_cast<int>(h), c->isTrigger, &c->gameObject()});
  }
}

void Solver::FindColliderCandidates() {
  colliderCandidates_.clear();
  if (proxies_.empty()) return;
  std::vector<int> near;
  for (const Slot& s : slots_) {
    const float reach = s.radius + s.reach;
    phys::Bounds box{glm::vec3(1e30f), glm::vec3(-1e30f)};
    for (int p = s.first; p < s.first + s.count; ++p) {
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
    for (int p = s.first; p < s.first + s.count; ++p) {
      const glm::vec3 x(x_[p]);
      const phys::Bounds pb{x - reach, x + reach};
      for (int k : near)
        if (pb.Intersects(proxies_[k].bounds)) colliderCandidates_.push_back({p, k});
    }
  }
}

void Solver::FindSegmentPairs() {
  // Each segment's box, padded by its radius and its particles' reach this step, so two
  // boxes that stay apart hold segments that cannot meet.
  struct Seg {
    int p;
    int slot;
    phys::Bounds box;
    Cell cell;
  };
  std::vector<Seg> segs;
  float cellSize = 0.0f;
  for (size_t si = 0; si < slots_.size(); ++si) {
    const Slot& s = slots_[si];
    for (int p = s.first; p + 1 < s.first + s.count; ++p) {
      const float pad = s.radius + s.reach;
      const glm::vec3 a(x_[p]), b(x_[p + 1]);
      phys::Bounds box{glm::min(a, b) - pad, glm::max(a, b) + pad};
      const glm::vec3 size = box.size();
      cellSize = std::max({cellSize, size.x, size.y, size.z});
      segs.push_back({p, static_cast<int>(si), box, {}});
    }
  }
  if (segs.size() < 2 || slots_.size() < 2 || cellSize <= 0.0f) return;
  // With cells as large as the largest box, boxes that overlap have centres in
  // neighbouring cells.
  const float inv = 1.0f / cellSize;
  std::uint32_t tableSize = 1;
  while (tableSize < 2 * segs.size()) tableSize <<= 1;
  const std::uint32_t mask = tableSize - 1;
  std::vector<int> start(tableSize + 1, 0), order(segs.size());
  for (Seg& g : segs) {
    const glm::vec3 c = g.box.center() * inv;
    g.cell = {static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
              static_cast<int>(std::floor(c.z))};
    ++start[HashCell(g.cell, mask) + 1];
  }
  for (std::uint32_t i = 0; i < tableSize; ++i) start[i + 1] += start[i];
  std::vector<int> fill(start.begin(), start.end() - 1);
  for (size_t i = 0; i < segs.size(); ++i) order[fill[HashCell(segs[i].cell, mask)]++] = static_cast<int>(i);
  for (size_t i = 0; i < segs.size(); ++i) {
    const Seg& g = segs[i];
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dz = -1; dz <= 1; ++dz) {
          const Cell c{g.cell.x + dx, g.cell.y + dy, g.cell.z + dz};
          const std::uint32_t bucket = HashCell(c, mask);
          for (int e = start[bucket]; e < start[bucket + 1]; ++e) {
            const int j = order[e];
            const Seg& o = segs[j];
            if (j <= static_cast<int>(i) || o.slot == g.slot || !(o.cell == c)) continue;
            if (g.box.Intersects(o.box)) segmentPairs_.push_back({g.p, o.p});
          }
        }
  }
}

void Solver::SolveColliderContacts() {
  const float mus = settings.staticFriction, muk = settings.dynamicFriction;
  for (const ParticleCandidate& cand : colliderCandidates_) {
    const Proxy& px = proxies_[cand.proxy];
    const int i = cand.particle;
    if (px.trigger || w_[i] == 0.0) continue;
    phys::SurfaceContact c;
    if (!phys::SphereContact(px.shape, glm::vec3(x_[i]), radius_[i], c) || c.distance >= 0.0f) continue;
    const float depth = -c.distance;
    x_[i] += glm::dvec3(c.normal * depth);
    // Colliders hold still within a step, so the particle's own motion is the slip.
    const glm::vec3 moved(x_[i] - previous_[i]);
    const glm::vec3 slip = moved - c.normal * glm::dot(moved, c.normal);
    const float share = FrictionShare(glm::length(slip), depth, mus, muk);
    if (share > 0.0f) x_[i] -= glm::dvec3(slip * share);
  }
}

void Solver::SolveRopeContacts() {
  const glm::vec3 up = glm::length(settings.gravity) > 0.0f ? -glm::normalize(settings.gravity) : glm::vec3(0, 1, 0);
  const float mu = settings.ropeFriction;
  for (const SegmentPair& pair : segmentPairs_) {
    const int a0 = pair.p, a1 = pair.p + 1, b0 = pair.q, b1 = pair.q + 1;
    // Worked relative to one end, where floats are precise enough.
    const glm::dvec3 base = x_[a0];
    const glm::vec3 pa0(0.0f), pa1(x_[a1] - base), pb0(x_[b0] - base), pb1(x_[b1] - base);
    float s = 0.0f, t = 0.0f;
    phys::ClosestSegmentParams(pa0, pa1, pb0, pb1, s, t);
    const glm::vec3 d = glm::mix(pa0, pa1, s) - glm::mix(pb0, pb1, t);
    const float dist = glm::length(d);
    const float reach = radius_[a0] + radius_[b0];
    if (dist >= reach) continue;
    const float wa0 = static_cast<float>(w_[a0]) * (1 - s), wa1 = static_cast<float>(w_[a1]) * s;
    const float wb0 = static_cast<float>(w_[b0]) * (1 - t), wb1 = static_cast<float>(w_[b1]) * t;
    const float mobileA = wa0 * (1 - s) + wa1 * s, mobileB = wb0 * (1 - t) + wb1 * t;
    const float wsum = mobileA + mobileB;
    if (wsum <= 0.0f) continue;
    const float depth = reach - dist;
    // Which rope goes over when they meet level: the one that can move (a rope pressed by a
    // head rides over it), else the later one. Exactly crossing, that one goes on top.
    const bool aOver = mobileA > 2.0f * mobileB || (mobileB <= 2.0f * mobileA && slotOf_[a0] > slotOf_[b0]);
    const glm::vec3 n = RideOver(dist > 1e-6f ? d / dist : (aOver ? up : -up), up, depth / reach, aOver);
    auto apply = [&](glm::vec3 impulse) {
      x_[a0] += glm::dvec3(impulse * wa0);
      x_[a1] += glm::dvec3(impulse * wa1);
      x_[b0] -= glm::dvec3(impulse * wb0);
      x_[b1] -= glm::dvec3(impulse * wb1);
    };
    // A tilted normal lifts; push far enough along it to clear the overlap all the same.
    apply(n * (depth / (glm::dot(n, d) > 0.0f && dist > 1e-6f ? glm::dot(n, d) / dist : 1.0f) / wsum));
    // Friction on the two contact points' slip past each other during this sub-step.
    const glm::vec3 moveA = glm::mix(glm::vec3(x_[a0] - previous_[a0]), glm::vec3(x_[a1] - previous_[a1]), s);
    const glm::vec3 moveB = glm::mix(glm::vec3(x_[b0] - previous_[b0]), glm::vec3(x_[b1] - previous_[b1]), t);
    const glm::vec3 rel = moveA - moveB;
    const glm::vec3 slip = rel - n * glm::dot(rel, n);
    const float share = FrictionShare(glm::length(slip), depth, mu, mu);
    if (share > 0.0f) apply(-slip * (share / wsum));
  }
}

void Solver::ReportContacts() {
  event_.contacts.clear();
  for (const ParticleCandidate& cand : colliderCandidates_) {
    const Proxy& px = proxies_[cand.proxy];
    phys::SurfaceContact c;
    if (!phys::SphereContact(px.shape, glm::vec3(x_[cand.particle]), radius_[cand.particle], c)) continue;
    if (c.distance >= settings.collisionMargin) continue;
    event_.contacts.push_back({c.distance, cand.particle, px.handle, c.point, c.normal});
  }
}

}  // namespace rope
