#include "platform/rope/Motion.h"

#include <cmath>
#include <cstddef>

#include "platform/rope/Lanes.h"

namespace rope {

namespace {

using Vec = Lanes::Vec;
constexpr std::size_t kWidth = Lanes::kWidth;

inline Vec Load(const double* p) {
  Vec v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}

inline void Store(double* p, const Vec& v) { __builtin_memcpy(p, &v, sizeof v); }

inline Vec Abs(const Vec& v) { return v < 0.0 ? -v : v; }

// The first particle the vector loops leave to the plain one.
inline std::size_t Whole(std::size_t n) { return n - n % kWidth; }

}  // namespace

LE_VECTOR_CLONES void Predict(Points& x, Points& previous, Points& v, const std::vector<double>& w,
                              const glm::dvec3& dv, double keep, double h) {
  double* const xs[3] = {x.x.data(), x.y.data(), x.z.data()};
  double* const ps[3] = {previous.x.data(), previous.y.data(), previous.z.data()};
  double* const vs[3] = {v.x.data(), v.y.data(), v.z.data()};
  const std::size_t n = x.size(), whole = Whole(n);
  for (std::size_t i = 0; i < whole; i += kWidth) {
    const auto moves = Load(w.data() + i) != 0.0;
    for (int c = 0; c < 3; ++c) {
      const Vec p = Load(xs[c] + i), u = Load(vs[c] + i);
      const Vec u1 = moves ? (u + dv[c]) * keep : u;
      Store(ps[c] + i, p);
      Store(vs[c] + i, u1);
      Store(xs[c] + i, moves ? p + u1 * h : p);
    }
  }
  for (std::size_t i = whole; i < n; ++i)
    for (int c = 0; c < 3; ++c) {
      ps[c][i] = xs[c][i];
      if (w[i] == 0.0) continue;
      vs[c][i] = (vs[c][i] + dv[c]) * keep;
      xs[c][i] += vs[c][i] * h;
    }
}

LE_VECTOR_CLONES void FindVelocities(const Points& x, const Points& previous, Points& v, double inv) {
  const double* const xs[3] = {x.x.data(), x.y.data(), x.z.data()};
  const double* const ps[3] = {previous.x.data(), previous.y.data(), previous.z.data()};
  double* const vs[3] = {v.x.data(), v.y.data(), v.z.data()};
  const std::size_t n = x.size(), whole = Whole(n);
  for (int c = 0; c < 3; ++c) {
    for (std::size_t i = 0; i < whole; i += kWidth) Store(vs[c] + i, (Load(xs[c] + i) - Load(ps[c] + i)) * inv);
    for (std::size_t i = whole; i < n; ++i) vs[c][i] = (xs[c][i] - ps[c][i]) * inv;
  }
}

LE_VECTOR_CLONES void LimitMoves(Points& x, const Points& previous, const std::vector<double>& w, double most) {
  const std::size_t n = x.size(), whole = Whole(n);
  auto limit = [&](std::size_t i) {
    const glm::dvec3 moved = x[i] - previous[i];
    const double len2 = glm::dot(moved, moved);
    if (w[i] != 0.0 && len2 > most * most) x.Set(i, previous[i] + moved * (most / std::sqrt(len2)));
  };
  // Nearly every particle is within the limit: four are looked at at once, and only a
  // group with one beyond it is gone through one by one.
  for (std::size_t i = 0; i < whole; i += kWidth) {
    const Vec dx = Load(x.x.data() + i) - Load(previous.x.data() + i);
    const Vec dy = Load(x.y.data() + i) - Load(previous.y.data() + i);
    const Vec dz = Load(x.z.data() + i) - Load(previous.z.data() + i);
    const auto over = (dx * dx + dy * dy + dz * dz > most * most) & (Load(w.data() + i) != 0.0);
    bool any = false;
    for (std::size_t j = 0; j < kWidth; ++j) any |= over[j] != 0;
    if (any)
      for (std::size_t j = 0; j < kWidth; ++j) limit(i + j);
  }
  for (std::size_t i = whole; i < n; ++i) limit(i);
}

LE_VECTOR_CLONES void AddTravel(const Points& x, const Points& from, std::vector<double>& travel) {
  const std::size_t n = x.size(), whole = Whole(n);
  for (std::size_t i = 0; i < whole; i += kWidth) {
    const Vec dx = Load(x.x.data() + i) - Load(from.x.data() + i);
    const Vec dy = Load(x.y.data() + i) - Load(from.y.data() + i);
    const Vec dz = Load(x.z.data() + i) - Load(from.z.data() + i);
    Store(travel.data() + i, Load(travel.data() + i) + (Abs(dx) + Abs(dy) + Abs(dz)));
  }
  for (std::size_t i = whole; i < n; ++i) {
    const glm::dvec3 d = x[i] - from[i];
    travel[i] += std::abs(d.x) + std::abs(d.y) + std::abs(d.z);
  }
}

}  // namespace rope
