// The tangle tracker on a layout's rope solver object: gives every rope a convex trigger
// volume, and after each release frees every rope whose volume touches no other rope; when
// no rope is left under the solver object, the level is won. So every child of the solver
// object must be a rope (tag "Rasi") with a RopeHandler; zone colliders and the like live
// elsewhere in the layout.
#pragma once

#include <vector>

#include "platform/engine/Engine.h"

namespace phys {
class MeshCollider;
}
namespace rope {
class Solver;
}
class RopeColliderCheck;

class CollidersUpdation : public eng::Component {
 public:
  static constexpr double kVolumeDelay = 2.0;  ///< layout start to volume creation, s
  static constexpr double kWinTestDelay = 1.0;  ///< rope release to the win test, s

  /// The live tracker; heads and rope handlers reach it only through this.
  static inline eng::Ref<CollidersUpdation> Instance;

  std::vector<eng::Ref<phys::MeshCollider>> RopeColliders;  ///< rope volumes, in registration order
  std::vector<eng::Ref<RopeColliderCheck>> RopeCol;         ///< overlap flags, same order
  eng::Ref<rope::Solver> RopeSolver;                        ///< the layout's rope solver

  void Awake() override;
  void OnEnable() override;

  /// Switches every rope volume on or off; off also clears every overlap flag.
  void ColliderOnOff(bool chek);
  /// The tangle check: releases each rope whose flag is still false.
  void CheckColliderCon();
  /// Forgets a released rope.
  void RemoveObjectFromList(RopeColliderCheck* colchek, phys::MeshCollider* col);

 private:
  void SetRopeInList();
  void CheckParentNull();
  /// False from a drag frame's switch-off until the next switch-on: flags then say nothing.
  bool volumesMeasuring_ = false;
};
