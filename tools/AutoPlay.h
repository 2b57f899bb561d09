// Plays the open level the way a player would: it reads the board, asks the planner for the
// next move, and makes it with real pointer events in screen coordinates (press on the head,
// drag to the node, release), one move after another until the level is won or no plan is
// left. The level checker runs it quickly; --autoplay runs it at a player's pace.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/BoardView.h"
#include "gameplay/LevelPlanner.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace tools {

struct AutoplaySettings {
  double firstMoveAt = 2.4;    ///< s of level time before the first press (rope volumes come at 2 s)
  double pressSeconds = 0.25;  ///< the head held still after the press
  double dragSeconds = 0.8;    ///< from the head's node to the target node
  double holdSeconds = 0.2;    ///< over the target before the release
  double restSeconds =
      2.0;                ///< after a release before the next press (the check runs once the dropped rope lies still)
  int maxMoves = 30;      ///< gives up after this many
  unsigned tieBreak = 0;  ///< picks among equally short plans
  bool quitWhenDone = false;  ///< asks the application to quit once the panel shows or it gives up
  /// Moves made as they stand before the planner takes over (a win the planner would not propose).
  std::vector<planner::Move> opening;
  planner::PlannerSettings planner;

  /// What --autoplay uses: slow enough to follow.
  static AutoplaySettings PlayerPace() { return {}; }
  /// What the level checker uses: quick, but each phase still spans several physics steps.
  static AutoplaySettings Quick();
};

/// One drag made of real pointer events at the pace `settings` give: press on `from`, hold
/// still, move along an eased path to `to`, hold there, release.
class PointerDrag {
 public:
  /// Presses the pointer at `from`.
  void Begin(glm::vec2 from, glm::vec2 to, double now);
  /// Moves the pointer on; true on the call that releases it.
  bool Step(double now, const AutoplaySettings& settings);
  /// Forgets the drag without releasing (the scene it was made in has gone).
  void Drop() { phase_ = Phase::Idle; }
  bool active() const { return phase_ != Phase::Idle; }

 private:
  enum class Phase { Idle, Pressed, Dragging, Holding };
  Phase phase_ = Phase::Idle;
  double phaseStart_ = 0.0;
  glm::vec2 from_{0.0f}, to_{0.0f};
};

class AutoPlay : public eng::Component {
 public:
  enum class Status { Waiting, Playing, Won, Stuck };

  AutoplaySettings settings;

  Status status() const { return status_; }
  int moves() const { return moves_; }
  /// Moves whose releases differed from what the planner expected.
  int surprises() const { return surprises_; }
  /// One line per move and one for the end, e.g. "move 1: rope 0 head 1 to node 4".
  const std::vector<std::string>& transcript() const { return transcript_; }

  void Update() override;

 private:
  void Decide(double now);
  void BeginMove(const planner::Move& m, double now);
  void Step(double now);
  void Finish(Status s, const std::string& line);
  glm::vec2 Aim(const planner::Move& m) const;
  void LearnFrom(const planner::Puzzle& now);

  Status status_ = Status::Waiting;
  PointerDrag drag_;
  planner::BoardView view_;
  double levelStart_ = -1.0;
  double nextAt_ = 0.0;
  planner::Move move_;
  planner::LevelPlanner planner_;
  planner::Puzzle before_, expected_;
  bool haveExpected_ = false;
  int moves_ = 0, surprises_ = 0;
  std::vector<std::string> transcript_;
};

/// The screen point that brings a head, picked up where it is now, over `target`: the head
/// moves in the screen-parallel plane through its pick-up point and is then held to its
/// height limits, so pointing at the target itself would leave it short.
glm::vec2 PointerFor(glm::vec3 head, glm::vec3 target);

/// An object that survives scene loads and plays every level scene that opens.
eng::Ref<AutoPlay> StartAutoplay(const AutoplaySettings& settings = AutoplaySettings::PlayerPace());

}  // namespace tools
