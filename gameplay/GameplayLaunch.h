// What the gameplay layer keeps for one launch: whether a head is dragged and the live
// level-scene controllers. The member initialisers are the start values; a fresh launch
// assigns a fresh record (foundation/ProcessState.h). The game's names are references
// into it, declared in each component's header.
#pragma once

#include "foundation/ProcessState.h"
#include "platform/engine/Object.h"

class CollidersUpdation;
class GamePlayManager;
class LevelController;

struct GameplayLaunch {
  bool DraggingRope = false;  ///< ObjectDragger::DraggingRope
  eng::Ref<LevelController> levelController;
  eng::Ref<CollidersUpdation> collidersUpdation;
  eng::Ref<GamePlayManager> gamePlayManager;
};

namespace gameplay {
inline process::Launch<GameplayLaunch> launch;
}  // namespace gameplay
