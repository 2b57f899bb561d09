#include "platform/rope/Motion.h"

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

}  // namespace

LE_VECTOR_CLONES void Predict(double* x, double* previous, double* v, const double* free, const glm::dvec3& dv,
                              double keep, double h, std::size_t count) {
  // Four particles are twelve doubles, three vectors; gravity's xyz comes round in them as
  // three patterns.
  const Vec gravity[3] = {{dv.x, dv.y, dv.z, dv.x}, {dv.y, dv.z, dv.x, dv.y}, {dv.z, dv.x, dv.y, dv.z}};
  const std::size_t n = 3 * count, whole = n - n % (3 * kWidth);
  std::size_t j = 0;
  for (; j < whole; j += 3 * kWidth)
    for (std::size_t k = 0; k < 3; ++k) {
      const std::size_t at = j + k * kWidth;
      const Vec x0 = Load(x + at), v0 = Load(v + at);
      const Vec moves = Load(free + at);
      const Vec v1 = moves != 0.0 ? (v0 + gravity[k]) * keep : v0;
      Store(previous + at, x0);
      Store(v + at, v1);
      Store(x + at, moves != 0.0 ? x0 + v1 * h : x0);
    }
  for (; j < n; ++j) {
    previous[j] = x[j];
    if (free[j] == 0.0) continue;
    v[j] = (v[j] + dv[static_cast<int>(j % 3)]) * keep;
    x[j] += v[j] * h;
  }
}

LE_VECTOR_CLONES void Velocities(const double* x, const double* previous, double* v, double inv, std::size_t count) {
  const std::size_t n = 3 * count, whole = n - n % kWidth;
  std::size_t j = 0;
  for (; j < whole; j += kWidth) Store(v + j, (Load(x + j) - Load(previous + j)) * inv);
  for (; j < n; ++j) v[j] = (x[j] - previous[j]) * inv;
}

}  // namespace rope
