/*
 * Turns a rope's simulated particles into a tube mesh, and hands the rope's shape to collision
 * code. On a rebuild the particles are read in world space, brought into the object's local space
 * and smoothed into a curve, round which the tube is built. What the mesh was last built from is
 * kept, so a call that finds nothing changed stops early. Collision queries skip the curve and
 * read the solver's particles afresh.
 */
#include "platform/rope/RopeRenderer.h"

#include <algorithm>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/rope/RopeActor.h"
#include "platform/rope/Solver.h"

namespace rope {

// `out` must not be the same vector as `p`, since it is cleared before `p` is read. Four points at
// 3 per segment give 3 * 3 + 1 = 10.
void CatmullRom(const std::vector<glm::vec3>& p, int perSegment, std::vector<glm::vec3>& out) {
  out.clear();
  const int n = static_cast<int>(p.size());
  if (n < 2) {
    out = p;
    return;
  }
  perSegment = std::max(1, perSegment);
  for (int i = 0; i + 1 < n; ++i) {
    const glm::vec3 p0 = p[std::max(i - 1, 0)], p1 = p[i], p2 = p[i + 1], p3 = p[std::min(i + 2, n - 1)];
    for (int k = 0; k < perSegment; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(perSegment);
      const float t2 = t * t, t3 = t2 * t;
      out.push_back(0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                            (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
    }
  }
  // Each span stops short of t = 1, which is the next span's t = 0, so the last point has to be
  // added here.
  out.push_back(p.back());
}

void RopeRenderer::LateUpdate() { Rebuild(); }

void RopeRenderer::Rebuild() {
  auto* renderer = gameObject().GetComponent<gfx::MeshRenderer>();
  if (!renderer) return;
  if (!renderer->mesh) renderer->mesh = std::make_shared<gfx::Mesh>();
  const RopeActor* actor = gameObject().GetComponent<RopeActor>();
  if (!actor || !actor->solver()) {
    curve_.clear();
    // An empty `builtFrom_` marks a mesh last built as the empty tube; a simulated rope has at
    // least two particles. Clearing it also forces a rebuild once the rope is simulated again.
    if (built_ == renderer->mesh.get() && builtVersion_ == renderer->mesh->version() && builtFrom_.empty()) return;
    renderer->mesh->RebuildTube(curve_, 0.0f, sides);  // empty: nothing drawn
    built_ = renderer->mesh.get();
    builtVersion_ = renderer->mesh->version();
    builtFrom_.clear();
    return;
  }
  particles_ = actor->ParticlePositions();
  // The heads may have moved since the last fixed step; the ends are drawn where they are.
  glm::vec3 t;
  if (actor->StartTarget(t)) particles_.front() = t;
  if (actor->EndTarget(t)) particles_.back() = t;
  const eng::Transform& tr = transform();
  const glm::mat4 toLocal = glm::inverse(tr.localToWorld());
  for (glm::vec3& p : particles_) p = glm::vec3(toLocal * glm::vec4(p, 1.0f));
  // The radius is in world units and the mesh in local ones: on an object scaled evenly by 2 this
  // is 0.5, so 0.08 becomes 0.04 and is drawn as 0.08.
  const float scale = std::max(glm::length(glm::vec3(toLocal[0])), 1e-6f);
  const float radius = actor->settings.radius * thicknessScale * scale;
  // A rope at rest keeps its mesh, so the renderer sees nothing new to draw.
  if (renderer->mesh.get() == built_ && renderer->mesh->version() == builtVersion_ && particles_ == builtFrom_ &&
      radius == builtRadius_ && sides == builtSides_ && pointsPerSegment == builtPoints_)
    return;
  CatmullRom(particles_, pointsPerSegment, curve_);
  renderer->mesh->RebuildTube(curve_, radius, sides);
  built_ = renderer->mesh.get();
  // Read after the rebuild, so that this build isn't taken for a change made elsewhere.
  builtVersion_ = renderer->mesh->version();
  builtFrom_ = particles_;
  builtRadius_ = radius, builtSides_ = sides, builtPoints_ = pointsPerSegment;
}

bool RopeRenderer::ConvexPoints(std::vector<glm::vec3>& localPoints, float& radius) const {
  const RopeActor* actor = gameObject().GetComponent<RopeActor>();
  if (!actor || !actor->solver()) return TubeVertices(localPoints, radius);
  const glm::mat4 toLocal = glm::inverse(transform().localToWorld());
  localPoints.clear();
  for (const glm::vec3& p : actor->ParticlePositions()) localPoints.push_back(glm::vec3(toLocal * glm::vec4(p, 1.0f)));
  radius = actor->settings.radius * thicknessScale * std::max(glm::length(glm::vec3(toLocal[0])), 1e-6f);
  return true;
}

bool RopeRenderer::TubeVertices(std::vector<glm::vec3>& localPoints, float& radius) const {
  const auto* renderer = gameObject().GetComponent<gfx::MeshRenderer>();
  if (!renderer || !renderer->mesh) return false;
  localPoints = renderer->mesh->vertices();
  phys::DistinctPoints(localPoints);
  // The vertices already lie on the tube's surface, so a radius would thicken it twice.
  radius = 0.0f;
  return true;
}

}  // namespace rope
