// Mesh builders. Triangles wind counter-clockwise seen from outside (right-hand rule
// around the outward normal); the renderer accounts for its mirrored, left-handed view.
#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gfx {

namespace {

// Builds meshes from shared pieces: latitude-longitude surfaces, flat discs and rounded box faces
// append vertices and then index them as grids or fans. The pieces ignore winding, so the builders
// that use them finish with OrientTriangles, which relies on normals being filled in for each
// vertex, and then RecalculateBounds. Pieces can be appended to one mesh because each offsets its
// indices by the vertex count it found on entry.
constexpr float kPi = 3.14159265358979f;

// Flips any triangle whose winding disagrees with its vertex normals, so builders can
// stitch grids without working out the orientation of every face by hand.
void OrientTriangles(Mesh& m) {
  // Only the sign of the dot product matters. Triangles with no area, such as those at a sphere's
  // poles, give 0 and stay as they are.
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const auto a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    const glm::vec3 g = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    const glm::vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
    if (glm::dot(g, n) < 0.0f) std::swap(m.indices[t + 1], m.indices[t + 2]);
  }
}

// Expects vertices stored row by row from `base`. With base 0, 3 columns and 2 rows, the first
// cell has corners 0, 1, 4, 3 and yields triangles 0 1 4 and 0 4 3.
void AddGridQuads(Mesh& m, std::uint32_t base, int cols, int rows) {
  for (int y = 0; y < rows - 1; ++y)
    for (int x = 0; x < cols - 1; ++x) {
      const std::uint32_t a = base + y * cols + x, b = a + 1, c = a + cols + 1, d = a + cols;
      m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
    }
}

// A latitude-longitude surface; `place` maps (angle around y, latitude -pi/2..pi/2) to a
// position and normal.
template <class Place>
void AddLatLong(Mesh& m, int sides, int rings, float v0, float v1, float lat0, float lat1, Place place) {
  const auto base = static_cast<std::uint32_t>(m.positions.size());
  for (int r = 0; r <= rings; ++r) {
    const float lat = lat0 + (lat1 - lat0) * r / rings;
    // The loop includes `sides`, so the seam is stored twice: same place, but u is 0 on one copy
    // and 1 on the other. Sharing one vertex would squeeze the whole texture backwards into the
    // last strip.
    for (int s = 0; s <= sides; ++s) {
      const float a = 2.0f * kPi * s / sides;
      glm::vec3 p, n;
      place(a, lat, p, n);
      m.positions.push_back(p);
      m.normals.push_back(n);
      m.uvs.push_back({static_cast<float>(s) / sides, v0 + (v1 - v0) * r / rings});
    }
  }
  AddGridQuads(m, base, sides + 1, rings + 1);
}

// The rim gets its own vertices with the flat normal `ny`, so a cap meets the side in a hard edge
// instead of smooth shading.
void AddDisc(Mesh& m, float radius, float y, float ny, int sides) {
  const auto center = static_cast<std::uint32_t>(m.positions.size());
  m.positions.push_back({0.0f, y, 0.0f});
  m.normals.push_back({0.0f, ny, 0.0f});
  m.uvs.push_back({0.5f, 0.5f});
  for (int s = 0; s <= sides; ++s) {
    const float a = 2.0f * kPi * s / sides;
    m.positions.push_back({radius * std::cos(a), y, radius * std::sin(a)});
    m.normals.push_back({0.0f, ny, 0.0f});
    m.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  // With 4 sides the rim is center + 1 to center + 5, and the last triangle uses center + 4 and
  // center + 5, the repeated start.
  for (int s = 0; s < sides; ++s) m.indices.insert(m.indices.end(), {center, center + 1 + s, center + 2 + s});
}

// Grid coordinates across one axis of a rounded box face: the rounded band at each end is
// spaced so the normals turn in equal angles (tan spacing up to the 45-degree seam).
std::vector<float> RoundedAxis(float half, float radius, int segments) {
  if (segments <= 0) return {-half, half};
  const float inner = half - radius;
  std::vector<float> out;
  // For half 1, radius 0.5 and 2 segments, inner is 0.5 and the result is about -1, -0.71, -0.5,
  // 0.5, 0.71, 1.
  for (int k = segments; k >= 0; --k) out.push_back(-inner - radius * std::tan(kPi / 4 * k / segments));
  for (int k = 0; k <= segments; ++k) out.push_back(inner + radius * std::tan(kPi / 4 * k / segments));
  return out;
}

}  // namespace

Mesh::Mesh() = default;
Mesh::~Mesh() = default;

// Versions, tube shape and GPU pointer keep a new mesh's defaults, so later edits or uploads of
// one mesh don't affect the other.
MeshPtr Mesh::Clone() const {
  auto m = std::make_shared<Mesh>();
  m->positions = positions;
  m->normals = normals;
  m->uvs = uvs;
  m->indices = indices;
  m->submeshes = submeshes;
  m->boundsMin_ = boundsMin_;
  m->boundsMax_ = boundsMax_;
  return m;
}

// With no submeshes the index is ignored and the whole mesh returned; otherwise an index out of
// range throws.
SubMesh Mesh::subMesh(int i) const {
  if (submeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
  return submeshes.at(i);
}

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    boundsMin_ = boundsMax_ = glm::vec3(0.0f);
    return;
  }
  // Starting from a real vertex matters: starting from zero would stretch the bounds to the origin
  // for a mesh lying away from it.
  boundsMin_ = boundsMax_ = positions[0];
  for (const auto& p : positions) {
    boundsMin_ = glm::min(boundsMin_, p);
    boundsMax_ = glm::max(boundsMax_, p);
  }
}

// Radius 0 turns the segments off, leaving 2 by 2 vertices per face: 24 in all, with flat normals.
MeshPtr Mesh::Box(glm::vec3 size) { return RoundedBox(size, 0.0f, 1); }

MeshPtr Mesh::RoundedBox(glm::vec3 size, float radius, int segments) {
  auto m = std::make_shared<Mesh>();
  const glm::vec3 half = size * 0.5f;
  // Sides must be positive: a negative one gives the clamp an inverted range, and a zero one makes
  // the uv division below fail.
  radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  if (radius <= 0.0f) segments = 0;
  const glm::vec3 inner = half - glm::vec3(radius);
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const auto us = RoundedAxis(half[u], radius, segments), vs = RoundedAxis(half[v], radius, segments);
    for (float sign : {-1.0f, 1.0f}) {
      const auto base = static_cast<std::uint32_t>(m->positions.size());
      for (float cv : vs)
        for (float cu : us) {
          glm::vec3 c;
          c[axis] = sign * half[axis];
          c[u] = cu;
          c[v] = cv;
          // `core` is the nearest point of the box shrunk by the radius, and the vertex is placed
          // one radius away from it. For a cube of side 2 with radius 0.5, (1, 0.707, 0.5) has
          // core (0.5, 0.5, 0.5) and lands near (0.96, 0.69, 0.5), its normal turned 22.5 degrees.
          const glm::vec3 core = glm::clamp(c, -inner, inner);
          const glm::vec3 off = c - core;
          const glm::vec3 n = radius > 0.0f ? glm::normalize(off) : glm::vec3(0.0f);
          glm::vec3 flat(0.0f);
          flat[axis] = sign;
          m->positions.push_back(radius > 0.0f ? core + n * radius : c);
          m->normals.push_back(radius > 0.0f ? n : flat);
          m->uvs.push_back({(cu + half[u]) / size[u], (cv + half[v]) / size[v]});
        }
      AddGridQuads(*m, base, static_cast<int>(us.size()), static_cast<int>(vs.size()));
    }
  }
  // Opposite faces are laid out in the same grid order, so one of each pair winds the wrong way
  // until this call.
  OrientTriangles(*m);
  m->RecalculateBounds();
  return m;
}

MeshPtr Mesh::Cylinder(float radius, float height, int sides) {
  auto m = std::make_shared<Mesh>();
  const float h = height * 0.5f;
  // The latitude range is used here as a plain height fraction from 0 to 1, with a single ring of
  // quads.
  AddLatLong(*m, sides, 1, 0.0f, 1.0f, 0.0f, 1.0f, [&](float a, float t, glm::vec3& p, glm::vec3& n) {
    n = {std::cos(a), 0.0f, std::sin(a)};
    p = {radius * n.x, -h + height * t, radius * n.z};
  });
  AddDisc(*m, radius, h, 1.0f, sides);
  AddDisc(*m, radius, -h, -1.0f, sides);
  OrientTriangles(*m);
  m->RecalculateBounds();
  return m;
}

MeshPtr Mesh::Capsule(float radius, float height, int sides, int rings) {
  auto m = std::make_shared<Mesh>();
  // Half the length of the straight part: radius 0.5 and height 2 give 0.5, so the caps end at -1
  // and 1. A height below the diameter gives 0, and the result is a full sphere taller than asked.
  const float body = std::max(0.0f, height * 0.5f - radius);
  auto cap = [&](float lat0, float lat1, float y, float v0, float v1) {
    AddLatLong(*m, sides, rings, v0, v1, lat0, lat1, [&](float a, float lat, glm::vec3& p, glm::vec3& n) {
      n = {std::cos(lat) * std::cos(a), std::sin(lat), std::cos(lat) * std::sin(a)};
      p = n * radius + glm::vec3(0.0f, y, 0.0f);
    });
  };
  cap(-kPi / 2, 0.0f, -body, 0.0f, 0.25f);
  AddLatLong(*m, sides, 1, 0.25f, 0.75f, 0.0f, 1.0f, [&](float a, float t, glm::vec3& p, glm::vec3& n) {
    n = {std::cos(a), 0.0f, std::sin(a)};
    p = {radius * n.x, -body + 2.0f * body * t, radius * n.z};
  });
  cap(0.0f, kPi / 2, body, 0.75f, 1.0f);
  OrientTriangles(*m);
  m->RecalculateBounds();
  return m;
}

MeshPtr Mesh::Sphere(float radius, int sides, int rings) {
  auto m = std::make_shared<Mesh>();
  AddLatLong(*m, sides, rings, 0.0f, 1.0f, -kPi / 2, kPi / 2, [&](float a, float lat, glm::vec3& p, glm::vec3& n) {
    n = {std::cos(lat) * std::cos(a), std::sin(lat), std::cos(lat) * std::sin(a)};
    p = n * radius;
  });
  OrientTriangles(*m);
  m->RecalculateBounds();
  return m;
}

MeshPtr Mesh::Tube(std::span<const glm::vec3> points, float radius, int sides) {
  auto m = std::make_shared<Mesh>();
  m->RebuildTube(points, radius, sides);
  return m;
}

MeshPtr Mesh::Combine(const std::vector<std::pair<MeshPtr, glm::mat4>>& parts) {
  auto m = std::make_shared<Mesh>();
  for (const auto& [part, xf] : parts) {
    // A null part gets no submesh, so the material slots of later parts move down by one.
    if (!part) continue;
    const auto base = static_cast<std::uint32_t>(m->positions.size());
    // Normals need the inverse transpose to stay perpendicular under uneven scale: stretching x by
    // 2 turns (1, 1, 0) into the direction (0.5, 1, 0). The transform must be invertible.
    const glm::mat3 nxf = glm::transpose(glm::inverse(glm::mat3(xf)));
    for (std::size_t i = 0; i < part->positions.size(); ++i) {
      m->positions.push_back(glm::vec3(xf * glm::vec4(part->positions[i], 1.0f)));
      m->normals.push_back(glm::normalize(nxf * part->normals[i]));
      m->uvs.push_back(i < part->uvs.size() ? part->uvs[i] : glm::vec2(0.0f));
    }
    const auto first = static_cast<std::uint32_t>(m->indices.size());
    for (auto idx : part->indices) m->indices.push_back(base + idx);
    // The part's own submeshes are merged into this one range.
    m->submeshes.push_back({first, static_cast<std::uint32_t>(part->indices.size())});
  }
  // A mirroring transform reverses windings; put them right again.
  OrientTriangles(*m);
  m->RecalculateBounds();
  return m;
}

}  // namespace gfx
