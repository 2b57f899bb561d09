// Taking moves back. Before each move the board is kept as it stands: which ropes are left,
// which sockets their heads sit on, and every particle of the ropes as the solver holds it. Undo reloads the level
// scene from the last board kept: the layout is built with the ropes that were left, their heads on those sockets, and
// the particles put back where they were, so the board is exactly as it was before the move. The kept boards outlive
// the scene loads of their own level and are dropped when another level opens.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gameplay/LevelPlanner.h"
#include "platform/rope/Solver.h"

struct BoardState {
  int32_t level = -1;       ///< MainMenu::LevelSelected it was kept in
  planner::Puzzle puzzle;   ///< ropes left (in level-file order) and their heads' sockets
  rope::SolverState ropes;  ///< the particles of the ropes left, in the same order

  /// Of the board and every particle's position and velocity: equal boards hash equally.
  uint64_t Hash() const;
};

/// The boards kept in this launch (held by its gameplay record, GameplayLaunch.h).
struct UndoHistory {
  std::vector<BoardState> kept;
  std::optional<BoardState> pending;
  std::optional<uint64_t> restoredHash;
};

class BoardUndo {
 public:
  /// Moves that can be taken back in a row.
  static constexpr int kDepth = 5;

  /// The open level's board now; none while a head is between sockets or no level is open.
  static std::optional<BoardState> Capture(int32_t level);
  /// Keeps a board, forgetting the oldest past kDepth and every board of another level.
  static void Keep(BoardState board);
  static bool CanUndo(int32_t level);
  static int Count(int32_t level);
  /// Takes the last board kept for `level` off the list and makes it the one the next level
  /// scene is built from; false when there is none.
  static bool Take(int32_t level);
  /// The board the level scene being built starts from, if an undo asked for one.
  static const BoardState* Pending(int32_t level);
  /// Called once the scene has been built from the pending board.
  static void ClearPending();
  /// Forgets everything (a restart, another level, home).
  static void Clear();
  /// Puts the pending board's particles back into the open level's solver (its layout was
  /// built from that board and has just opened), then forgets it; false when there was none
  /// or it did not fit.
  static bool RestorePending(int32_t level);

  /// The hash of the last board kept for `level`, and of the board the last undo restored
  /// (read right after it was put back): equal when the undo was exact.
  static std::optional<uint64_t> LastKeptHash(int32_t level);
  static std::optional<uint64_t> RestoredHash();
};
