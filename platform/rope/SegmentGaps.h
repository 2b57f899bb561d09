// Gaps between many pairs of rope segments, four pairs per vector operation.
#pragma once

#include <glm/glm.hpp>

namespace rope {

struct SegmentPair {
  int p, q;  // first particle of each segment
};

/// For each pair, the squared distance between the closest points of segments p–p + next
/// and q–q + next of the points (x, y, z), worked out as phys::ClosestSegmentParams and
/// glm::mix do but for rounding (it multiplies by reciprocals); -1 where a segment has no
/// length (the caller works those out itself).
void SegmentGaps(const double* x, const double* y, const double* z, int next, const SegmentPair* pairs, int count,
                 double* gap2);

}  // namespace rope
