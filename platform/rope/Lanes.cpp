#include "platform/rope/Lanes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace rope {

namespace {

using Vec = Lanes::Vec;
constexpr int kWidth = Lanes::kWidth;

// Whether any lane of a comparison's result (all bits set where it holds) holds.
template <class Mask>
inline bool Any(const Mask& m) {
  bool any = false;
  for (int j = 0; j < kWidth; ++j) any |= m[j] != 0;
  return any;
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

void Lanes::Layout(const std::vector<LaneRope>& ropes, const double* w) {
  if (ropes == ropes_ && !groups_.empty()) return;
  ropes_ = ropes;
  // Ropes of like length side by side leave the fewest empty rows.
  std::vector<int> order(ropes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return ropes[a].count > ropes[b].count; });
  groups_.clear();
  int rows = 0;
  for (size_t i = 0; i < order.size(); i += kWidth) {
    Group g;
    for (int j = 0; j < kWidth; ++j) {
      g.rope[j] = i + j < order.size() ? order[i + j] : -1;
      if (g.rope[j] >= 0) g.rows = std::max(g.rows, ropes[g.rope[j]].count);
    }
    g.row0 = rows;
    rows += g.rows;
    groups_.push_back(g);
  }
  for (std::vector<Row>* a : {&x_, &y_, &z_, &segA_, &segB_, &bend0_, &bend1_, &bend2_}) a->assign(rows, Row{});
  toStart_.assign(rows, Row{Vec{} - 1.0});
  toEnd_.assign(rows, Row{Vec{} - 1.0});
  for (Group& g : groups_) LayoutGroup(g, w);
}

void Lanes::LayoutGroup(Group& g, const double* w) {
  for (int j = 0; j < kWidth; ++j) {
    // Rows past a rope's end hold still points one metre apart: their constraints have no
    // share, and a segment at its rest length of 1 m asks for no correction.
    for (int k = 0; k < g.rows; ++k) x_[g.row0 + k].v[j] = k;
    g.rest[j] = 1.0;
    g.invRest2[j] = 1.0;
    if (g.rope[j] < 0) continue;
    const LaneRope& r = ropes_[g.rope[j]];
    g.rest[j] = r.segment;
    g.invRest2[j] = r.segment > 0.0 ? 1.0 / (r.segment * r.segment) : 0.0;
    g.pinStart[j] = r.pinStart ? 1.0 : 0.0;
    g.pinEnd[j] = r.pinEnd ? 1.0 : 0.0;
    g.span[j] = r.segment * (r.count - 1);
    for (int k = 0; k + 1 < r.count; ++k) {
      const double* wk = w + r.first + k;
      const double wsum = wk[0] + wk[1] + r.stretchAlpha;
      if (wsum <= 0.0) continue;
      segA_[g.row0 + k].v[j] = wk[0] / wsum;
      segB_[g.row0 + k].v[j] = wk[1] / wsum;
    }
    for (int k = 0; k + 2 < r.count; ++k) {
      const double* wk = w + r.first + k;
      const double denom = (wk[0] + 4.0 * wk[1] + wk[2]) / 9.0 + r.bendAlpha;
      if (denom <= 0.0) continue;
      bend0_[g.row0 + k].v[j] = wk[0] / (3.0 * denom);
      bend1_[g.row0 + k].v[j] = -2.0 * wk[1] / (3.0 * denom);
      bend2_[g.row0 + k].v[j] = wk[2] / (3.0 * denom);
    }
    if ((!r.pinStart && !r.pinEnd) || r.count < 3) continue;
    for (int k = 1; k + 1 < r.count; ++k) {
      if (w[r.first + k] == 0.0) continue;
      if (r.pinStart) toStart_[g.row0 + k].v[j] = k;
      if (r.pinEnd) toEnd_[g.row0 + k].v[j] = r.count - 1 - k;
    }
  }
}

void Lanes::Gather(const double* x, const double* y, const double* z) {
  for (const Group& g : groups_)
    for (int j = 0; j < kWidth; ++j) {
      if (g.rope[j] < 0) continue;
      const LaneRope& r = ropes_[g.rope[j]];
      for (int k = 0; k < r.count; ++k) {
        x_[g.row0 + k].v[j] = x[r.first + k];
        y_[g.row0 + k].v[j] = y[r.first + k];
        z_[g.row0 + k].v[j] = z[r.first + k];
      }
    }
}

void Lanes::Scatter(double* x, double* y, double* z) const {
  for (const Group& g : groups_)
    for (int j = 0; j < kWidth; ++j) {
      if (g.rope[j] < 0) continue;
      const LaneRope& r = ropes_[g.rope[j]];
      for (int k = 0; k < r.count; ++k) {
        x[r.first + k] = x_[g.row0 + k].v[j];
        y[r.first + k] = y_[g.row0 + k].v[j];
        z[r.first + k] = z_[g.row0 + k].v[j];
      }
    }
}

// How far (1 - rest / len) to move a segment of squared length len2 towards its rest
// length. Segments near it (nearly all of them) skip the square root and division: with
// u = len2 / rest², 1 - 1/sqrt(u) = e/2 - 3e²/8 + O(e³) for e = u - 1, within 0.7 % of the
// exact figure up to 5 % stretch and exact where it matters, at e = 0. Lanes beyond that
// are worked out exactly by FixLongSegments.
LE_VECTOR_CLONES void Lanes::SolveDistances(bool up, const glm::dvec3& apart) {
  TwoAbreast(groups_, [](const Group& g) { return g.rows - 1; }, [&](const Group& g, int step) {
    const int r = g.row0 + (up ? step : g.rows - 2 - step);
    const Vec dx = x_[r + 1].v - x_[r].v, dy = y_[r + 1].v - y_[r].v, dz = z_[r + 1].v - z_[r].v;
    const Vec e = (dx * dx + dy * dy + dz * dz) * g.invRest2 - 1.0;
    if (Any((e > 0.1) | (e < -0.1))) {
      SolveLongRow(g, r, apart);
      return;
    }
    const Vec f = e * (0.5 - 0.375 * e);
    const Vec a = f * segA_[r].v, b = f * segB_[r].v;
    x_[r].v += dx * a;
    y_[r].v += dy * a;
    z_[r].v += dz * a;
    x_[r + 1].v -= dx * b;
    y_[r + 1].v -= dy * b;
    z_[r + 1].v -= dz * b;
  });
}

void Lanes::SolveLongRow(const Group& g, int r, const glm::dvec3& apart) {
  for (int j = 0; j < kWidth; ++j) {
    const double a = segA_[r].v[j], b = segB_[r].v[j];
    if (a == 0.0 && b == 0.0) continue;  // an empty row, or nothing can move
    glm::dvec3 d(x_[r + 1].v[j] - x_[r].v[j], y_[r + 1].v[j] - y_[r].v[j], z_[r + 1].v[j] - z_[r].v[j]);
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
    x_[r].v[j] += d.x * f * a;
    y_[r].v[j] += d.y * f * a;
    z_[r].v[j] += d.z * f * a;
    x_[r + 1].v[j] -= d.x * f * b;
    y_[r + 1].v[j] -= d.y * f * b;
    z_[r + 1].v[j] -= d.z * f * b;
  }
}

LE_VECTOR_CLONES void Lanes::SolveTethers() {
  // Long-range tethers: no particle may be farther from a pinned end than the rope's length
  // between them. Each moves one particle only, so they hold the rope's length in one pass
  // where chained distance constraints need many. A rope pulled longer than its rest
  // length has its tethers lengthened in proportion, so it straightens evenly.
  for (const Group& g : groups_) {
    if (g.rows < 3) continue;
    const Vec ax = x_[g.row0].v, ay = y_[g.row0].v, az = z_[g.row0].v;
    Vec bx{}, by{}, bz{}, unit{};
    for (int j = 0; j < kWidth; ++j) {
      if (g.rope[j] < 0) continue;
      const int last = g.row0 + ropes_[g.rope[j]].count - 1;
      bx[j] = x_[last].v[j];
      by[j] = y_[last].v[j];
      bz[j] = z_[last].v[j];
      double scale = 1.0;
      if (g.pinStart[j] != 0.0 && g.pinEnd[j] != 0.0 && g.span[j] > 0.0) {
        const glm::dvec3 d(bx[j] - ax[j], by[j] - ay[j], bz[j] - az[j]);
        scale = std::max(1.0, glm::length(d) / g.span[j]);
      }
      unit[j] = g.rest[j] * scale;
    }
    auto tether = [&](int r, const Vec& toAnchor, const Vec& px, const Vec& py, const Vec& pz) {
      const Vec dx = x_[r].v - px, dy = y_[r].v - py, dz = z_[r].v - pz;
      const Vec len2 = dx * dx + dy * dy + dz * dz, reach = toAnchor * unit;
      const auto far = (toAnchor >= 0.0) & (len2 > reach * reach);
      if (!Any(far)) return;
      for (int j = 0; j < kWidth; ++j) {
        if (far[j] == 0) continue;
        const double f = reach[j] / std::sqrt(len2[j]);
        x_[r].v[j] = px[j] + dx[j] * f;
        y_[r].v[j] = py[j] + dy[j] * f;
        z_[r].v[j] = pz[j] + dz[j] * f;
      }
    };
    for (int r = g.row0 + 1; r + 1 < g.row0 + g.rows; ++r) {
      tether(r, toStart_[r].v, ax, ay, az);
      tether(r, toEnd_[r].v, bx, by, bz);
    }
  }
}

LE_VECTOR_CLONES void Lanes::SolveBending() {
  // Pulls the middle of three particles towards their centroid (a straight rope has it
  // there): C = |x1 - centroid|, with gradients -n/3, 2n/3, -n/3.
  constexpr double kThird = 1.0 / 3.0;
  TwoAbreast(groups_, [](const Group& g) { return g.rows - 2; }, [&](const Group& g, int step) {
    const int r = g.row0 + step;
    const Vec dx = x_[r + 1].v - (x_[r].v + x_[r + 1].v + x_[r + 2].v) * kThird;
    const Vec dy = y_[r + 1].v - (y_[r].v + y_[r + 1].v + y_[r + 2].v) * kThird;
    const Vec dz = z_[r + 1].v - (z_[r].v + z_[r + 1].v + z_[r + 2].v) * kThird;
    x_[r].v += dx * bend0_[r].v;
    y_[r].v += dy * bend0_[r].v;
    z_[r].v += dz * bend0_[r].v;
    x_[r + 1].v += dx * bend1_[r].v;
    y_[r + 1].v += dy * bend1_[r].v;
    z_[r + 1].v += dz * bend1_[r].v;
    x_[r + 2].v += dx * bend2_[r].v;
    y_[r + 2].v += dy * bend2_[r].v;
    z_[r + 2].v += dz * bend2_[r].v;
  });
}

}  // namespace rope
