// What both tangle trackers share: one convex volume and one overlap flag per rope of the
// layout's solver, switched on and off together, and the question which ropes touch no other.
// CollidersUpdation releases those ropes and tests for the win; CollidersUpdation1 polls the
// drag and hides them. A tracker forgets a rope when the rope reports its removal.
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

/// How a tracker's rope volumes meet the physics. The one real difference between the two
/// trackers, and meant: the standard tracker's volumes are triggers, so they report their
/// overlaps themselves; the polling tracker's volumes are solid, and what reports their
/// overlaps as triggers is its layout's business.
enum class RopeVolume { Trigger, Solid };

class TangleTracker : public eng::Component {
 public:
  static constexpr double kVolumeDelay = 2.0;  ///< layout start to volume creation, s

  std::vector<eng::Ref<phys::MeshCollider>> RopeColliders;  ///< rope volumes, in registration order
  std::vector<eng::Ref<RopeColliderCheck>> RopeCol;         ///< overlap flags, same order
  eng::Ref<rope::Solver> RopeSolver;                        ///< the layout's rope solver

  /// Forgets a removed rope's flag and volume.
  void RemoveObjectFromList(RopeColliderCheck* colchek, phys::MeshCollider* col);

 protected:
  /// Gives every actor of RopeSolver, in list order, a convex volume of `kind` and a flag.
  void RegisterRopes(RopeVolume kind);
  void SwitchVolumes(bool on);
  void ClearFlags();
  /// The flags still false, in list order: every flag is read before anything acts on one.
  std::vector<eng::Ref<RopeColliderCheck>> UntouchedRopes() const;
};
