// Base of every collider component: a convex shape on the object's transform, solid or a
// trigger, on the object's layer. Enabled colliders on active objects join the physics world.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Shapes.h"

namespace phys {

class Collider;

/// One hit of a ray cast.
struct RaycastHit {
  Collider* collider = nullptr;
  eng::GameObject* gameObject = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;  ///< m from the ray's origin
};

class Collider : public eng::Component {
 public:
  /// A trigger reports overlaps (enter, stay, exit) and pushes nothing.
  bool isTrigger = false;

  int layer() const { return gameObject().layer(); }
  const std::string& tag() const { return gameObject().tag(); }

  /// The collider's shape in world space, as placed by the transform now.
  virtual Shape WorldShape() const = 0;
  /// World-space bounding box.
  Bounds bounds() const { return WorldShape().ComputeBounds(); }
  /// Ray against this collider alone.
  bool Raycast(const Ray& ray, float length, RaycastHit& hit);

  /// Non-zero while the collider is in the physics world; unique for each time it joins.
  std::uint64_t physicsId() const { return physicsId_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// Largest absolute component of the object's world scale.
  float MaxScale() const;

 private:
  friend class World;
  std::uint64_t physicsId_ = 0;
};

}  // namespace phys
