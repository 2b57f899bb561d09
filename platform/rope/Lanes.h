// Ropes four abreast for the solver's chain constraints: row k of a group holds particle k
// of each of its four ropes, so one vector operation moves four ropes at once. The solver
// keeps its particles in this order, one array per coordinate, and the lanes work on those
// arrays in place. Each rope's particles are still visited in order along the rope (its
// constraints are Gauss-Seidel), exactly as a rope solved alone.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/rope/Points.h"

// Processors with AVX2 run these in one operation per four doubles instead of two, and
// the solver's scalar contact loops in fewer instructions (three-operand forms need no
// register copies); the results are the same bit for bit (no fused multiply-adds).
// -DLE_VECTOR_CLONES=OFF builds the baseline only.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__) && \
    !defined(LE_NO_VECTOR_CLONES)
#define LE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define LE_VECTOR_CLONES
#endif

namespace rope {

/// What the lanes need of one rope for a step.
struct LaneRope {
  int count = 0;                               // particles
  double segment = 0.0;                        // rest length of a segment, m
  double stretchAlpha = 0.0, bendAlpha = 0.0;  // compliance / h², this step
  bool pinStart = false, pinEnd = false;
  bool operator==(const LaneRope&) const = default;
};

class Lanes {
 public:
  static constexpr int kWidth = 4;
  using Vec = double __attribute__((vector_size(kWidth * sizeof(double))));
  // A row of a particle array, which may alias the doubles it is read from. A vector's own
  // alignment depends on the instruction set it is compiled for; rows and groups keep the
  // widest, so code built for either can use them.
  struct alignas(kWidth * sizeof(double)) [[gnu::may_alias]] Row {
    Vec v;
  };

  /// Puts ropes of these particle counts in groups, and says where each rope's first
  /// particle goes in the particle arrays; its particle k is kWidth * k places further on.
  std::vector<int> Arrange(const std::vector<int>& counts);
  /// Places in the particle arrays, rows times kWidth.
  int places() const { return rows_ * kWidth; }
  /// Fills the places that hold no particle (lanes of no rope, rows past a rope's end) with
  /// still points a metre apart: their constraints have no share, and a segment at its
  /// rest length of 1 m asks for no correction.
  void FillGaps(Points& x) const;
  /// Works out every constraint's shares from the inverse masses `w` (they hold for the
  /// whole step), per place. The same ropes as last time keep them: their masses follow
  /// from what the ropes are and which ends are pinned.
  void Prepare(const std::vector<LaneRope>& ropes, const double* w);

  /// One sweep of the distance constraints along every rope, from its start (`up`) or end.
  /// Particles on one spot part along `apart`.
  void SolveDistances(Points& x, bool up, const glm::dvec3& apart) const;
  /// No particle farther from a pinned end than the rope's length between them.
  void SolveTethers(Points& x) const;
  void SolveBending(Points& x) const;

 private:
  struct alignas(kWidth * sizeof(double)) Group {
    int rope[kWidth];                  // index into ropes_, or -1 for an empty lane
    int rows = 0;                      // particles in the longest of its ropes
    int row0 = 0;                      // its first row in the row arrays
    Vec rest{}, invRest2{};            // per lane: segment length, 1 / segment²
    Vec pinStart{}, pinEnd{}, span{};  // 1 where that end is pinned; rest length end to end
  };

  struct Rows {  // a particle array's three coordinates, as rows
    Row *x, *y, *z;
  };
  static Rows Of(Points& p);

  void PrepareGroup(Group& g, const double* w);
  void SolveLongRow(const Rows& p, const Group& g, int row, const glm::dvec3& apart) const;

  std::vector<LaneRope> ropes_;
  std::vector<int> counts_;
  std::vector<Group> groups_;
  int rows_ = 0;
  bool prepared_ = false;
  // Per row and lane: each end's share of the segment to the next row; each particle's
  // step per unit of bend offset for the bend starting at this row; the number of segments
  // to the start and to the end for tethers (infinity: none).
  std::vector<Row> segA_, segB_, bend0_, bend1_, bend2_, toStart_, toEnd_;
};

}  // namespace rope
