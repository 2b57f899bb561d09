// How much two layouts look alike to a player: ropes of one lying where ropes of the other lie,
// under a mirror or a half turn of the board.
#pragma once

#include <glm/glm.hpp>

#include "content/LevelData.h"

namespace tools {

/// The board's symmetries as factors on (x, z): itself, the two mirrors and the half turn.
inline constexpr glm::vec2 kBoardSymmetries[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

/// Ropes of `a` that lie where a rope of `b` lies (both ends within `near` m) once `b` is
/// turned by `symmetry`; each rope of `b` answers for one of `a` only.
int SharedRopes(const content::LevelData& a, const content::LevelData& b, glm::vec2 symmetry, float near = 0.5f);

/// All ropes but one where the other layout has them, under one of the symmetries (two
/// ropes at least, so two-rope layouts may share one).
bool NearlyCopies(const content::LevelData& a, const content::LevelData& b);

}  // namespace tools
