// What a player sees of the open level: where the nodes are, which ropes are left and on
// which nodes their heads sit, read from the live scene of the layout LevelController
// opened. The level checker and the autoplayer plan from it and aim their pointer with it.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "gameplay/DropingNode.h"
#include "gameplay/LevelController.h"
#include "gameplay/LevelPlanner.h"
#include "gameplay/ObjectDragger.h"
#include "gameplay/RopeHandler.h"
#include "platform/engine/Object.h"

namespace rope {
class RopeActor;
}

namespace planner {

class BoardView {
 public:
  /// The layout of the live LevelController, or an empty view when no level is open.
  static BoardView OfOpenLevel();

  /// False when no level was open, and once the scene that held it is gone.
  bool valid() const { return controller_.get() != nullptr; }

  int nodeCount() const { return static_cast<int>(nodes_.size()); }
  int ropeCount() const { return static_cast<int>(ropes_.size()); }
  glm::vec3 NodePosition(int node) const;
  DropingNode* Node(int node) const { return nodes_.at(static_cast<size_t>(node)).get(); }
  /// Not yet released (its handler lives and has not let go).
  bool Present(int rope) const;
  ObjectDragger* Head(int rope, int head) const;
  glm::vec3 HeadPosition(int rope, int head) const;
  /// The rope's simulated body, or null.
  rope::RopeActor* Actor(int rope) const;
  /// The rope's particles now (empty once it has left the simulation).
  std::vector<glm::vec3> RopePoints(int rope) const;
  /// The node a head rests on (within a few centimetres), or -1 while it moves.
  int RestingNode(int rope, int head) const;
  /// Ropes left, heads placed at their resting (or nearest) nodes; false while a head of a
  /// rope that is left is between nodes.
  bool ReadPuzzle(Puzzle& out) const;

 private:
  struct Rope {
    eng::Ref<RopeHandler> handler;
    eng::Ref<ObjectDragger> heads[2];
    float restLength = 1.0f;
  };
  int NearestNode(glm::vec3 p, float* distance) const;

  eng::Ref<LevelController> controller_;
  std::vector<eng::Ref<DropingNode>> nodes_;
  std::vector<glm::vec3> nodePositions_;
  std::vector<Rope> ropes_;
};

}  // namespace planner
