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

LE_VECTOR_CLONES void Velocities(const double* x, const double* previous, double* v, double inv, std::size_t count) {
  const std::size_t n = 3 * count, whole = n - n % kWidth;
  std::size_t j = 0;
  for (; j < whole; j += kWidth) Store(v + j, (Load(x + j) - Load(previous + j)) * inv);
  for (; j < n; ++j) v[j] = (x[j] - previous[j]) * inv;
}

}  // namespace rope
