// Plain loops, one coordinate array at a time and with no branch in their bodies, which
// the compiler turns into vector code (this file is built with its vectorizer on).
#include "platform/rope/Motion.h"

#include <cmath>
#include <cstddef>

#include "platform/rope/Lanes.h"

namespace rope {

namespace {

// Inlined into each version of their callers, so each is built for its instruction set.
[[gnu::always_inline]] inline void PredictAxis(double* __restrict xs, double* __restrict ps, double* __restrict vs,
                                               std::size_t n, double g, double keep, double h) {
  for (std::size_t i = 0; i < n; ++i) {
    ps[i] = xs[i];
    vs[i] = (vs[i] + g) * keep;
    xs[i] += vs[i] * h;
  }
}

// A particle array's three coordinate arrays, as the loops below read them.
struct Coords {
  const double* __restrict x;
  const double* __restrict y;
  const double* __restrict z;
};

inline Coords Read(const Points& p) { return {p.x.data(), p.y.data(), p.z.data()}; }

[[gnu::always_inline]] inline void VelocityAxis(const double* __restrict xs, const double* __restrict ps,
                                                double* __restrict vs, std::size_t n, double inv) {
  for (std::size_t i = 0; i < n; ++i) vs[i] = (xs[i] - ps[i]) * inv;
}

}  // namespace

LE_VECTOR_CLONES void Predict(Points& x, Points& previous, Points& v, const std::vector<int>& still,
                              const glm::dvec3& dv, double keep, double h, std::vector<double>& scratch) {
  // Every particle moves, and those held still are put back: a loop with no condition in
  // it runs as vector code.
  std::vector<double>& kept = scratch;
  kept.clear();
  for (int i : still) kept.insert(kept.end(), {v.x[i], v.y[i], v.z[i]});
  const std::size_t n = x.size();
  PredictAxis(x.x.data(), previous.x.data(), v.x.data(), n, dv.x, keep, h);
  PredictAxis(x.y.data(), previous.y.data(), v.y.data(), n, dv.y, keep, h);
  PredictAxis(x.z.data(), previous.z.data(), v.z.data(), n, dv.z, keep, h);
  for (std::size_t k = 0; k < still.size(); ++k) {
    const int i = still[k];
    x.Set(i, previous[i]);
    v.Set(i, {kept[3 * k], kept[3 * k + 1], kept[3 * k + 2]});
  }
}

LE_VECTOR_CLONES void FindVelocities(const Points& x, const Points& previous, Points& v, double inv) {
  const std::size_t n = x.size();
  VelocityAxis(x.x.data(), previous.x.data(), v.x.data(), n, inv);
  VelocityAxis(x.y.data(), previous.y.data(), v.y.data(), n, inv);
  VelocityAxis(x.z.data(), previous.z.data(), v.z.data(), n, inv);
}

LE_VECTOR_CLONES void LimitMoves(Points& x, const Points& previous, const std::vector<double>& w, double most) {
  const std::size_t n = x.size();
  const Coords now = Read(x), was = Read(previous);
  // Nearly every particle is within the limit: a pass with no branch counts those beyond
  // it, and only if there are any are they gone through one by one.
  std::size_t over = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double dx = now.x[i] - was.x[i], dy = now.y[i] - was.y[i], dz = now.z[i] - was.z[i];
    over += dx * dx + dy * dy + dz * dz > most * most;
  }
  if (over == 0) return;
  for (std::size_t i = 0; i < n; ++i) {
    const glm::dvec3 moved = x[i] - previous[i];
    const double len2 = glm::dot(moved, moved);
    if (w[i] != 0.0 && len2 > most * most) x.Set(i, previous[i] + moved * (most / std::sqrt(len2)));
  }
}

LE_VECTOR_CLONES void AddTravel(const Points& x, const Points& from, std::vector<double>& travel) {
  const std::size_t n = x.size();
  const Coords now = Read(x), was = Read(from);
  double* const __restrict t = travel.data();
  for (std::size_t i = 0; i < n; ++i)
    t[i] += std::abs(now.x[i] - was.x[i]) + std::abs(now.y[i] - was.y[i]) + std::abs(now.z[i] - was.z[i]);
}

}  // namespace rope
