// The tangle tracker on a layout's rope solver object: gives every rope a convex trigger
// volume, and after each release frees every rope whose volume touches no other rope; when
// no rope is left under the solver object, the level is won. So every child of the solver
// object must be a rope (tag "Rasi") with a RopeHandler; zone colliders and the like live
// elsewhere in the layout.
#pragma once

#include <vector>

#include "gameplay/GameplayLaunch.h"
#include "gameplay/TangleTracker.h"

class RopeHandler;

class CollidersUpdation : public TangleTracker {
 public:
  static constexpr double kWinTestDelay = 1.0;  ///< rope release to the win test, s

  /// The live tracker; heads reach it only through this.
  static constinit inline eng::Ref<CollidersUpdation>& Instance = gameplay::launch.collidersUpdation;

  void Awake() override;
  void OnEnable() override;

  /// Switches every rope volume on or off; off also clears every overlap flag.
  void ColliderOnOff(bool chek);
  /// The tangle check: releases each rope whose flag is still false.
  void CheckColliderCon();
  /// The ropes the last check released, in list order; read after the check.
  const std::vector<eng::Ref<RopeHandler>>& released() const { return released_; }

 private:
  void SetRopeInList() { RegisterRopes(RopeVolume::Trigger); }
  void CheckParentNull();
  /// False from a drag frame's switch-off until the next switch-on: flags then say nothing.
  bool volumesMeasuring_ = false;
  std::vector<eng::Ref<RopeHandler>> released_;
};
