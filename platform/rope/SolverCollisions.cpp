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
inline float FrictionShare(float slip, float depth, float staticMu, float dynamicMu) {
  if (slip <= 1e-12f) return 0.0f;
  if (slip < staticMu * depth) return 1.0f;
  return std::min(dynamicMu * depth / slip, 1.0f);
}

}  // namespace

float Solver::Margin(int particle, float dt) const {
  const glm::vec4& v = velocities_[particle];
  const float speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // Room for this step's motion: last step's speed with some slack, plus a fall from rest.
  return 1.5f * speed * dt + glm::length(settings.gravity) * dt * dt + settings.collisionMargin;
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

void Solver::FindColliderCandidates(float dt) {
  colliderCandidates_.clear();
  if (proxies_.empty()) return;
  std::vector<int> near;
  std::vector<float> reach;
  for (const Slot& s : slots_) {
    reach.resize(s.count);
    phys::Bounds box{glm::vec3(1e30f), glm::vec3(-1e30f)};
    for (int i = 0; i < s.count; ++i) {
      const int p = s.first + i;
      reach[i] = radius_[p] + Margin(p, dt);
      box.min = glm::min(box.min, glm::vec3(x_[p]) - reach[i]);
      box.max = glm::max(box.max, glm::vec3(x_[p]) + reach[i]);
    }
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
    for (int i = 0; i < s.count; ++i) {
      const glm::vec3 x(x_[s.first + i]);
      const phys::Bounds pb{x - reach[i], x + reach[i]};
      for (int k : near)
        if (pb.Intersects(proxies_[k].bounds)) colliderCandidates_.push_back({s.first + i, k});
    }
  }
}

void Solver::FindSegmentPairs(float dt) {
  // Each segment's box, padded by its radius and its particles' reach this step.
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
      const float pad = s.radius + 0.5f * std::max(Margin(p, dt), Margin(p + 1, dt));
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
    // Exactly crossing: the later rope goes on top.
    const glm::vec3 n = dist > 1e-6f ? d / dist : (slotOf_[a0] > slotOf_[b0] ? up : -up);
    const float wa0 = static_cast<float>(w_[a0]) * (1 - s), wa1 = static_cast<float>(w_[a1]) * s;
    const float wb0 = static_cast<float>(w_[b0]) * (1 - t), wb1 = static_cast<float>(w_[b1]) * t;
    const float wsum = wa0 * (1 - s) + wa1 * s + wb0 * (1 - t) + wb1 * t;
    if (wsum <= 0.0f) continue;
    const float depth = reach - dist;
    auto apply = [&](glm::vec3 impulse) {
      x_[a0] += glm::dvec3(impulse * wa0);
      x_[a1] += glm::dvec3(impulse * wa1);
      x_[b0] -= glm::dvec3(impulse * wb0);
      x_[b1] -= glm::dvec3(impulse * wb1);
    };
    apply(n * (depth / wsum));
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
