// Mesh builders make closed, outward-facing solids of the right volume, and the rope tube
// rebuilds in place without reallocating.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/Mesh.h"

namespace {

// Builds meshes on the CPU and checks their arrays directly, with no renderer involved. Two
// helpers carry the solid checks: one sums a signed volume, the other welds vertices by position
// and matches up triangle edges. They work together, since the volume means little unless the
// surface is closed, and consistent winding alone does not tell inside from outside. The rope
// tests add what a rebuilt tube needs: stable storage, finite values on degenerate paths, and
// vertices exactly at the radius.
constexpr float kPi = 3.14159265f;

// Signed volume (positive when the triangles face outwards).
double Volume(const gfx::Mesh& m) {
  double v = 0.0;
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const glm::dvec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                     c = m.positions[m.indices[t + 2]];
    // Each triangle forms a tetrahedron with the origin, and the parts outside the solid cancel
    // out. The sum does not depend on where a closed mesh sits, and inward winding makes it
    // negative.
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return v;
}

// Every edge of the welded surface is used once in each direction: closed and consistently wound.
std::string ClosedAndOriented(const gfx::Mesh& m) {
  std::map<std::tuple<long, long, long>, int> ids;
  auto id = [&](glm::vec3 p) {
    // Builders repeat vertices where normals or uvs differ, so points are matched by position
    // rounded to 1e-4; by raw index, every seam would look like an open edge.
    const auto key = std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
    // emplace keeps the number of a position already seen; a new one gets the next free number.
    return ids.emplace(key, static_cast<int>(ids.size())).first->second;
  };
  std::map<std::pair<int, int>, int> edges;
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const int v[3] = {id(m.positions[m.indices[t]]), id(m.positions[m.indices[t + 1]]),
                      id(m.positions[m.indices[t + 2]])};
    if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) continue;  // seam slivers of zero area
    // Edges are stored with their direction. Triangle 0, 1, 2 adds 0-1, 1-2 and 2-0, and its
    // neighbour must supply 1-0; a flipped neighbour would make 0-1 count 2, and a hole leaves 1-0
    // out.
    for (int k = 0; k < 3; ++k) ++edges[{v[k], v[(k + 1) % 3]}];
  }
  for (auto& [e, n] : edges) {
    auto back = edges.find({e.second, e.first});
    if (n != 1 || back == edges.end() || back->second != 1) return "edge used " + std::to_string(n) + " times one way";
  }
  return "";
}

struct SolidCase {
  const char* name;
  gfx::MeshPtr mesh;
  double volume;
  double tolerance;  // share of the volume
};

TEST(MeshBuilders, SolidsAreClosedFaceOutwardAndHaveTheirVolume) {
  const float r = 0.5f;
  std::vector<glm::vec3> line;  // a gentle quarter circle: bends without pinching
  // The 25 points span angles from 0 to 90 degrees at radius 2, far wider than the tube's 0.1.
  for (int i = 0; i <= 24; ++i) line.push_back({2.0f * std::cos(i * kPi / 48), 0.0f, 2.0f * std::sin(i * kPi / 48)});
  double length = 0.0;
  for (std::size_t i = 1; i < line.size(); ++i) length += glm::length(line[i] - line[i - 1]);
  // The rounded box loses, at radius 0.4, what eight cube corners hold beyond one sphere, and what
  // four square edges per axis hold beyond one cylinder over the straight lengths 1.2, 2.2 and
  // 3.2: about 22.85 remains of 24. The capsule's height of 3 includes its caps, which leaves a
  // cylinder of 2. Flat facets cut into curves, hence the wider tolerances for round shapes.
  const SolidCase cases[] = {
      {"box", gfx::Mesh::Box({2, 3, 4}), 24.0, 1e-5},
      {"rounded box", gfx::Mesh::RoundedBox({2, 3, 4}, 0.4f, 6),
       24.0 - (8 - 4.0 / 3 * kPi) * 0.064 - (4 - kPi) * 0.16 * (1.2 + 2.2 + 3.2), 0.01},
      {"rounded box, radius clamped to a sphere", gfx::Mesh::RoundedBox({1, 1, 1}, 9.0f, 8), 4.0 / 3 * kPi * 0.125,
       0.03},
      {"cylinder", gfx::Mesh::Cylinder(r, 2.0f, 48), kPi * r * r * 2.0, 0.01},
      {"sphere", gfx::Mesh::Sphere(r, 64, 32), 4.0 / 3 * kPi * r * r * r, 0.01},
      {"capsule", gfx::Mesh::Capsule(r, 3.0f, 48, 16), kPi * r * r * 2.0 + 4.0 / 3 * kPi * r * r * r, 0.01},
      {"tube", gfx::Mesh::Tube(line, 0.1f, 32), kPi * 0.01 * length, 0.01},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClosedAndOriented(*c.mesh), "");
    EXPECT_NEAR(Volume(*c.mesh), c.volume, c.volume * c.tolerance);
    ASSERT_EQ(c.mesh->normals.size(), c.mesh->positions.size());
    ASSERT_EQ(c.mesh->uvs.size(), c.mesh->positions.size());
    for (auto& n : c.mesh->normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
  }
}

// The capsule's height includes the round ends: 2.0 spans y from -1 to 1, not -1.25 to 1.25.
TEST(MeshBuilders, BoundsCoverTheShape) {
  auto m = gfx::Mesh::Capsule(0.25f, 2.0f);
  EXPECT_NEAR(m->boundsMin().y, -1.0f, 1e-5f);
  EXPECT_NEAR(m->boundsMax().y, 1.0f, 1e-5f);
  EXPECT_NEAR(m->boundsMax().x, 0.25f, 1e-5f);
}

TEST(MeshBuilders, CombineKeepsEachPartAsASubmesh) {
  auto a = gfx::Mesh::Box({1, 1, 1});
  auto b = gfx::Mesh::Sphere(0.5f);
  glm::mat4 up(1.0f);
  up[3] = {0, 2, 0, 1};
  auto m = gfx::Mesh::Combine({{a, glm::mat4(1.0f)}, {b, up}});
  ASSERT_EQ(m->subMeshCount(), 2);
  // The parts' indices lie back to back in the order given, so the second submesh starts where the
  // first one's count ends.
  EXPECT_EQ(m->subMesh(0).count, a->indices.size());
  EXPECT_EQ(m->subMesh(1).first, a->indices.size());
  EXPECT_NEAR(m->boundsMax().y, 2.5f, 1e-5f);
  glm::mat4 mirror(1.0f);
  mirror[0][0] = -1.0f;  // a mirrored part must still face outwards
  // Mirroring reverses the winding, so unless Combine turns the triangles round again, this unit
  // box would measure -1.
  EXPECT_GT(Volume(*gfx::Mesh::Combine({{a, mirror}})), 0.99);
}

TEST(RopeTube, RebuildReusesItsStorage) {
  std::vector<glm::vec3> pts(40);
  for (int i = 0; i < 40; ++i) pts[i] = {i * 0.1f, 0.0f, 0.0f};
  auto m = gfx::Mesh::Tube(pts, 0.1f, 10);
  // Unchanged data pointers after the rebuild show that neither array was reallocated.
  const auto* pos = m->positions.data();
  const auto* idx = m->indices.data();
  const auto v0 = m->version();
  const auto i0 = m->indexVersion();
  for (auto& p : pts) p.y += 0.3f;
  m->RebuildTube(pts, 0.1f, 10);
  EXPECT_EQ(m->positions.data(), pos);
  EXPECT_EQ(m->indices.data(), idx);
  EXPECT_GT(m->version(), v0);
  EXPECT_EQ(m->indexVersion(), i0) << "same shape: the indices are not sent again";
  EXPECT_NEAR(m->boundsMin().y, 0.2f, 1e-5f);
  // Same vertex count from another shape (8 points x 4 sides vs 6 x ... ) rebuilds the indices.
  std::vector<glm::vec3> other(6, glm::vec3(0.0f));
  for (int i = 0; i < 6; ++i) other[i].x = float(i);
  // From 40 points and 10 sides to 6 and 4: the old triangles no longer fit, and stale indices
  // would fail the closed check.
  m->RebuildTube(other, 0.1f, 4);
  EXPECT_EQ(ClosedAndOriented(*m), "");
  EXPECT_GT(m->indexVersion(), i0);
}

TEST(RopeTube, AwkwardPathsStayFinite) {
  // Each path has a spot where a direction or a side vector could come from normalising a zero
  // vector, which would spread NaN into positions and normals.
  const std::vector<std::vector<glm::vec3>> paths = {
      {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}},  // straight up
      {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}},  // repeated point
      {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}},  // doubling back
      {{0, 0, 0}, {0, 0, 0}},             // no length at all
  };
  for (const auto& p : paths) {
    auto m = gfx::Mesh::Tube(p, 0.05f, 6);
    for (auto& v : m->positions) ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    for (auto& n : m->normals) ASSERT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
  }
  // A single point has no segment to cover, so no triangles may come out.
  auto one = gfx::Mesh::Tube(std::vector<glm::vec3>{{0, 0, 0}}, 0.05f, 6);
  EXPECT_TRUE(one->indices.empty());
}

TEST(RopeTube, SurfaceLiesAtTheRadius) {
  const std::vector<glm::vec3> pts = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  auto m = gfx::Mesh::Tube(pts, 0.2f, 8);
  // Three rings of 9 vertices: 8 sides plus a repeat of the first, where the uv wraps.
  for (int i = 0; i < 3 * 9; ++i) {
    const glm::vec3 p = m->positions[i];
    EXPECT_NEAR(glm::length(glm::vec2(p.y, p.z)), 0.2f, 1e-5f);
    EXPECT_NEAR(glm::dot(m->normals[i], glm::normalize(glm::vec3(0, p.y, p.z))), 1.0f, 1e-4f);
  }
  // Index 18 is the first vertex of the last ring, at x = 2: 2 / 1.2566 is about 1.59
  // circumferences.
  EXPECT_NEAR(m->uvs[2 * 9].x, 2.0f / (2.0f * kPi * 0.2f), 1e-4f) << "uv.x counts circumferences along the tube";
}

}  // namespace
