// The fast model of a layout that hints, the level checker and the autoplayer plan with:
// each rope is the straight chord between the nodes its heads sit on, seen from above. Two ropes touch when their
// chords cross or come close; a move takes one head to a free node; after every move each rope that touches no other
// rope is released. A best-first search over this model proposes the fewest moves; what it proposes is only a proposal
// until the real simulation has played it, and what the real board shows instead can be taught to the model
// (LearnTouching, LearnRefused).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace planner {

struct PlannerSettings {
  float touchGap = 0.3f;           ///< m, chords closer than this touch (two rope radii and a margin)
  float clearGap = 0.55f;          ///< m, chords at least this far apart, past their slack, are apart
  float attachHeight = 0.45f;      ///< m, rope ends above the board; this much sag hangs, the rest may bow sideways
  float dropStretch = 1.15f;       ///< a drop may span at most this many rest lengths (the game refuses 1.26)
  float maxSpan = 4.7f;            ///< m, a drop may put the heads at most this far apart (the drag limit is 5)
  std::size_t maxStates = 300000;  ///< search gives up beyond this many states
  double timeBudgetMs = 0.0;       ///< ms, search gives up after this long; 0: no limit
  /// Weight of the lower bound in the search's order: 1 finds the fewest moves; more finds
  /// a short plan sooner, not always the shortest.
  float greed = 1.0f;
};

struct PuzzleRope {
  float restLength = 1.0f;  ///< m
  int at[2] = {-1, -1};     ///< node of each head
  bool present = true;      ///< false once released
};

/// One state of a layout: node positions (x, z) and where each rope's heads sit.
struct Puzzle {
  std::vector<glm::vec2> nodes;
  std::vector<PuzzleRope> ropes;

  int presentCount() const;
  bool NodeFree(int node) const;
};

/// Moves `head` (0 or 1) of `rope` to `node`; its own node again is a "tap" that only
/// starts a new tangle check.
struct Move {
  int rope = 0;
  int head = 0;
  int node = 0;
  bool operator==(const Move&) const = default;
};

enum class Touch { Apart, Unsure, Touching };

struct Plan {
  bool found = false;
  bool certain = false;  ///< no step relies on a pair the model cannot call
  std::vector<Move> moves;
  std::size_t statesSeen = 0;
  bool outOfTime = false;  ///< gave up at the time budget or the state limit
};

class LevelPlanner {
 public:
  explicit LevelPlanner(PlannerSettings s = {}) : s_(s) {}

  Touch Between(const Puzzle& p, int a, int b) const;
  /// Distance between the two ropes' chords, m (0 where they cross).
  float Gap(const Puzzle& p, int a, int b) const;
  /// The present rope whose chord lies nearest rope `a`'s, or -1 when no other is present.
  int Nearest(const Puzzle& p, int a) const;
  /// Present ropes the tangle check would release now.
  std::vector<int> Free(const Puzzle& p, bool unsureTouches = true) const;
  /// Pairs of present ropes the model cannot call.
  int UnsurePairs(const Puzzle& p) const;
  /// Whether a head may be dropped there (free node in reach, or its own node).
  bool Allowed(const Puzzle& p, const Move& m) const;
  /// The move, then the check's releases (pairs the model cannot call kept touching, or
  /// taken apart when `unsureTouches` is false).
  Puzzle Apply(Puzzle p, const Move& m, bool unsureTouches = true) const;
  /// Fewest moves to release every rope: avoids states the model cannot call, and falls
  /// back to counting such pairs as touching when that finds nothing. `tieBreak` varies the
  /// order among equally good moves, so a second call can propose another sequence.
  Plan Solve(const Puzzle& start, unsigned tieBreak = 0) const;
  /// Solve's second search alone: fewest moves with every pair the model cannot call kept
  /// touching (a plan that may not be `certain`), for a board too big to search twice in time.
  Plan SolveLoosely(const Puzzle& start, unsigned tieBreak = 0) const;
  /// Fewest moves that never rely on a pair the model cannot call (a plan that is
  /// `certain`); not found when there is none, or none within the time budget.
  Plan Prove(const Puzzle& start) const;
  /// Prove with `tieBreak` varying the order among equally good moves, as Solve's does.
  Plan Prove(const Puzzle& start, unsigned tieBreak) const;
  /// No plan even when every pair the model cannot call is taken to be apart, and the search
  /// did not give up: no sequence of moves can win from `start`.
  bool Hopeless(const Puzzle& start) const;
  void SetTimeBudget(double ms) { s_.timeBudgetMs = ms; }
  void SetGreed(float greed) { s_.greed = greed; }

  /// What the real board showed: ropes `a` and `b` touch while they lie where they lie in
  /// `p`, whatever the chords say. The model keeps it for every state with that placement.
  void LearnTouching(const Puzzle& p, int a, int b);
  /// What the real board showed: `m`, made in `p`, left the head where it was.
  void LearnRefused(const Puzzle& p, const Move& m);

  const PlannerSettings& settings() const { return s_; }

 private:
  enum class Mode { Strict, Loose, Hopeful };
  class SearchRun;  // one search's open list and states (LevelSearch.cpp)
  Plan Search(const Puzzle& start, Mode mode, unsigned tieBreak) const;
  /// A state's key: each rope's two nodes, 255 twice for a released rope.
  static std::string KeyOf(const Puzzle& p);
  int LowerBound(const Puzzle& p, bool strict) const;
  float Bow(const Puzzle& p, int rope) const;
  bool Learnt(const Puzzle& p, int a, int b) const;
  PlannerSettings s_;
  std::set<std::uint64_t> touching_;                  // placements of two ropes seen touching
  std::map<std::string, std::vector<Move>> refused_;  // moves seen refused, by state
};

/// "r2 head 1 to node 7" style text for logs and reports.
std::string Describe(const Move& m, bool tap);

}  // namespace planner
