// The plan behind the generated levels (51 on): for each level its par, rope count, socket
// pattern, zero-gravity zones, name and tip. Chapters are ten levels long. Within one the par
// climbs to a hard level at its fourth, seventh and tenth place, and the level after each of
// the first two is easier; the next chapter opens easier still. Each chapter starts a little
// harder than the one before, and every other chapter brings a new pattern of sockets or
// floating boxes, so that later levels look different.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/LevelData.h"

namespace tools {

inline constexpr int kFirstPlanned = 50;  ///< index of the first generated level (level 51)
inline constexpr int kChapterLength = 10;
inline constexpr int kPlannedCount = 200;  ///< levels the plan covers, the hand-made ones included

/// A socket pattern and how many ropes and sockets a level takes on it.
struct Board {
  std::string shape;  ///< socket pattern, as ShapeNodes knows it
  int ropes = 2;
  int nodes = 6;
  float turn = 0.0f;  ///< radians the pattern is turned about the board's middle
};

struct LevelPlan {
  int index = 0;    ///< from 0
  int chapter = 0;  ///< from 1
  int par = 1;      ///< the moves it is made for
  int ropes = 2;
  int nodes = 6;
  std::string shape;  ///< socket pattern, as ShapeNodes knows it
  /// The board above first, then others to try where no layout on it reaches the par (the
  /// lattice last: the pattern on which long tangles are found most often).
  std::vector<Board> boards;
  std::string zones;  ///< "none", "centre", "band", "pair", "column"
  std::string name;
  std::string tip;    ///< for the first level of something new; empty otherwise
  bool hard = false;  ///< one of the chapter's three peaks
};

/// The plan of level `index` (kFirstPlanned to kPlannedCount - 1).
LevelPlan PlanFor(int index);

/// Socket spots of a pattern ("lattice", "diamond", "grid", "ring", "hourglass", "columns",
/// "frame", "islands", "cross", "spiral", "honeycomb", "chevron"), each 1.5 m or more
/// from the next and inside the board's margins.
std::vector<glm::vec2> ShapeNodes(const std::string& shape);

/// The socket spots of `board`'s pattern turned by its turn, kept inside the margins and
/// kMinNodeSpacing apart.
std::vector<glm::vec2> BoardNodes(const Board& board);

/// The floating boxes of a zone pattern; none for "none".
std::vector<content::ZoneData> ZonesFor(const std::string& zones);

}  // namespace tools
