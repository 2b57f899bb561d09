// Moves tried on a copy of the open level before a hint shows them: the copy's ropes start
// exactly where the live ropes lie and are stepped by a rope solver of their own, with the
// real board, pins and rules (a move carries its rope to the new socket and lets it fall;
// the check frees each rope whose volume overlaps no other). The live ropes are not
// touched; the heads are lent to the copy for the length of a call and put back.
#pragma once

#include <vector>

#include "gameplay/BoardView.h"
#include "gameplay/LevelPlanner.h"
#include "platform/engine/GameObject.h"

namespace rope {
class Solver;
class RopeActor;
}  // namespace rope

namespace planner {

class MoveTrial {
 public:
  /// A copy of the open level's ropes as they lie now; invalid when no level is open.
  explicit MoveTrial(const BoardView& view);
  ~MoveTrial();
  MoveTrial(const MoveTrial&) = delete;
  MoveTrial& operator=(const MoveTrial&) = delete;

  bool valid() const { return root_ != nullptr; }
  /// The copy's board: where its heads sit, which ropes are left.
  const Puzzle& board() const { return board_; }
  /// Plays `m` on the copy as the game would and returns the board the check leaves.
  const Puzzle& Play(const Move& m);

  /// Simulated seconds from letting the carried rope fall to the check's measurement.
  static constexpr float kFallSeconds = 0.7f;

 private:
  struct Copy {
    rope::RopeActor* actor = nullptr;
    eng::GameObject* heads[2] = {nullptr, nullptr};  // the live heads
  };
  void Lend();
  void GiveBack();
  std::vector<int> Free() const;

  const BoardView& view_;
  eng::GameObject* root_ = nullptr;
  rope::Solver* solver_ = nullptr;
  std::vector<Copy> ropes_;
  Puzzle board_;
  float thickness_ = 1.0f;  // the volume's radius over the particle radius
  struct Lent {
    eng::GameObject* head;
    glm::vec3 position;
    bool colliderOn;
  };
  std::vector<Lent> lent_;
};

}  // namespace planner
