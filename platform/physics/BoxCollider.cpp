/*
 * Places the box anew on each call; abs keeps half extents non-negative under a mirroring scale.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/engine/Transform.h"

namespace phys {

Shape BoxCollider::WorldShape() const {
  const eng::Transform& t = transform();
  const glm::vec3 half = glm::abs(size * t.lossyScale()) * 0.5f;
  return Shape::Box(t.TransformPoint(center), glm::mat3_cast(t.rotation()), half);
}

}  // namespace phys
