/*
 * Pairs the ropes of two layouts one to one by where their ends lie, then repeats the count under
 * each board symmetry until one reaches the threshold.
 */
#include "tools/Likeness.h"

#include <algorithm>
#include <vector>

namespace tools {

int SharedRopes(const content::LevelData& a, const content::LevelData& b, glm::vec2 symmetry, float near) {
  std::vector<bool> used(b.ropes.size(), false);
  int shared = 0;
  for (const content::RopeData& ra : a.ropes) {
    const glm::vec2 p = a.NodeAt(ra.heads[0]), q = a.NodeAt(ra.heads[1]);
    for (size_t j = 0; j < b.ropes.size(); ++j) {
      // The factors only flip signs, so mirrors and turns are about the origin.
      const glm::vec2 u = b.NodeAt(b.ropes[j].heads[0]) * symmetry, v = b.NodeAt(b.ropes[j].heads[1]) * symmetry;
      // Either end may come first.
      const bool same = (glm::distance(p, u) < near && glm::distance(q, v) < near) ||
                        (glm::distance(p, v) < near && glm::distance(q, u) < near);
      if (same && !used[j]) {
        used[j] = true;
        ++shared;
        break;
      }
    }
  }
  return shared;
}

bool NearlyCopies(const content::LevelData& a, const content::LevelData& b) {
  const int most = static_cast<int>(std::max(a.ropes.size(), b.ropes.size()));
  // With 5 and 4 ropes, 4 must pair up; with 6 and 4, 5 are needed, which is impossible.
  return std::any_of(std::begin(kBoardSymmetries), std::end(kBoardSymmetries),
                     [&](glm::vec2 s) { return SharedRopes(a, b, s) >= std::max(2, most - 1); });
}

}  // namespace tools
