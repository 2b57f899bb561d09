// What the gameplay layer keeps for one launch: whether a head is dragged and the live
// level-scene controllers. The member initialisers are the start values; a fresh launch
// assigns a fresh record (foundation/ProcessState.h). The game's names are references
// into it, declared in each component's header.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/ProcessState.h"
#include "platform/engine/Object.h"

class CollidersUpdation;
class GamePlayManager;
class LevelController;
struct UndoHistory;

struct GameplayLaunch {
  bool DraggingRope = false;  ///< ObjectDragger::DraggingRope
  eng::Ref<LevelController> levelController;
  eng::Ref<CollidersUpdation> collidersUpdation;
  eng::Ref<GamePlayManager> gamePlayManager;
  std::shared_ptr<UndoHistory> undo;  ///< BoardUndo's boards (gameplay/BoardUndo.h), made at the first move
  int32_t undoneMoves = -1;           ///< GamePlayManager: MovesMade carried into the scene an undo loads
  int32_t hintsBeforeUndo = -1;       ///< LevelHint: hints shown, carried the same way (-1: none)
  bool freeHintUsedBeforeUndo = false;
};

namespace gameplay {
inline process::Launch<GameplayLaunch> launch;
}  // namespace gameplay
