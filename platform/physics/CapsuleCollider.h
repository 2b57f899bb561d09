// A capsule collider: a segment along one local axis swept by a radius; `height` is the
// whole length including both rounded ends.
#pragma once

#include "platform/physics/Collider.h"

namespace phys {

class CapsuleCollider : public Collider {
 public:
  glm::vec3 center{0.0f};  ///< local
  float radius = 0.5f;     ///< m, scaled by the larger of the two cross axes
  float height = 2.0f;     ///< m end to end, scaled by the axis scale
  int direction = 1;       ///< local axis of the capsule: 0 x, 1 y, 2 z

  Shape WorldShape() const override;
};

}  // namespace phys
