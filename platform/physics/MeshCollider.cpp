#include "platform/physics/MeshCollider.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/physics/ConvexSource.h"
#include "platform/render/MeshRenderer.h"

namespace phys {

void MeshCollider::SetPoints(std::span<const glm::vec3> localPoints, float radius) {
  points_.assign(localPoints.begin(), localPoints.end());
  radius_ = std::max(0.0f, radius);
  fixedPoints_ = true;
}

void MeshCollider::SetMesh(gfx::MeshPtr mesh) {
  sharedMesh = std::move(mesh);
  fixedPoints_ = false;
  Rebuild();
}

void MeshCollider::Rebuild() {
  if (fixedPoints_) return;
  for (auto& c : gameObject().components()) {
    auto* source = dynamic_cast<const ConvexSource*>(c.get());
    if (!source || c->IsDestroyed()) continue;
    float r = 0.0f;
    if (source->ConvexPoints(points_, r)) {
      radius_ = std::max(0.0f, r);
      return;
    }
  }
  gfx::MeshPtr mesh = sharedMesh;
  if (!mesh)
    if (auto* renderer = gameObject().GetComponent<gfx::MeshRenderer>()) mesh = renderer->mesh;
  if (mesh) TakeVertices(mesh->vertices());
}

void MeshCollider::TakeVertices(const std::vector<glm::vec3>& vertices) {
  // Tubes and boxes repeat vertices along seams; each copy would only cost support time.
  points_ = vertices;
  auto less = [](const glm::vec3& a, const glm::vec3& b) {
    return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
  };
  std::sort(points_.begin(), points_.end(), less);
  points_.erase(std::unique(points_.begin(), points_.end()), points_.end());
  radius_ = 0.0f;
}

Shape MeshCollider::WorldShape() const {
  return Shape::Hull(points_.data(), static_cast<int>(points_.size()), transform().localToWorld(),
                     radius_ * MaxScale());
}

void MeshCollider::OnEnable() {
  Rebuild();
  Collider::OnEnable();
}

}  // namespace phys
