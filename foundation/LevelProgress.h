// Which layout a level index opens and how far play raises the stored progress, for any
// number of layouts (at least 10). The level scene, the level map and the save's range
// checks all follow these two rules.
#pragma once

#include <cstdint>

namespace LevelProgress {

/// Level index n opens layout n while n < layouts; beyond that the layouts repeat in order
/// (n mod layouts). -1 for a negative index or when there are no layouts.
inline int LayoutFor(int32_t level, int layouts) {
  if (level < 0 || layouts <= 0) return -1;
  return static_cast<int>(level % layouts);
}

/// The furthest progress play can reach: the last layout's index. A win never raises the
/// progress above it, so the map never opens a level it has no button for.
inline int32_t Highest(int layouts) { return layouts - 1; }

/// Whether winning `level` with `progress` stored raises the progress by one: only from the
/// furthest open level, and never past the last layout ("above layouts − 2" stays).
inline bool WinRaises(int32_t progress, int32_t level, int layouts) {
  return progress <= Highest(layouts) - 1 && progress <= level;
}

}  // namespace LevelProgress
