// Small rope scenes shared by the rope tests and the rope benchmark: a solver, heads,
// ropes between them and a board, built the way content builds them.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/rope/RopeActor.h"
#include "platform/rope/Solver.h"

namespace ropescene {

struct Rope {
  eng::GameObject* object = nullptr;
  rope::RopeActor* actor = nullptr;
  eng::GameObject* start = nullptr;  ///< head the first particle follows
  eng::GameObject* end = nullptr;    ///< head the last particle follows
};

inline rope::Solver* MakeSolver(const rope::SolverSettings& settings = {}) {
  auto* obj = eng::GameObject::Create("RopeSolver");
  auto* solver = obj->AddComponent<rope::Solver>();
  solver->settings = settings;
  return solver;
}

inline eng::GameObject* MakeHead(const std::string& name, glm::vec3 position) {
  auto* head = eng::GameObject::Create(name);
  head->transform().SetPosition(position);
  return head;
}

/// A rope between two new heads at `a` and `b`; a rope longer than the gap starts as an
/// arc bowing towards `bow`.
inline Rope MakeRope(rope::Solver& solver, const std::string& name, glm::vec3 a, glm::vec3 b, float length,
                     int particles, float radius = 0.08f, glm::vec3 bow = {0, 1, 0}) {
  eng::Engine& engine = eng::Engine::Current();
  engine.BeginBuild();
  Rope r;
  r.start = MakeHead(name + ".start", a);
  r.end = MakeHead(name + ".end", b);
  r.object = eng::GameObject::Create(name);
  r.object->set_tag("Rasi");
  r.object->transform().SetParent(&solver.transform());
  r.actor = r.object->AddComponent<rope::RopeActor>();
  r.actor->settings.particleCount = particles;
  r.actor->settings.restLength = length;
  r.actor->settings.radius = radius;
  r.actor->startHead = r.start;
  r.actor->endHead = r.end;
  r.actor->bowDirection = bow;
  engine.EndBuild();
  return r;
}

/// A rope laid from `a` to `b` like MakeRope's whose ends then hang free: its heads let go
/// of it once it is in the solver.
inline Rope MakeFreeRope(rope::Solver& solver, const std::string& name, glm::vec3 a, glm::vec3 b, float length,
                         int particles) {
  Rope r = MakeRope(solver, name, a, b, length, particles);
  r.actor->startHead = nullptr;
  r.actor->endHead = nullptr;
  return r;
}

/// A solid box whose top face is at height `top`.
inline eng::GameObject* MakeBoard(float top, glm::vec3 size = {40.0f, 1.0f, 40.0f}, glm::vec3 centreXZ = {0, 0, 0}) {
  auto* board = eng::GameObject::Create("Board");
  board->transform().SetPosition({centreXZ.x, top - size.y * 0.5f, centreXZ.z});
  board->AddComponent<phys::BoxCollider>()->size = size;
  return board;
}

/// Largest (segment length / rest segment length - 1) over the rope.
inline float MaxSegmentStretch(const rope::RopeActor& actor) {
  const std::vector<glm::vec3> p = actor.ParticlePositions();
  float worst = 0.0f;
  for (size_t i = 1; i < p.size(); ++i)
    worst = std::max(worst, glm::length(p[i] - p[i - 1]) / actor.segmentLength() - 1.0f);
  return worst;
}

/// Two ropes on a board: `lying` runs along x across the middle, heads at x = -2.5 and
/// 2.5; `dragged` runs along z from a head at z = -3 to a head at (0, headHeight, -1) that
/// a test drags across the first rope. Both 40 particles, radius 0.08.
struct CrossingPair {
  Rope lying, dragged;
};
inline CrossingPair MakeCrossingPair(rope::Solver& solver, float headHeight) {
  const float r = 0.08f;
  MakeBoard(0.0f);
  CrossingPair pair;
  pair.lying = MakeRope(solver, "lying", {-2.5f, r, 0}, {2.5f, r, 0}, 5.2f, 40, r);
  pair.dragged = MakeRope(solver, "dragged", {0, r, -3.0f}, {0, headHeight, -1.0f}, 2.4f, 40, r);
  return pair;
}

/// Smallest gap between the surfaces of two ropes (segment capsules), m.
inline float RopeGap(const rope::RopeActor& a, const rope::RopeActor& b);

/// Moves `head` in a straight line to `to` at `speed` m/s, one step of `dt` s at a time,
/// calling `frame()` after each.
template <class Frame>
void DragHead(eng::GameObject* head, glm::vec3 to, float speed, double dt, Frame&& frame) {
  const glm::vec3 from = head->transform().position();
  const float length = glm::length(to - from);
  const int frames = std::max(1, static_cast<int>(std::ceil(length / (speed * dt))));
  for (int f = 1; f <= frames; ++f) {
    head->transform().SetPosition(glm::mix(from, to, static_cast<float>(f) / frames));
    frame();
  }
}

/// Two 40-particle ropes of radius 0.08 at rest across each other on a board, as the
/// tangle check meets them: `under` along x settles for 0.5 s, then `over` along z is laid
/// across it and both settle for 3 s. `settle(seconds)` runs the engine.
template <class Settle>
std::vector<Rope> MakeRestingCross(rope::Solver& solver, Settle&& settle) {
  const float r = 0.08f;
  MakeBoard(0.0f);
  std::vector<Rope> ropes;
  ropes.push_back(MakeRope(solver, "under", {-2.5f, r, 0}, {2.5f, r, 0}, 5.0f, 40, r));
  settle(0.5);
  ropes.push_back(MakeRope(solver, "over", {0, r, -2.5f}, {0, r, 2.5f}, 5.3f, 40, r, {0, 1, 0}));
  settle(3.0);
  return ropes;
}

/// `count` ropes of `particles` particles dropped onto a board in lattices of eight: in each,
/// four run along x and four along z, evenly spaced, so every rope crosses the four of the
/// other way. Particles sit about a radius apart along a rope (40 particles: 3 m between
/// the heads). Heads sit on the board; each rope is 5 % longer than the gap between its
/// heads and starts as an arch. Lattices stand side by side along x, so more ropes cost
/// more in proportion and nothing else changes.
inline std::vector<Rope> MakeLattice(rope::Solver& solver, int count, int particles, float radius = 0.08f) {
  constexpr int kPerLattice = 8, kHalf = kPerLattice / 2;
  const float span = 0.95f * radius * static_cast<float>(std::max(particles, 2) - 1);
  const float spacing = span / static_cast<float>(kHalf + 1), pitch = span + 1.0f;
  const int lattices = std::max(1, (count + kPerLattice - 1) / kPerLattice);
  const float width = pitch * static_cast<float>(lattices);
  MakeBoard(0.0f, {width + 4.0f, 1.0f, span + 4.0f}, {width * 0.5f, 0, span * 0.5f});
  std::vector<Rope> ropes;
  for (int i = 0; i < count; ++i) {
    const float x0 = pitch * static_cast<float>(i / kPerLattice);
    const int k = i % kPerLattice;
    const bool alongX = k < kHalf;
    const float at = spacing * static_cast<float>((alongX ? k : k - kHalf) + 1);
    // The second half starts above the first, so where they cross it lies on top.
    const float lift = alongX ? radius : 4.0f * radius;
    const glm::vec3 a = alongX ? glm::vec3(x0, lift, at) : glm::vec3(x0 + at, lift, 0);
    const glm::vec3 b = alongX ? glm::vec3(x0 + span, lift, at) : glm::vec3(x0 + at, lift, span);
    ropes.push_back(MakeRope(solver, "rope" + std::to_string(i), a, b, span * 1.05f, particles, radius));
  }
  return ropes;
}

inline float RopeGap(const rope::RopeActor& a, const rope::RopeActor& b) {
  const auto pa = a.ParticlePositions(), pb = b.ParticlePositions();
  float best = 1e30f;
  for (size_t i = 1; i < pa.size(); ++i)
    for (size_t j = 1; j < pb.size(); ++j) {
      float s = 0, t = 0;
      phys::ClosestSegmentParams(pa[i - 1], pa[i], pb[j - 1], pb[j], s, t);
      const float d = glm::length(glm::mix(pa[i - 1], pa[i], s) - glm::mix(pb[j - 1], pb[j], t));
      best = std::min(best, d);
    }
  return best - a.settings.radius - b.settings.radius;
}

}  // namespace ropescene
