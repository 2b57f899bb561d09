// The soak's frame-by-frame look at the open board: no node holds two heads, a node a head
// rests on is taken (so no other head can land there), every head rests on a node or is on
// its way to one within a short time, and no rope particle or head is NaN or infinite.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/BoardView.h"
#include "gameplay/DropingNode.h"
#include "gameplay/LevelController.h"
#include "platform/engine/Object.h"
#include "platform/rope/Solver.h"

namespace soak {

struct BoardLimits {
  double settleSeconds = 1.0;  ///< s a head not held may spend between nodes
  double occupySeconds = 0.5;  ///< s a head may rest on a node not marked taken
  double shareSeconds = 0.4;   ///< s two heads may be seen at one node (one flying off it)
  double startGrace = 1.5;     ///< s after a layout opens before its heads are judged
};

/// The head the player holds: rope index and head (0 or 1).
using HeldHead = std::pair<int, int>;

class BoardWatch {
 public:
  explicit BoardWatch(BoardLimits limits = {}) : limits_(limits) {}

  /// The breaks seen this frame; `now` is real time, `held` the head the player holds.
  std::vector<std::string> Observe(double now, std::optional<HeldHead> held);
  int framesWatched() const { return frames_; }

 private:
  void Rescan(double now);
  void CheckParticles(std::vector<std::string>& out) const;
  void CheckHeads(double now, std::optional<HeldHead> held, std::vector<std::string>& out);
  /// Adds `what` once per layout opening.
  void Report(std::vector<std::string>& out, const std::string& what);

  BoardLimits limits_;
  eng::Ref<LevelController> controller_;
  planner::BoardView view_;
  std::vector<eng::Ref<DropingNode>> nodes_;
  std::vector<eng::Ref<rope::Solver>> solvers_;
  std::set<std::string> reported_;
  double openedAt_ = 0.0;
  std::map<std::pair<int, int>, double> awaySince_;   // head -> when it left its node
  std::map<std::pair<int, int>, double> looseSince_;  // head -> since when its node is not taken
  std::map<int, double> sharedSince_;                 // node -> since when two heads are at it
  int frames_ = 0;
};

}  // namespace soak
