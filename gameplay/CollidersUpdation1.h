// The polling tangle tracker: switches the rope volumes off while a head is dragged and,
// 0.2 s after a drag ends, hides every rope that touches no other rope. It never ends the
// level. Its volumes are solid (RopeVolume::Solid).
#pragma once

#include "gameplay/TangleTracker.h"

class CollidersUpdation1 : public TangleTracker {
 public:
  static constexpr double kCheckDelay = 0.2;  ///< switch-on to the check, s

  bool CanCheckNow = false;  ///< true once the volumes exist
  bool LastOne = false;      ///< true while the volumes are off for a drag

  void OnEnable() override;
  void Update() override;
  void ColliderOnOff(bool chek);

 private:
  void SetRopeInList();
  void CheckColliderCon();
};
