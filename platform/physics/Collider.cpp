/*
 * Enabling adds the collider to the world and disabling removes it; a ray cast builds a fresh
 * world shape each time.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/World.h"

namespace phys {

bool Collider::Raycast(const Ray& ray, float length, RaycastHit& hit) {
  const Shape shape = WorldShape();
  float distance = 0.0f;
  glm::vec3 normal(0.0f);
  // The qualifier reaches the free function, which the member hides. A miss leaves hit untouched.
  if (!phys::Raycast(shape, ray, length, distance, normal)) return false;
  hit = {this, &gameObject(), ray.GetPoint(distance), normal, distance};
  return true;
}

void Collider::OnEnable() { World::Get().Add(*this); }

void Collider::OnDisable() { World::Get().Remove(*this); }

float Collider::MaxScale() const {
  const glm::vec3 s = glm::abs(transform().lossyScale());
  return std::max({s.x, s.y, s.z});
}

}  // namespace phys
