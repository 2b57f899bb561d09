// A rope: a chain of particles in the solver of a parent object, held together by distance
// and bending constraints, each end particle following an object (the rope's heads).
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace rope {

class Solver;

/// `count` points spaced evenly by arc length along the polyline `line`, from its first point
/// to its last.
std::vector<glm::vec3> AlongPolyline(const std::vector<glm::vec3>& line, int count);

struct RopeSettings {
  int particleCount = 40;          ///< particles along the rope, at least 2
  float restLength = 5.0f;         ///< m, length the rope has when it is not pulled
  float radius = 0.08f;            ///< m, thickness of the rope (and of its particles)
  float mass = 0.1f;               ///< kg per particle
  float stretchCompliance = 0.0f;  ///< m/N per segment; 0 keeps the rope inextensible
  float bendCompliance = 0.05f;    ///< 1/N for each bend; larger is floppier
};

class RopeActor : public eng::Component {
 public:
  RopeSettings settings;
  /// Objects the first and the last particle follow (empty: that end hangs free).
  eng::Ref<eng::GameObject> startHead, endHead;
  glm::vec3 startOffset{0.0f};  ///< attachment point in the start head's local space
  glm::vec3 endOffset{0.0f};    ///< attachment point in the end head's local space
  /// World polyline the rope is laid along when it first joins its solver; when empty it
  /// runs from head to head, as a circular arc if it is longer than the gap.
  std::vector<glm::vec3> path;
  /// Which way that arc bows (only its part across the gap counts); zero bows it
  /// sideways, level with the ground. Ropes laid on a board bow up and fall into place.
  glm::vec3 bowDirection{0.0f};

  /// Holds every particle on `points` (one per particle, from the start head to the end
  /// head) from the next step on: a rope carried in the hand, clear of the board's other
  /// ropes and colliders, which neither push it nor are pushed by it. Called again each
  /// frame as the carry moves; Release lets the rope fall from where it was held.
  void Hold(std::vector<glm::vec3> points);
  /// Lets a held rope fall from where it was held, from rest.
  void Release();
  /// The particles start exactly on `points` (one per particle) when the rope next joins a
  /// solver: a copy of another rope as it lies.
  void StartAs(std::vector<glm::vec3> points);
  bool held() const { return !held_.empty(); }
  const std::vector<glm::vec3>& heldAt() const { return held_; }

  /// The solver simulating this rope, or null (removed, or no solver above it).
  Solver* solver() const { return solver_; }
  int particleCount() const;
  float restLength() const { return settings.restLength; }
  /// Sum of the segment lengths now, m.
  float CalculateLength() const;
  /// Rest length of one segment, m.
  float segmentLength() const;
  /// Index of the rope's particle `i` in the solver's arrays, or -1 when not simulated.
  int solverIndex(int i) const;
  glm::vec3 particlePosition(int i) const;
  std::vector<glm::vec3> ParticlePositions() const;
  /// World position the start (end) particle is pinned to now, if that head exists.
  bool StartTarget(glm::vec3& out) const;
  bool EndTarget(glm::vec3& out) const;

  /// Where the particles start when the rope joins a solver: its last simulated shape if it
  /// had one, else laid out along `path` or between the heads (a rope with one head
  /// hangs from it along `gravity`).
  std::vector<glm::vec3> InitialPositions(glm::vec3 gravity = {0.0f, -9.81f, 0.0f}) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Solver;
  Solver* solver_ = nullptr;
  int first_ = -1;                    // first particle in the solver's arrays
  std::vector<glm::vec3> lastShape_;  // kept when leaving a solver
  std::vector<glm::vec3> held_;       // where each particle is held, or empty
};

}  // namespace rope
