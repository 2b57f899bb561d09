// A convex mesh collider: the convex hull of a point set swept by a radius, tested through
// its support function (farthest point plus the radius) without building the hull.
// Its points are rebuilt each time it is switched on, from, in this order: points set by
// hand, a ConvexSource on the object, `sharedMesh`, the object's MeshRenderer mesh.
#pragma once

#include <span>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

namespace phys {

class MeshCollider : public Collider {
 public:
  /// Kept for scene code that asks for a convex collider; this collider is always convex.
  bool convex = false;
  /// Mesh whose vertices give the hull; when empty, the object's MeshRenderer mesh is used.
  gfx::MeshPtr sharedMesh;

  /// Fixes the hull to these local points swept by `radius` (local units); later rebuilds
  /// keep them until SetMesh is called.
  void SetPoints(std::span<const glm::vec3> localPoints, float radius);
  /// Takes the hull from this mesh's vertices from now on.
  void SetMesh(gfx::MeshPtr mesh);
  /// Takes the current shape from the source now.
  void Rebuild();

  const std::vector<glm::vec3>& points() const { return points_; }
  float radius() const { return radius_; }  ///< local units
  Shape WorldShape() const override;

  void OnEnable() override;

 private:
  void TakeVertices(const std::vector<glm::vec3>& vertices);
  std::vector<glm::vec3> points_;
  float radius_ = 0.0f;
  bool fixedPoints_ = false;
};

}  // namespace phys
