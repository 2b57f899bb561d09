#include "platform/rope/RopeActor.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/rope/Solver.h"

namespace rope {

std::vector<glm::vec3> AlongPolyline(const std::vector<glm::vec3>& line, int count) {
  std::vector<float> at{0.0f};
  for (size_t i = 1; i < line.size(); ++i) at.push_back(at.back() + glm::length(line[i] - line[i - 1]));
  std::vector<glm::vec3> out;
  size_t seg = 1;
  for (int k = 0; k < count; ++k) {
    const float want = at.back() * static_cast<float>(k) / static_cast<float>(std::max(1, count - 1));
    while (seg + 1 < line.size() && at[seg] < want) ++seg;
    const float span = at[seg] - at[seg - 1];
    const float f = span > 0.0f ? std::clamp((want - at[seg - 1]) / span, 0.0f, 1.0f) : 0.0f;
    out.push_back(glm::mix(line[seg - 1], line[seg], f));
  }
  return out;
}

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kUprightLean = 0.1f;  // tan of the lean given to an upright arch (6 degrees)

// Angle of the circular arc of length `arc` over a chord of length `chord` (arc > chord).
float ArcAngle(float chord, float arc) {
  const float ratio = chord / arc;  // sin(θ/2) / (θ/2), falling from 1 at 0 to 0 at 2π
  float lo = 0.0f, hi = 2.0f * kPi - 1e-3f;
  for (int i = 0; i < 60; ++i) {
    const float mid = 0.5f * (lo + hi);
    (std::sin(mid * 0.5f) / (mid * 0.5f) > ratio ? lo : hi) = mid;
  }
  return 0.5f * (lo + hi);
}

// From a to b as a circular arc of length `length`, bowing towards `bow` (or sideways,
// level with the ground, when `bow` is zero or along the gap).
std::vector<glm::vec3> Bowed(glm::vec3 a, glm::vec3 b, float length, int count, glm::vec3 up, glm::vec3 bow) {
  const glm::vec3 chordVec = b - a;
  const float chord = glm::length(chordVec);
  if (length <= chord * 1.0001f) return AlongPolyline({a, b}, count);
  // Both heads on one spot: the rope is a loop through it (all its particles on that spot
  // could never be parted).
  glm::vec3 along = chord > 1e-6f ? chordVec / chord : glm::cross(up, glm::vec3(0, 0, 1));
  if (glm::length(along) < 1e-4f) along = glm::cross(up, glm::vec3(1, 0, 0));
  along = glm::normalize(along);
  glm::vec3 side = bow - along * glm::dot(bow, along);
  if (glm::length(side) < 1e-4f) side = glm::cross(up, along);
  if (glm::length(side) < 1e-4f) side = glm::cross(glm::vec3(1, 0, 0), along);
  if (glm::length(side) < 1e-4f) side = glm::cross(glm::vec3(0, 0, 1), along);
  side = glm::normalize(side);
  // An arch standing exactly upright would balance on its edge as it falls (nothing in the
  // solver pushes it sideways) and its slack would stand up in humps; a real one tips over.
  // Lean it a few degrees so it lies down the way a rope does.
  const glm::vec3 level = glm::cross(up, along);
  if (std::abs(glm::dot(side, up)) > 0.999f && glm::length(level) > 1e-4f)
    side = glm::normalize(side + glm::normalize(level) * kUprightLean);
  const float theta = ArcAngle(chord, length);
  const float radius = length / theta;
  // Circle centre sits on the far side of the chord from the bow.
  const glm::vec3 centre = (a + b) * 0.5f - side * (radius * std::cos(theta * 0.5f));
  std::vector<glm::vec3> out;
  for (int k = 0; k < count; ++k) {
    const float phi = -theta * 0.5f + theta * static_cast<float>(k) / static_cast<float>(count - 1);
    out.push_back(centre + side * (radius * std::cos(phi)) + along * (radius * std::sin(phi)));
  }
  out.front() = a;
  out.back() = b;
  return out;
}

}  // namespace

int RopeActor::particleCount() const { return std::max(2, settings.particleCount); }

float RopeActor::segmentLength() const {
  return std::max(0.0f, settings.restLength) / static_cast<float>(particleCount() - 1);
}

float RopeActor::CalculateLength() const {
  const std::vector<glm::vec3> p = ParticlePositions();
  float sum = 0.0f;
  for (size_t i = 1; i < p.size(); ++i) sum += glm::length(p[i] - p[i - 1]);
  return sum;
}

int RopeActor::solverIndex(int i) const { return solver_ && i >= 0 && i < particleCount() ? first_ + i : -1; }

glm::vec3 RopeActor::particlePosition(int i) const {
  const int k = solverIndex(i);
  return k >= 0 ? glm::vec3(solver_->positions()[k]) : glm::vec3(0.0f);
}

std::vector<glm::vec3> RopeActor::ParticlePositions() const {
  if (!solver_) return lastShape_;
  std::vector<glm::vec3> out(particleCount());
  for (int i = 0; i < particleCount(); ++i) out[i] = glm::vec3(solver_->positions()[first_ + i]);
  return out;
}

bool RopeActor::StartTarget(glm::vec3& out) const {
  const eng::GameObject* head = startHead.get();
  if (!head || !head->activeInHierarchy()) return false;
  out = head->transform().TransformPoint(startOffset);
  return true;
}

bool RopeActor::EndTarget(glm::vec3& out) const {
  const eng::GameObject* head = endHead.get();
  if (!head || !head->activeInHierarchy()) return false;
  out = head->transform().TransformPoint(endOffset);
  return true;
}

std::vector<glm::vec3> RopeActor::InitialPositions(glm::vec3 gravity) const {
  const int count = particleCount();
  if (static_cast<int>(lastShape_.size()) == count) return lastShape_;
  if (path.size() >= 2) return AlongPolyline(path, count);
  glm::vec3 a, b;
  const bool hasA = StartTarget(a), hasB = EndTarget(b);
  const glm::vec3 up = glm::length(gravity) > 0.0f ? -glm::normalize(gravity) : glm::vec3(0.0f, 1.0f, 0.0f);
  const float length = std::max(0.0f, settings.restLength);
  if (hasA && hasB) return Bowed(a, b, length, count, up, bowDirection);
  if (hasA) return AlongPolyline({a, a - up * length}, count);
  if (hasB) return AlongPolyline({b - up * length, b}, count);
  const glm::vec3 o = transform().position();
  return AlongPolyline({o, o + transform().right() * length}, count);
}

void RopeActor::Hold(std::vector<glm::vec3> points) {
  if (static_cast<int>(points.size()) != particleCount()) return;
  held_ = std::move(points);
  if (solver_) solver_->Wake();
}

void RopeActor::Release() {
  if (held_.empty()) return;
  held_.clear();
  if (!solver_) return;
  for (int i = 0; i < particleCount(); ++i) solver_->velocities()[static_cast<size_t>(first_ + i)] = glm::vec4(0.0f);
  solver_->Wake();
}

void RopeActor::StartAs(std::vector<glm::vec3> points) {
  if (static_cast<int>(points.size()) == particleCount()) lastShape_ = std::move(points);
}

void RopeActor::OnEnable() {
  for (eng::Transform* t = &transform(); t; t = t->parent()) {
    if (auto* s = t->gameObject().GetComponent<Solver>()) {
      s->AddActor(*this);
      return;
    }
  }
}

void RopeActor::OnDisable() {
  if (solver_) solver_->RemoveActor(*this);
}

}  // namespace rope
