/*
 * Builds the sphere's world-space shape from the object's current transform on each call.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/engine/Transform.h"

namespace phys {

Shape SphereCollider::WorldShape() const {
  return Shape::Sphere(transform().TransformPoint(center), radius * MaxScale());
}

}  // namespace phys
