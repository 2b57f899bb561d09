// Something on an object that can describe its current shape as a point set swept by a
// radius (a rope, for instance); a mesh collider on that object builds its hull from it.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace phys {

class ConvexSource {
 public:
  virtual ~ConvexSource() = default;
  /// Fills points in the object's local space and the swept radius (local units); false
  /// when there is nothing to describe right now.
  virtual bool ConvexPoints(std::vector<glm::vec3>& localPoints, float& radius) const = 0;
};

}  // namespace phys
