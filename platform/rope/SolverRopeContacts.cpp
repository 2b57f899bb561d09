// The rope solver's rope–rope contacts: the segments of different ropes pushed apart as
// capsules, with friction.
#include <algorithm>
#include <cmath>

#include "platform/rope/Motion.h"
#include "platform/rope/Solver.h"

namespace rope {

namespace {

// Two ropes pressed hard into each other side by side cannot both stay down: round ropes
// wedge, and one rides up over the other. A contact that is deep and nearly level gets its
// normal tilted up for the rope going over (a from b when `aOver`), up to 45 degrees at
// half the combined radius; a shallow one pushes sideways as it is. Says whether it tilted.
inline bool RideOver(glm::dvec3& n, const glm::dvec3& up, double depthShare, bool aOver) {
  constexpr double kFrom = 0.2, kLevel = 0.5;
  const double rise = glm::dot(n, up);
  if (depthShare <= kFrom || std::abs(rise) > kLevel) return false;
  const double sign = rise > 0.05 ? 1.0 : rise < -0.05 ? -1.0 : (aOver ? 1.0 : -1.0);
  const double tilt = std::min(1.0, (depthShare - kFrom) / (0.5 - kFrom));
  n = glm::normalize(n + up * (sign * tilt));
  return true;
}

// phys::ClosestSegmentParams with its three divisions taken as reciprocals side by side, not
// one after another: contacts wait on this. Segments of no length go the long way.
inline void ClosestParams(const glm::dvec3& p0, const glm::dvec3& p1, const glm::dvec3& q0, const glm::dvec3& q1,
                          double& s, double& t) {
  constexpr double kTiny = 1e-12;
  const glm::dvec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  const double a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  const double c = glm::dot(d1, r), b = glm::dot(d1, d2), denom = a * e - b * b;
  if (a <= kTiny || e <= kTiny) {
    phys::ClosestSegmentParams(p0, p1, q0, q1, s, t);
    return;
  }
  const double invA = 1.0 / a, invE = 1.0 / e, invDenom = denom > kTiny ? 1.0 / denom : 0.0;
  s = std::clamp((b * f - c * e) * invDenom, 0.0, 1.0);
  t = (b * s + f) * invE;
  if (t < 0.0) {
    t = 0.0;
    s = std::clamp(-c * invA, 0.0, 1.0);
  } else if (t > 1.0) {
    t = 1.0;
    s = std::clamp((b - c) * invA, 0.0, 1.0);
  }
}

}  // namespace

LE_VECTOR_CLONES void Solver::SolveRopeContacts(float h) {
  touches_.clear();
  const double slowly = static_cast<double>(settings.maxDepenetration) * h;
  const glm::dvec3 up =
      glm::length(settings.gravity) > 0.0f ? -glm::normalize(glm::dvec3(settings.gravity)) : glm::dvec3(0, 1, 0);
  const double mu = settings.ropeFriction;
  CountTravel();
  const int count = static_cast<int>(segmentPairs_.size());
  for (int k = 0; k < count; ++k) {
    const SegmentPair& pair = segmentPairs_[k];
    const int a0 = pair.p, a1 = pair.p + kNext, b0 = pair.q, b1 = pair.q + kNext;
    // Most pairs lie just apart, and stay so: a pair can have closed its gap only by as
    // much as its four particles have travelled since it was measured.
    const double travel = travel_[a0] + travel_[a1] + travel_[b0] + travel_[b1];
    if (settings.skipPairsApart && travel < pairMark_[k]) continue;
    const double reach = Reach(a0, b0);
    double s = 0.0, t = 0.0;
    ClosestParams(x_[a0], x_[a1], x_[b0], x_[b1], s, t);
    const glm::dvec3 d = glm::mix(x_[a0], x_[a1], s) - glm::mix(x_[b0], x_[b1], t);
    const double dist2 = glm::dot(d, d);
    const double dist = std::sqrt(dist2);
    pairMark_[k] = Mark(dist, reach, travel);
    if (dist2 >= reach * reach) continue;
    const double wa0 = w_[a0] * (1 - s), wa1 = w_[a1] * s;
    const double wb0 = w_[b0] * (1 - t), wb1 = w_[b1] * t;
    const double mobileA = wa0 * (1 - s) + wa1 * s, mobileB = wb0 * (1 - t) + wb1 * t;
    const double wsum = mobileA + mobileB;
    if (wsum <= 0.0) continue;
    // Overlap the ropes came into during this sub-step is undone at once; what was there
    // already goes slowly.
    const glm::dvec3 closingA = glm::mix(x_[a0] - previous_[a0], x_[a1] - previous_[a1], s);
    const glm::dvec3 closingB = glm::mix(x_[b0] - previous_[b0], x_[b1] - previous_[b1], t);
    const double inv = dist > 1e-9 ? 1.0 / dist : 0.0;
    const double closing = glm::dot(closingB - closingA, d) * inv;
    const double depth = std::min(reach - dist, std::max(closing, 0.0) + slowly);
    // Which rope goes over when they meet level: the one that can move (a rope pressed by a
    // head rides over it), else the later one. Exactly crossing, that one goes on top.
    const bool aOver = mobileA > 2.0 * mobileB || (mobileB <= 2.0 * mobileA && slotOf_[a0] > slotOf_[b0]);
    glm::dvec3 n = dist > 1e-9 ? d * inv : (aOver ? up : -up);
    const bool tilted = RideOver(n, up, (reach - dist) / reach, aOver);
    // A tilted normal lifts; push far enough along it to clear the overlap all the same.
    // Near a pinned end the lever is long: clearing a contact there would fling the free
    // particle many times the overlap, so no particle is moved further than the overlap.
    double push = depth;
    if (tilted) {
      const double along = dist > 1e-9 ? glm::dot(n, d) * inv : 1.0;
      if (along > 0.0) push = depth / along;
    }
    const double lever = std::max({wa0, wa1, wb0, wb1});
    const double scale = 1.0 / std::max(wsum, lever);
    const double pushedApart = push * scale * wsum;
    AddTouch(a0, b0, s, t, n, {wa0, wa1, wb0, wb1}, scale, pushedApart);
    // Friction on the contact points' slip past each other during this sub-step; the push
    // is along n, so it leaves the slip as it was.
    const glm::dvec3 rel = closingA - closingB;
    // The share FrictionShare gives, from the slip's square: only sliding needs its length.
    // Friction takes back at most `hold` of motion, a bound that is all the travel needs.
    const glm::dvec3 slip = rel - n * glm::dot(rel, n);
    const double slip2 = glm::dot(slip, slip), hold = mu * pushedApart;
    const double share = slip2 <= 1e-24 ? 0.0 : slip2 < hold * hold ? 1.0 : std::min(hold / std::sqrt(slip2), 1.0);
    const glm::dvec3 impulse = (n * push - slip * share) * scale;
    const double size = (push + hold) * scale;
    x_.Add(a0, impulse * wa0);
    x_.Add(a1, impulse * wa1);
    x_.Add(b0, -impulse * wb0);
    x_.Add(b1, -impulse * wb1);
    travel_[a0] += size * wa0;
    travel_[a1] += size * wa1;
    travel_[b0] += size * wb0;
    travel_[b1] += size * wb1;
  }
  counted_ = x_;
}

void Solver::StartTravel() {
  travel_.assign(x_.size(), 0.0);
  counted_ = x_;
}

double Solver::Mark(double gap, double reach, double travel) {
  return travel + gap - reach * (1.0 + 1e-9);  // a little sooner, for rounding
}

void Solver::CountTravel() { AddTravel(x_, counted_, travel_); }

void Solver::AddTouch(int a, int b, double s, double t, const glm::dvec3& n, const glm::dvec4& shares, double scale,
                      double pushed) {
  // Filled field by field: a whole struct built on the stack and copied in stalls on the
  // store of its first field.
  Touch& touch = touches_.emplace_back();
  touch.a = a;
  touch.b = b;
  touch.s = s;
  touch.t = t;
  touch.n = n;
  touch.wa0 = shares.x;
  touch.wa1 = shares.y;
  touch.wb0 = shares.z;
  touch.wb1 = shares.w;
  touch.scale = scale;
  touch.pushed = pushed;
}

}  // namespace rope
