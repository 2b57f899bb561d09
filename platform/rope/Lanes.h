// Ropes four abreast for the solver's chain constraints: row k of a group holds particle k
// of each of its four ropes, one array per coordinate, so one vector operation moves four
// ropes at once. Each rope's particles are still visited in order along the rope (its
// constraints are Gauss-Seidel), exactly as a rope solved alone.
#pragma once

#include <vector>

#include <glm/glm.hpp>

// Processors with AVX2 run these in one operation per four doubles instead of two; the
// results are the same bit for bit (no fused multiply-adds). -DLE_VECTOR_CLONES=OFF builds
// the baseline only.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__) && \
    !defined(__SANITIZE_THREAD__) && !defined(LE_NO_VECTOR_CLONES)
#define LE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define LE_VECTOR_CLONES
#endif

namespace rope {

/// What the lanes need of one rope for a step.
struct LaneRope {
  int first = 0, count = 0;  // particles in the solver's arrays
  double segment = 0.0;      // rest length of a segment, m
  double stretchAlpha = 0.0, bendAlpha = 0.0;  // compliance / h², this step
  bool pinStart = false, pinEnd = false;
  bool operator==(const LaneRope&) const = default;
};

class Lanes {
 public:
  static constexpr int kWidth = 4;
  using Vec = double __attribute__((vector_size(kWidth * sizeof(double))));
  // A vector's own alignment depends on the instruction set it is compiled for; rows and
  // groups keep the widest, so code built for either can use them.
  struct alignas(kWidth * sizeof(double)) Row {
    Vec v;
  };

  /// Lays the ropes out in groups and works out every constraint's shares from the inverse
  /// masses `w` (they hold for the whole step). The same ropes as last time keep their
  /// layout: their masses follow from what the ropes are and which ends are pinned.
  void Layout(const std::vector<LaneRope>& ropes, const double* w);
  /// Copies the particles in from the solver's arrays (one per coordinate), and back out.
  void Gather(const double* x, const double* y, const double* z);
  void Scatter(double* x, double* y, double* z) const;

  /// One sweep of the distance constraints along every rope, from its start (`up`) or end.
  /// Particles on one spot part along `apart`.
  void SolveDistances(bool up, const glm::dvec3& apart);
  /// No particle farther from a pinned end than the rope's length between them.
  void SolveTethers();
  void SolveBending();

 private:
  struct alignas(kWidth * sizeof(double)) Group {
    int rope[kWidth];  // index into ropes_, or -1 for an empty lane
    int rows = 0;      // particles in the longest of its ropes
    int row0 = 0;      // its first row in the row arrays
    Vec rest{}, invRest2{};  // per lane: segment length, 1 / segment²
    Vec pinStart{}, pinEnd{}, span{};  // 1 where that end is pinned; rest length end to end
  };

  void LayoutGroup(Group& g, const double* w);
  void SolveLongRow(const Group& g, int row, const glm::dvec3& apart);

  std::vector<LaneRope> ropes_;
  std::vector<Group> groups_;
  // Per row and lane: position; each end's share of the segment to the next row; each
  // particle's step per unit of bend offset for the bend starting at this row; the number
  // of segments to the start and to the end for tethers (negative: none).
  std::vector<Row> x_, y_, z_, segA_, segB_, bend0_, bend1_, bend2_, toStart_, toEnd_;
};

}  // namespace rope
