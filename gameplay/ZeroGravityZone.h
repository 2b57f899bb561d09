// On a rope solver object: rope particles touching a collider tagged "zeroGravity" get
// gravity taken off their velocity `antiGravityScale` times per step, so they float.
#pragma once

#include "platform/engine/Engine.h"

namespace rope {
class Solver;
struct CollisionEvent;
}  // namespace rope

class ZeroGravityZone : public eng::Component {
 public:
  static constexpr double kTouchDistance = 0.01;  ///< a contact closer than this touches, m
  /// 1 cancels gravity for a touching particle; 2 reverses it.
  float antiGravityScale = 2.0f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Solver_OnCollision(rope::Solver& sender, const rope::CollisionEvent& e);
  eng::Ref<rope::Solver> solver;
  int subscription_ = 0;
};
