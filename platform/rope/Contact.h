// What the rope solver reports after each step: particle–collider contacts.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace rope {

struct Contact {
  /// Gap between the particle's surface and the collider's (m); negative when overlapping.
  float distance = 0.0f;
  int bodyA = -1;          ///< index into Solver::simplices() (for a rope, one particle each)
  int bodyB = -1;          ///< index into ColliderWorld::colliderHandles()
  glm::vec3 point{0.0f};   ///< closest point on the collider, world
  glm::vec3 normal{0.0f};  ///< unit, from the collider towards the particle
};

/// The contacts of one solver step, in particle order, then collider-handle order.
struct CollisionEvent {
  std::vector<Contact> contacts;
};

}  // namespace rope
