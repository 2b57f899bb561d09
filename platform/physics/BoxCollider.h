// A box collider: centre and size in the object's local space, turned with the object.
#pragma once

#include "platform/physics/Collider.h"

namespace phys {

class BoxCollider : public Collider {
 public:
  glm::vec3 center{0.0f};  ///< local
  glm::vec3 size{1.0f};    ///< m along the local axes, scaled by the object's scale

  Shape WorldShape() const override;
};

}  // namespace phys
