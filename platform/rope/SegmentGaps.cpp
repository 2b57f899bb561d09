#include "platform/rope/SegmentGaps.h"

#include <algorithm>
#include <cstring>

#include "platform/rope/Lanes.h"

namespace rope {

namespace {

using Vec = Lanes::Vec;
constexpr int kWidth = Lanes::kWidth;

inline Vec Clamp01(Vec v) {
  v = v < 0.0 ? Vec{} : v;
  return v > 1.0 ? Vec{} + 1.0 : v;
}

// One coordinate of four points, as one vector.
[[gnu::always_inline]] inline Vec Coordinate(const double* c, const int (&at)[kWidth]) {
  return Vec{c[at[0]], c[at[1]], c[at[2]], c[at[3]]};
}

}  // namespace

LE_VECTOR_CLONES void SegmentGaps(const double* x, const double* y, const double* z, int next, const SegmentPair* pairs,
                                  int count, double* gap2) {
  const double* const coordinates[3] = {x, y, z};
  constexpr double kTiny = 1e-12;
  for (int first = 0; first < count; first += kWidth) {
    // Vectors are built whole from the four pairs' points: written lane by lane they would
    // be read back before the writes land, and every read would wait for them.
    int at[4][kWidth];
    for (int j = 0; j < kWidth; ++j) {
      const SegmentPair& pair = pairs[std::min(first + j, count - 1)];
      at[0][j] = pair.p;
      at[1][j] = pair.p + next;
      at[2][j] = pair.q;
      at[3][j] = pair.q + next;
    }
    Vec p0[3], p1[3], q0[3], q1[3];
    for (int axis = 0; axis < 3; ++axis) {
      p0[axis] = Coordinate(coordinates[axis], at[0]);
      p1[axis] = Coordinate(coordinates[axis], at[1]);
      q0[axis] = Coordinate(coordinates[axis], at[2]);
      q1[axis] = Coordinate(coordinates[axis], at[3]);
    }
    Vec a{}, e{}, f{}, c{}, b{};
    for (int axis = 0; axis < 3; ++axis) {
      const Vec d1 = p1[axis] - p0[axis], d2 = q1[axis] - q0[axis], r = p0[axis] - q0[axis];
      a += d1 * d1;
      e += d2 * d2;
      f += d2 * r;
      c += d1 * r;
      b += d1 * d2;
    }
    const Vec one = Vec{} + 1.0;
    // The three reciprocals side by side, not three divisions one after another.
    const Vec denom = a * e - b * b;
    const Vec invDenom = one / (denom > kTiny ? denom : one);
    const Vec invA = one / (a > kTiny ? a : one), invE = one / (e > kTiny ? e : one);
    Vec s = denom > kTiny ? Clamp01((b * f - c * e) * invDenom) : Vec{};
    const Vec t = (b * s + f) * invE;
    s = t < 0.0 ? Clamp01(-c * invA) : t > 1.0 ? Clamp01((b - c) * invA) : s;
    const Vec tc = Clamp01(t);
    Vec g2{};
    for (int axis = 0; axis < 3; ++axis) {
      const Vec g = (p0[axis] * (1.0 - s) + p1[axis] * s) - (q0[axis] * (1.0 - tc) + q1[axis] * tc);
      g2 += g * g;
    }
    g2 = ((a > kTiny) & (e > kTiny)) ? g2 : Vec{} - 1.0;
    if (first + kWidth <= count) {
      std::memcpy(gap2 + first, &g2, sizeof g2);  // whole: a lane picked by a variable goes through memory
    } else {
      for (int j = 0; first + j < count; ++j) gap2[first + j] = g2[j];
    }
  }
}

}  // namespace rope
