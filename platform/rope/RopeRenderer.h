// Draws a rope: each frame it has moved, rebuilds the tube mesh of the MeshRenderer on the
// rope's object from its particles, smoothed by a Catmull-Rom curve through them, with end caps. A rope
// that is not simulated draws nothing. Also tells a mesh collider on the object the rope's
// current shape (its particles swept by its radius).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/physics/ConvexSource.h"

namespace gfx {
class Mesh;
}

namespace rope {

class RopeActor;

class RopeRenderer : public eng::Component, public phys::ConvexSource {
 public:
  int sides = 8;                ///< faces around the tube
  int pointsPerSegment = 3;     ///< curve points between two particles (1: the particles only)
  float thicknessScale = 1.0f;  ///< drawn radius over the particle radius

  /// The smoothed centre line drawn last frame, in the object's local space.
  const std::vector<glm::vec3>& curve() const { return curve_; }
  /// Rebuilds the mesh now (LateUpdate does it every frame).
  void Rebuild();

  /// The particles swept by the rope's radius; a rope out of its solver hands over the
  /// vertices of the tube it last drew.
  bool ConvexPoints(std::vector<glm::vec3>& localPoints, float& radius) const override;

  void LateUpdate() override;

 private:
  bool TubeVertices(std::vector<glm::vec3>& localPoints, float& radius) const;
  std::vector<glm::vec3> particles_;
  std::vector<glm::vec3> curve_;
  // What the mesh was last built from; a mesh changed elsewhere is rebuilt.
  const gfx::Mesh* built_ = nullptr;
  std::uint64_t builtVersion_ = 0;
  std::vector<glm::vec3> builtFrom_;
  float builtRadius_ = 0.0f;
  int builtSides_ = 0, builtPoints_ = 0;
};

/// Catmull-Rom curve through `points`, `perSegment` points per span (the ends repeat).
void CatmullRom(const std::vector<glm::vec3>& points, int perSegment, std::vector<glm::vec3>& out);

}  // namespace rope
