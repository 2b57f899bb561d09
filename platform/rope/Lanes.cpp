#include "platform/rope/Lanes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace rope {

namespace {

using Vec = Lanes::Vec;
constexpr int kWidth = Lanes::kWidth;
// Segments to a pinned end where a particle has no tether to it.
constexpr double kNoTether = std::numeric_limits<double>::infinity();

// Whether any lane of a comparison's result (all bits set where it holds) holds. A loop
// over the lanes had clang keep the mask on the stack and read it back a lane at a time;
// WebAssembly asks its two halves at once.
template <class Mask>
inline bool Any(const Mask& m) {
  static_assert(kWidth == 4);
#if defined(__wasm_simd128__)
  v128_t half[2];
  static_assert(sizeof half == sizeof m);
  std::memcpy(half, &m, sizeof half);
  return wasm_v128_any_true(wasm_v128_or(half[0], half[1]));
#else
  return (m[0] | m[1] | m[2] | m[3]) != 0;
#endif
}

// Runs fn(group, k) for k = 0 .. steps(group) - 1 over every group, two groups side by
// side: within a group each k waits on the one before, so the processor overlaps the two
// groups' chains instead.
template <class Group, class Steps, class Fn>
[[gnu::always_inline]] inline void TwoAbreast(const std::vector<Group>& groups, Steps steps, Fn fn) {
  for (size_t i = 0; i < groups.size(); i += 2) {
    const Group& a = groups[i];
    const Group* b = i + 1 < groups.size() ? &groups[i + 1] : nullptr;
    const int na = steps(a), nb = b ? steps(*b) : 0;
    for (int k = 0; k < std::max(na, nb); ++k) {
      if (k < na) fn(a, k);
      if (k < nb) fn(*b, k);
    }
  }
}

}  // namespace

std::vector<int> Lanes::Arrange(const std::vector<int>& counts) {
  counts_ = counts;
  prepared_ = false;
  // Ropes of like length side by side leave the fewest empty rows.
  std::vector<int> order(counts.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return counts[a] > counts[b]; });
  groups_.clear();
  rows_ = 0;
  std::vector<int> first(counts.size());
  for (size_t i = 0; i < order.size(); i += kWidth) {
    Group g;
    for (int j = 0; j < kWidth; ++j) {
      g.rope[j] = i + j < order.size() ? order[i + j] : -1;
      if (g.rope[j] < 0) continue;
      g.rows = std::max(g.rows, counts[g.rope[j]]);
      first[g.rope[j]] = rows_ * kWidth + j;
    }
    g.row0 = rows_;
    rows_ += g.rows;
    groups_.push_back(g);
  }
  return first;
}

void Lanes::FillGaps(Points& x) const {
  for (const Group& g : groups_)
    for (int j = 0; j < kWidth; ++j)
      for (int k = g.rope[j] < 0 ? 0 : counts_[g.rope[j]]; k < g.rows; ++k)
        x.Set((g.row0 + k) * kWidth + j, {k, 0.0, 0.0});
}

void Lanes::Prepare(const std::vector<LaneRope>& ropes, const double* w) {
  if (prepared_ && ropes == ropes_) return;
  ropes_ = ropes;
  prepared_ = true;
  for (std::vector<Row>* a : {&segA_, &segB_, &bend0_, &bend1_, &bend2_}) a->assign(rows_, Row{});
  toStart_.assign(rows_, Row{Vec{} + kNoTether});
  toEnd_.assign(rows_, Row{Vec{} + kNoTether});
  for (Group& g : groups_) PrepareGroup(g, w);
}

void Lanes::PrepareGroup(Group& g, const double* w) {
  for (int j = 0; j < kWidth; ++j) {
    g.rest[j] = 1.0;
    g.invRest2[j] = 1.0;
    if (g.rope[j] < 0) continue;
    const LaneRope& r = ropes_[g.rope[j]];
    g.rest[j] = r.segment;
    g.invRest2[j] = r.segment > 0.0 ? 1.0 / (r.segment * r.segment) : 0.0;
    g.pinStart[j] = r.pinStart ? 1.0 : 0.0;
    g.pinEnd[j] = r.pinEnd ? 1.0 : 0.0;
    g.span[j] = r.segment * (r.count - 1);
    // The rope's particle k has inverse mass wk[kWidth * k].
    const double* wk = w + g.row0 * kWidth + j;
    for (int k = 0; k + 1 < r.count; ++k, wk += kWidth) {
      const double wsum = wk[0] + wk[kWidth] + r.stretchAlpha;
      if (wsum <= 0.0) continue;
      segA_[g.row0 + k].v[j] = wk[0] / wsum;
      segB_[g.row0 + k].v[j] = wk[kWidth] / wsum;
    }
    wk = w + g.row0 * kWidth + j;
    for (int k = 0; k + 2 < r.count; ++k, wk += kWidth) {
      const double denom = (wk[0] + 4.0 * wk[kWidth] + wk[2 * kWidth]) / 9.0 + r.bendAlpha;
      if (denom <= 0.0) continue;
      bend0_[g.row0 + k].v[j] = wk[0] / (3.0 * denom);
      bend1_[g.row0 + k].v[j] = -2.0 * wk[kWidth] / (3.0 * denom);
      bend2_[g.row0 + k].v[j] = wk[2 * kWidth] / (3.0 * denom);
    }
    if ((!r.pinStart && !r.pinEnd) || r.count < 3) continue;
    for (int k = 1; k + 1 < r.count; ++k) {
      if (w[(g.row0 + k) * kWidth + j] == 0.0) continue;
      if (r.pinStart) toStart_[g.row0 + k].v[j] = k;
      if (r.pinEnd) toEnd_[g.row0 + k].v[j] = r.count - 1 - k;
    }
  }
}

Lanes::Rows Lanes::Of(Points& p) {
  return {reinterpret_cast<Row*>(p.x.data()), reinterpret_cast<Row*>(p.y.data()), reinterpret_cast<Row*>(p.z.data())};
}

// How far (1 - rest / len) to move a segment of squared length len2 towards its rest
// length. Segments near it (nearly all of them) skip the square root and division: with
// u = len2 / rest², 1 - 1/sqrt(u) = e/2 - 3e²/8 + O(e³) for e = u - 1, within 0.7 % of the
// exact figure up to 5 % stretch and exact where it matters, at e = 0. Lanes beyond that
// are worked out exactly by SolveLongRow.
LE_VECTOR_CLONES void Lanes::SolveDistances(Points& points, bool up, const glm::dvec3& apart) const {
  const Rows p = Of(points);
  Row* const __restrict xs = p.x;
  Row* const __restrict ys = p.y;
  Row* const __restrict zs = p.z;
  TwoAbreast(
      groups_, [](const Group& g) { return g.rows - 1; },
      [&](const Group& g, int step) {
        const int r = g.row0 + (up ? step : g.rows - 2 - step);
        const Vec dx = xs[r + 1].v - xs[r].v, dy = ys[r + 1].v - ys[r].v, dz = zs[r + 1].v - zs[r].v;
        const Vec e = (dx * dx + dy * dy + dz * dz) * g.invRest2 - 1.0;
        if (Any((e > 0.1) | (e < -0.1))) {
          SolveLongRow(p, g, r, apart);
          return;
        }
        const Vec f = e * (0.5 - 0.375 * e);
        const Vec a = f * segA_[r].v, b = f * segB_[r].v;
        xs[r].v += dx * a;
        ys[r].v += dy * a;
        zs[r].v += dz * a;
        xs[r + 1].v -= dx * b;
        ys[r + 1].v -= dy * b;
        zs[r + 1].v -= dz * b;
      });
}

void Lanes::SolveLongRow(const Rows& p, const Group& g, int r, const glm::dvec3& apart) const {
  Row* const xs = p.x;
  Row* const ys = p.y;
  Row* const zs = p.z;
  for (int j = 0; j < kWidth; ++j) {
    const double a = segA_[r].v[j], b = segB_[r].v[j];
    if (a == 0.0 && b == 0.0) continue;  // an empty row, or nothing can move
    glm::dvec3 d(xs[r + 1].v[j] - xs[r].v[j], ys[r + 1].v[j] - ys[r].v[j], zs[r + 1].v[j] - zs[r].v[j]);
    double len2 = glm::dot(d, d);
    const double e = len2 * g.invRest2[j] - 1.0;
    double f = e * (0.5 - 0.375 * e);
    if (e > 0.1 || e < -0.1) {
      // Particles on one spot part along `apart`, so a rope squeezed into a point hangs
      // out of it again.
      if (len2 < 1e-24) {
        d = apart * 1e-12;
        len2 = 1e-24;
      }
      f = 1.0 - g.rest[j] / std::sqrt(len2);
    }
    xs[r].v[j] += d.x * f * a;
    ys[r].v[j] += d.y * f * a;
    zs[r].v[j] += d.z * f * a;
    xs[r + 1].v[j] -= d.x * f * b;
    ys[r + 1].v[j] -= d.y * f * b;
    zs[r + 1].v[j] -= d.z * f * b;
  }
}

LE_VECTOR_CLONES void Lanes::SolveTethers(Points& points) const {
  // Long-range tethers: no particle may be farther from a pinned end than the rope's length
  // between them. Each moves one particle only, so they hold the rope's length in one pass
  // where chained distance constraints need many. A rope pulled longer than its rest
  // length has its tethers lengthened in proportion, so it straightens evenly.
  const Rows p = Of(points);
  Row* const __restrict xs = p.x;
  Row* const __restrict ys = p.y;
  Row* const __restrict zs = p.z;
  for (const Group& g : groups_) {
    if (g.rows < 3) continue;
    const Vec ax = xs[g.row0].v, ay = ys[g.row0].v, az = zs[g.row0].v;
    Vec bx{}, by{}, bz{}, unit{};
    for (int j = 0; j < kWidth; ++j) {
      if (g.rope[j] < 0) continue;
      const int last = g.row0 + counts_[g.rope[j]] - 1;
      bx[j] = xs[last].v[j];
      by[j] = ys[last].v[j];
      bz[j] = zs[last].v[j];
      double scale = 1.0;
      if (g.pinStart[j] != 0.0 && g.pinEnd[j] != 0.0 && g.span[j] > 0.0) {
        const glm::dvec3 d(bx[j] - ax[j], by[j] - ay[j], bz[j] - az[j]);
        scale = std::max(1.0, glm::length(d) / g.span[j]);
      }
      unit[j] = g.rest[j] * scale;
    }
    auto tether = [&](int r, const Vec& toAnchor, const Vec& px, const Vec& py, const Vec& pz) {
      const Vec dx = xs[r].v - px, dy = ys[r].v - py, dz = zs[r].v - pz;
      // No tether reaches infinitely far (or not a number far, in an empty lane): one
      // comparison tells the lanes to pull.
      const Vec len2 = dx * dx + dy * dy + dz * dz, reach = toAnchor * unit;
      const auto far = len2 > reach * reach;
      if (!Any(far)) return;
      for (int j = 0; j < kWidth; ++j) {
        if (far[j] == 0) continue;
        const double f = reach[j] / std::sqrt(len2[j]);
        xs[r].v[j] = px[j] + dx[j] * f;
        ys[r].v[j] = py[j] + dy[j] * f;
        zs[r].v[j] = pz[j] + dz[j] * f;
      }
    };
    for (int r = g.row0 + 1; r + 1 < g.row0 + g.rows; ++r) {
      tether(r, toStart_[r].v, ax, ay, az);
      tether(r, toEnd_[r].v, bx, by, bz);
    }
  }
}

LE_VECTOR_CLONES void Lanes::SolveBending(Points& points) const {
  // Pulls the middle of three particles towards their centroid (a straight rope has it
  // there): C = |x1 - centroid|, with gradients -n/3, 2n/3, -n/3.
  const Rows p = Of(points);
  Row* const __restrict xs = p.x;
  Row* const __restrict ys = p.y;
  Row* const __restrict zs = p.z;
  constexpr double kThird = 1.0 / 3.0;
  TwoAbreast(
      groups_, [](const Group& g) { return g.rows - 2; },
      [&](const Group& g, int step) {
        const int r = g.row0 + step;
        const Vec dx = xs[r + 1].v - (xs[r].v + xs[r + 1].v + xs[r + 2].v) * kThird;
        const Vec dy = ys[r + 1].v - (ys[r].v + ys[r + 1].v + ys[r + 2].v) * kThird;
        const Vec dz = zs[r + 1].v - (zs[r].v + zs[r + 1].v + zs[r + 2].v) * kThird;
        xs[r].v += dx * bend0_[r].v;
        ys[r].v += dy * bend0_[r].v;
        zs[r].v += dz * bend0_[r].v;
        xs[r + 1].v += dx * bend1_[r].v;
        ys[r + 1].v += dy * bend1_[r].v;
        zs[r + 1].v += dz * bend1_[r].v;
        xs[r + 2].v += dx * bend2_[r].v;
        ys[r + 2].v += dy * bend2_[r].v;
        zs[r + 2].v += dz * bend2_[r].v;
      });
}

}  // namespace rope
