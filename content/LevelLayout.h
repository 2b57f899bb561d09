// One level layout as scene objects, built from its LevelData: the root with the
// LevelController, the rope solver object with its trackers (and zero-gravity zone), one
// rope per entry with its two heads, the nodes with their indicators, the zone volumes and
// the hint pointer. The root is built inactive; GamePlayManager opens one layout.
#pragma once

#include <string>
#include <vector>

#include "content/LevelData.h"
#include "content/StoreData.h"

namespace eng {
class GameObject;
}
namespace rope {
class Solver;
}
namespace planner {
struct Puzzle;
}
class CollidersUpdation;
class DropingNode;
class LevelController;
class ObjectDragger;
class RopeHandler;

namespace content {

struct LayoutRope {
  eng::GameObject* obj = nullptr;  ///< "Rope<i>", a child of the solver object
  RopeHandler* handler = nullptr;
  ObjectDragger* heads[2] = {nullptr, nullptr};  ///< first and second head
};

struct Layout {
  eng::GameObject* root = nullptr;  ///< "Level<n>", inactive as built
  LevelController* controller = nullptr;
  rope::Solver* solver = nullptr;
  CollidersUpdation* tracker = nullptr;
  std::vector<DropingNode*> nodes;  ///< "Node<i>", in data order
  std::vector<LayoutRope> ropes;    ///< in data order
};

/// Builds layout `index` (0-based; the root is named "Level" + (index + 1)), inactive.
/// Pins get one variant per pin skin of `catalogue`. With `board` (a board taken back by
/// an undo) only the ropes it has left are built, their heads on its sockets; a rope it has
/// not leaves an empty entry in the controller's lists and in `ropes`.
Layout BuildLevelLayout(const LevelData& level, int index, const StoreCatalogue& catalogue,
                        const planner::Puzzle* board = nullptr);

/// Stacking rank of each rope: 0 for a rope that crosses no earlier rope, else one more
/// than the highest rank among the earlier ropes it crosses. A rope starts laid that many
/// layers up, so once the ropes have settled the later rope of every crossing lies on top.
std::vector<int> CrossingRanks(const LevelData& level);

}  // namespace content
