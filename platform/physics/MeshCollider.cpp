/*
 * Keeps a hull's local points, set by hand or taken from a component on the same object, and wraps
 * them in a Shape on demand.
 */
#include "platform/physics/MeshCollider.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/physics/ConvexSource.h"

namespace phys {

void MeshCollider::SetPoints(std::span<const glm::vec3> localPoints, float radius) {
  points_.assign(localPoints.begin(), localPoints.end());
  radius_ = std::max(0.0f, radius);
  fixedPoints_ = true;
}

void MeshCollider::Rebuild() {
  if (fixedPoints_) return;
  for (auto& c : gameObject().components()) {
    auto* source = dynamic_cast<const ConvexSource*>(c.get());
    if (!source || c->IsDestroyed()) continue;
    float r = 0.0f;
    // The first source that answers wins; later ones are not asked.
    if (source->ConvexPoints(points_, r)) {
      radius_ = std::max(0.0f, r);
      return;
    }
  }
}

void DistinctPoints(std::vector<glm::vec3>& points) {
  // Ordering by x, then y, then z makes equal points neighbours, which std::unique needs.
  auto less = [](const glm::vec3& a, const glm::vec3& b) {
    return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
  };
  std::sort(points.begin(), points.end(), less);
  points.erase(std::unique(points.begin(), points.end()), points.end());
}

Shape MeshCollider::WorldShape() const {
  // The shape borrows points_, so do not keep it across SetPoints or Rebuild.
  return Shape::Hull(points_.data(), static_cast<int>(points_.size()), transform().localToWorld(),
                     radius_ * MaxScale());
}

void MeshCollider::OnEnable() {
  // Must come first, so the collider joins the world with current points.
  Rebuild();
  Collider::OnEnable();
}

}  // namespace phys
