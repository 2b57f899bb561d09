// The rope tube, rebuilt every frame: rings along the polyline oriented by parallel
// transport (so the surface does not twist), plus flat end caps. Storage is reused.
#include <array>
#include <cmath>
#include <vector>

#include "platform/render/Mesh.h"

namespace gfx {

namespace {

// Fills a mesh with one ring of vertices per point, followed by two caps that have their own
// vertices. The side count is clamped first, because the index layout and the fixed-size angle
// tables depend on it. A tangent and normal pass from ring to ring, and the first and last pairs
// are kept to orient the caps. Indices are rebuilt only when the shape's counts change; otherwise
// just the vertex data is rewritten.
constexpr float kPi = 3.14159265358979f;
constexpr int kMaxSides = 64;

glm::vec3 AnyPerpendicular(glm::vec3 t) {
  // Crossing with a nearly parallel axis gives almost zero, which cannot be normalized, so
  // tangents within about 26 degrees of vertical use x.
  const glm::vec3 axis = std::abs(t.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  return glm::normalize(glm::cross(t, axis));
}

glm::vec3 TangentAt(std::span<const glm::vec3> p, std::size_t i, glm::vec3 fallback) {
  // Inner points use both neighbours, ends only one; if the two points coincide, the fallback
  // stands in.
  const std::size_t a = i == 0 ? 0 : i - 1, b = i + 1 < p.size() ? i + 1 : i;
  const glm::vec3 d = p[b] - p[a];
  const float len = glm::length(d);
  return len > 1e-7f ? d / len : fallback;
}

void BuildIndices(std::vector<std::uint32_t>& idx, int n, int sides) {
  idx.clear();
  // A ring's first and last vertices share a position but need different uvs, 0 and 1, hence the
  // extra one.
  const int ring = sides + 1;
  for (int i = 0; i + 1 < n; ++i)
    for (int j = 0; j < sides; ++j) {
      const std::uint32_t a = i * ring + j, b = a + 1, c = a + ring + 1, d = a + ring;
      idx.insert(idx.end(), {a, b, d, b, c, d});
    }
  // With n = 2 and 3 sides, the rings fill 0..7, the start cap 8..12 and the end cap 13..17.
  const std::uint32_t start = n * ring, end = start + ring + 1;
  for (int j = 0; j < sides; ++j) {
    idx.insert(idx.end(), {start, start + 2 + j, start + 1 + j});
    // Wound opposite to the start cap, so both face outward.
    idx.insert(idx.end(), {end, end + 1 + j, end + 2 + j});
  }
}

}  // namespace

void Mesh::RebuildTube(std::span<const glm::vec3> points, float radius, int sides) {
  sides = sides < 3 ? 3 : (sides > kMaxSides ? kMaxSides : sides);
  const int n = static_cast<int>(points.size());
  if (n < 2) {
    positions.clear();
    normals.clear();
    uvs.clear();
    indices.clear();
    tubePoints_ = tubeSides_ = 0;
    MarkChanged();
    return;
  }
  const int ring = sides + 1;
  const std::size_t vcount = static_cast<std::size_t>(n) * ring + 2 * (ring + 1);
  const std::size_t icount = static_cast<std::size_t>(n - 1) * sides * 6 + sides * 6;
  const bool newShape = tubePoints_ != n || tubeSides_ != sides || indices.size() != icount;
  if (newShape) {
    BuildIndices(indices, n, sides);
    tubePoints_ = n;
    tubeSides_ = sides;
  }
  // Read before the clear below, since dropping submeshes also calls for the full change mark.
  const bool hadSubmeshes = !submeshes.empty();
  positions.resize(vcount);
  normals.resize(vcount);
  uvs.resize(vcount);
  submeshes.clear();

  std::array<float, kMaxSides + 1> cs, sn, around;
  for (int j = 0; j <= sides; ++j) {
    around[j] = static_cast<float>(j) / sides;
    cs[j] = std::cos(2.0f * kPi * around[j]);
    sn[j] = std::sin(2.0f * kPi * around[j]);
  }
  // Raw pointers keep the ring loop free of reloads: it runs for every vertex every frame.
  glm::vec3* pos = positions.data();
  glm::vec3* nor = normals.data();
  glm::vec2* uv = uvs.data();
  glm::vec3 t = TangentAt(points, 0, glm::vec3(1, 0, 0));
  glm::vec3 nrm = AnyPerpendicular(t);
  glm::vec3 lo = points[0], hi = points[0];
  // u grows by 1 per circumference travelled, keeping the pattern's proportions at any radius; the
  // radius must not be zero.
  const float uPerMetre = 1.0f / (2.0f * kPi * radius);
  float along = 0.0f;
  glm::vec3 firstT = t, firstN = nrm, lastT = t, lastN = nrm;
  for (int i = 0; i < n; ++i) {
    if (i > 0) {
      along += glm::length(points[i] - points[i - 1]);
      t = TangentAt(points, i, t);
      glm::vec3 moved = nrm - t * glm::dot(nrm, t);  // carry the frame along without twist
      const float len = glm::length(moved);
      // Almost nothing is left when the new tangent runs along the old normal, so a fresh normal
      // is picked.
      nrm = len > 1e-5f ? moved / len : AnyPerpendicular(t);
    }
    const glm::vec3 bin = glm::cross(t, nrm);
    const std::size_t base = static_cast<std::size_t>(i) * ring;
    const glm::vec3 centre = points[i];
    const float u = along * uPerMetre;
    for (int j = 0; j <= sides; ++j) {
      const glm::vec3 dir = nrm * cs[j] + bin * sn[j];
      pos[base + j] = centre + dir * radius;
      nor[base + j] = dir;
      uv[base + j] = {u, around[j]};
    }
    lo = glm::min(lo, points[i]);
    hi = glm::max(hi, points[i]);
    if (i == 0) firstT = t, firstN = nrm;
    lastT = t, lastN = nrm;
  }
  // Caps repeat the end rings' positions because their normals point along the rope, not outward
  // from it.
  auto cap = [&](std::size_t base, glm::vec3 centre, glm::vec3 tan, glm::vec3 nr, float sign) {
    const glm::vec3 bin = glm::cross(tan, nr);
    positions[base] = centre;
    normals[base] = tan * sign;
    uvs[base] = {0.0f, 0.5f};
    for (int j = 0; j <= sides; ++j) {
      positions[base + 1 + j] = centre + (nr * cs[j] + bin * sn[j]) * radius;
      normals[base + 1 + j] = tan * sign;
      uvs[base + 1 + j] = {0.0f, static_cast<float>(j) / sides};
    }
  };
  cap(static_cast<std::size_t>(n) * ring, points[0], firstT, firstN, -1.0f);
  cap(static_cast<std::size_t>(n) * ring + ring + 1, points[n - 1], lastT, lastN, 1.0f);
  boundsMin_ = lo - glm::vec3(radius);
  boundsMax_ = hi + glm::vec3(radius);
  if (newShape || hadSubmeshes)
    MarkChanged();
  else
    MarkVerticesChanged();
}

}  // namespace gfx
