// The carried and laid rope's shape: two arcs rising over the ramps at the ends and a
// level stretch between them.
#include "gameplay/RopeCarry.h"

#include <algorithm>
#include <cmath>

namespace carry {

namespace {

constexpr float kPi = 3.14159265358979f;

// Points of a circular arc of length `length` from p to q, bowing up (away from the board).
std::vector<glm::vec3> ArcUp(glm::vec3 p, glm::vec3 q, float length, int count) {
  const float chord = glm::distance(p, q);
  std::vector<glm::vec3> out;
  if (chord < 1e-4f || length <= chord * 1.0001f) {
    for (int k = 0; k <= count; ++k) out.push_back(glm::mix(p, q, static_cast<float>(k) / count));
    return out;
  }
  float lo = 0.0f, hi = 2.0f * kPi - 1e-3f;  // the arc's angle: sin(t/2)/(t/2) = chord/length
  for (int i = 0; i < 60; ++i) {
    const float mid = 0.5f * (lo + hi);
    (std::sin(mid * 0.5f) / (mid * 0.5f) > chord / length ? lo : hi) = mid;
  }
  const float theta = 0.5f * (lo + hi), radius = length / theta;
  const glm::vec3 along = (q - p) / chord;
  const glm::vec3 up = glm::normalize(glm::vec3(0.0f, 1.0f, 0.0f) - along * along.y);  // square to the chord
  const glm::vec3 centre = (p + q) * 0.5f - up * (radius * std::cos(theta * 0.5f));
  for (int k = 0; k <= count; ++k) {
    const float phi = -theta * 0.5f + theta * static_cast<float>(k) / count;
    out.push_back(centre + up * (radius * std::cos(phi)) + along * (radius * std::sin(phi)));
  }
  out.front() = p;
  out.back() = q;
  return out;
}

}  // namespace

std::vector<glm::vec3> LaidPath(glm::vec3 a, glm::vec3 b, float length, float layer) {
  const float chord = glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
  if (chord < 1e-3f) return ArcUp(a, b, length, 24);
  const glm::vec3 along = glm::vec3(b.x - a.x, 0.0f, b.z - a.z) / chord;
  const float ramp = std::min(0.6f, chord / 4.0f);
  const float ends = 0.5f * (a.y + b.y);
  // Lower the level towards the heads' height until the ramps fit in the rope's length.
  float level = layer, spare = 0.0f;
  for (float k = 1.0f; k >= 0.0f; k -= 0.05f) {
    level = ends + (layer - ends) * k;
    // Both rises summed first: with the heads level this is the layout's own sum, bit for bit.
    const float rises = std::hypot(ramp, level - a.y) + std::hypot(ramp, level - b.y);
    spare = length - (chord - 2.0f * ramp) - rises;
    if (spare >= 0.0f) break;
  }
  spare = std::max(0.0f, spare);
  auto at = [&](float s) { return glm::vec3(a.x, level, a.z) + along * s; };
  const glm::vec3 p = at(ramp), q = at(chord - ramp);
  std::vector<glm::vec3> path = ArcUp(a, p, glm::distance(a, p) + spare * 0.5f, 12);
  for (const glm::vec3& v : ArcUp(q, b, glm::distance(q, b) + spare * 0.5f, 12)) path.push_back(v);
  return path;
}

}  // namespace carry
