// A convex mesh collider: the convex hull of a point set swept by a radius, tested through
// its support function (farthest point plus the radius) without building the hull.
// Its points are either set by hand or taken, each time it is switched on, from a
// ConvexSource on the object (a rope, or a mesh's vertices handed over as plain points).
#pragma once

#include <span>
#include <vector>

#include "platform/physics/Collider.h"

namespace phys {

class MeshCollider : public Collider {
 public:
  /// Kept for scene code that asks for a convex collider; this collider is always convex.
  bool convex = false;

  /// Fixes the hull to these local points swept by `radius` (local units); later rebuilds
  /// keep them.
  void SetPoints(std::span<const glm::vec3> localPoints, float radius);
  /// Takes the current shape from the object's ConvexSource now; without one that answers,
  /// the last shape stays.
  void Rebuild();

  const std::vector<glm::vec3>& points() const { return points_; }
  float radius() const { return radius_; }  ///< local units
  Shape WorldShape() const override;

  void OnEnable() override;

 private:
  std::vector<glm::vec3> points_;
  float radius_ = 0.0f;
  bool fixedPoints_ = false;
};

}  // namespace phys
