// A level file as the planner sees it at the start: node positions and where each rope's
// heads sit. The level checker and the level tools plan from this.
#pragma once

#include "content/LevelData.h"
#include "gameplay/LevelPlanner.h"

namespace content {

/// The layout's start state.
planner::Puzzle PuzzleOf(const LevelData& level);

}  // namespace content
