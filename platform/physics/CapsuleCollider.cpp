/*
 * Turns the local capsule into two world-space segment ends and a radius.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace phys {

Shape CapsuleCollider::WorldShape() const {
  const eng::Transform& t = transform();
  const int axis = std::clamp(direction, 0, 2);
  const glm::vec3 scale = glm::abs(t.lossyScale());
  const float r = radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  // Height includes the caps: height 2, radius 0.5, scale 1 give 0.5. Too short a height clamps to
  // 0, a sphere.
  const float half = std::max(0.0f, height * 0.5f * scale[axis] - r);
  glm::vec3 localAxis(0.0f);
  localAxis[axis] = 1.0f;
  const glm::vec3 c = t.TransformPoint(center);
  const glm::vec3 along = t.rotation() * localAxis * half;
  return Shape::Capsule(c - along, c + along, r);
}

}  // namespace phys
