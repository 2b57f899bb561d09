// The polling tangle tracker: switches the rope volumes off while a head is dragged and,
// 0.2 s after a drag ends, hides every rope that touches no other rope. It never ends the
// level.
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

class CollidersUpdation1 : public eng::Component {
 public:
  static constexpr double kVolumeDelay = 2.0;  ///< layout start to volume creation, s
  static constexpr double kCheckDelay = 0.2;   ///< switch-on to the check, s

  std::vector<eng::Ref<phys::MeshCollider>> RopeColliders;
  std::vector<eng::Ref<RopeColliderCheck>> RopeCol;
  eng::Ref<rope::Solver> RopeSolver;
  bool CanCheckNow = false;  ///< true once the volumes exist
  bool LastOne = false;      ///< true while the volumes are off for a drag

  void OnEnable() override;
  void Update() override;
  void ColliderOnOff(bool chek);

 private:
  void SetRopeInList();
  void CheckColliderCon();
};
