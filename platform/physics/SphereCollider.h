// A sphere collider: centre and radius in the object's local space.
#pragma once

#include "platform/physics/Collider.h"

namespace phys {

class SphereCollider : public Collider {
 public:
  glm::vec3 center{0.0f};  ///< local
  float radius = 0.5f;     ///< m, scaled by the largest axis of the object's scale

  Shape WorldShape() const override;
};

}  // namespace phys
