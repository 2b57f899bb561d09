// Something on an object that can describe its current shape as a point set swept by a
// radius (a rope, for instance); a mesh collider on that object builds its hull from it.
// Physics never sees a mesh: a drawn shape reaches it as plain points.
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

/// Sorts `points` and keeps each once: a mesh's vertices as a hull's points (tubes and
/// boxes repeat vertices along seams, and each copy would only cost support time).
void DistinctPoints(std::vector<glm::vec3>& points);

}  // namespace phys
