// The start state of a level file for the planner (see LevelPuzzle.h).
#include "content/LevelPuzzle.h"

namespace content {

planner::Puzzle PuzzleOf(const LevelData& level) {
  planner::Puzzle p;
  p.nodes = level.nodes;
  for (const auto& r : level.ropes) {
    planner::PuzzleRope pr;
    pr.restLength = r.restLength;
    pr.at[0] = r.heads[0];
    pr.at[1] = r.heads[1];
    p.ropes.push_back(pr);
  }
  return p;
}

}  // namespace content
