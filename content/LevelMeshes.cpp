// Ring, pointer and board meshes (see LevelMeshes.h).
#include "content/LevelMeshes.h"

#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

namespace content {

namespace {

constexpr float kPi = 3.14159265358979f;

// Each triangle is wound so that it faces the way its vertex normals point.
void Orient(gfx::Mesh& m) {
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    auto& i = m.indices;
    const glm::vec3 g =
        glm::cross(m.positions[i[t + 1]] - m.positions[i[t]], m.positions[i[t + 2]] - m.positions[i[t]]);
    if (glm::dot(g, m.normals[i[t]] + m.normals[i[t + 1]] + m.normals[i[t + 2]]) < 0.0f) std::swap(i[t + 1], i[t + 2]);
  }
}

gfx::MeshPtr Finish(gfx::MeshPtr m) {
  Orient(*m);
  m->RecalculateBounds();
  m->MarkChanged();
  return m;
}

void Vertex(gfx::Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
  m.positions.push_back(p);
  m.normals.push_back(glm::normalize(n));
  m.uvs.push_back(uv);
}

glm::vec3 At(glm::vec2 p, float y) { return {p.x, y, p.y}; }

// The outward normal of the edge from point i to the next, in the x-z plane.
glm::vec3 EdgeOut(const std::vector<glm::vec2>& ring, std::size_t i) {
  const glm::vec2 d = ring[(i + 1) % ring.size()] - ring[i];
  glm::vec3 n = glm::normalize(glm::vec3(d.y, 0.0f, -d.x));
  const glm::vec2 mid = 0.5f * (ring[i] + ring[(i + 1) % ring.size()]);
  return glm::dot(glm::vec2(n.x, n.z), mid) < 0.0f ? -n : n;
}

// One flat quad per edge of `ring` from height `y0` (at `from`) to `y1` (at `to`), facing
// `out` tilted by `lift` towards +y.
void Band(gfx::Mesh& m, const std::vector<glm::vec2>& from, float y0, const std::vector<glm::vec2>& to, float y1,
          float lift, bool inward) {
  for (std::size_t i = 0; i < from.size(); ++i) {
    const std::size_t j = (i + 1) % from.size();
    glm::vec3 n = EdgeOut(to, i);
    if (inward) n = -n;
    n = glm::normalize(n + glm::vec3(0.0f, lift, 0.0f));
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    Vertex(m, At(from[i], y0), n, from[i] * 0.1f);
    Vertex(m, At(from[j], y0), n, from[j] * 0.1f);
    Vertex(m, At(to[j], y1), n, to[j] * 0.1f);
    Vertex(m, At(to[i], y1), n, to[i] * 0.1f);
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

// The convex `ring` moved `by` inwards, each point along the mean of its two edges' normals.
std::vector<glm::vec2> Inset(const std::vector<glm::vec2>& ring, float by) {
  std::vector<glm::vec2> in(ring.size());
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const glm::vec3 n = EdgeOut(ring, i) + EdgeOut(ring, (i + ring.size() - 1) % ring.size());
    in[i] = ring[i] - by * glm::normalize(glm::vec2(n.x, n.z));
  }
  return in;
}

}  // namespace

gfx::MeshPtr Slab(const std::vector<glm::vec2>& outline, float thickness, float bevel) {
  auto m = std::make_shared<gfx::Mesh>();
  const std::vector<glm::vec2> top = Inset(outline, bevel);
  Vertex(*m, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f});
  for (glm::vec2 p : top) Vertex(*m, At(p, 0.0f), {0.0f, 1.0f, 0.0f}, p * 0.1f);
  for (std::uint32_t i = 0; i < top.size(); ++i)
    m->indices.insert(m->indices.end(), {0u, 1u + i, 1u + (i + 1) % static_cast<std::uint32_t>(top.size())});
  Band(*m, top, 0.0f, outline, -bevel, 1.0f, false);
  Band(*m, outline, -bevel, outline, -thickness, 0.0f, false);
  return Finish(m);
}

gfx::MeshPtr Rim(const std::vector<glm::vec2>& inner, const std::vector<glm::vec2>& outer, float height,
                 float thickness) {
  auto m = std::make_shared<gfx::Mesh>();
  for (std::size_t i = 0; i < inner.size(); ++i) {
    const std::size_t j = (i + 1) % inner.size();
    const auto base = static_cast<std::uint32_t>(m->positions.size());
    for (glm::vec2 p : {inner[i], inner[j], outer[j], outer[i]})
      Vertex(*m, At(p, height), {0.0f, 1.0f, 0.0f}, p * 0.1f);
    m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  Band(*m, inner, height, inner, 0.0f, 0.0f, true);
  Band(*m, outer, height, outer, -thickness, 0.0f, false);
  return Finish(m);
}

gfx::MeshPtr Torus(float radius, float tube, int around, int sides) {
  auto m = std::make_shared<gfx::Mesh>();
  for (int i = 0; i <= around; ++i) {
    const float u = 2.0f * kPi * i / around;
    const glm::vec3 out{std::cos(u), 0.0f, std::sin(u)};
    for (int j = 0; j <= sides; ++j) {
      const float v = 2.0f * kPi * j / sides;
      const glm::vec3 n = out * std::cos(v) + glm::vec3(0.0f, std::sin(v), 0.0f);
      Vertex(*m, out * radius + n * tube, n, {static_cast<float>(i) / around, static_cast<float>(j) / sides});
    }
  }
  AddTubeTriangles(*m, around, sides);
  return Finish(m);
}

void AddTubeTriangles(gfx::Mesh& m, int around, int sides) {
  for (int i = 0; i < around; ++i)
    for (int j = 0; j < sides; ++j) {
      const std::uint32_t a = i * (sides + 1) + j, b = a + 1, c = a + sides + 2, d = a + sides + 1;
      m.indices.insert(m.indices.end(), {a, d, c, a, c, b});
    }
}

gfx::MeshPtr PointerMesh() {
  // A pointing hand: the index finger slopes down to its tip at the origin, the palm and
  // the thumb sit behind it, towards the player, so a camera above sees the whole hand.
  const glm::vec3 d = glm::normalize(glm::vec3(0.0f, -0.6f, 1.0f));  // along the finger, to its tip
  auto along = [](glm::vec3 axis, glm::vec3 at) {                    // a capsule's y axis turned onto `axis`
    const glm::vec3 y = glm::normalize(axis);
    const glm::vec3 x = glm::normalize(glm::cross(y, glm::vec3(0.0f, 0.0f, 1.0f)) + glm::vec3(1e-4f, 0.0f, 0.0f));
    const glm::vec3 z = glm::cross(x, y);
    return glm::mat4(glm::vec4(x, 0.0f), glm::vec4(y, 0.0f), glm::vec4(z, 0.0f), glm::vec4(at, 1.0f));
  };
  constexpr float kFinger = 0.8f, kFingerRadius = 0.12f;
  const glm::vec3 base = -d * kFinger;
  const glm::mat4 palm = glm::scale(glm::translate(glm::mat4(1.0f), base - d * 0.22f + glm::vec3(0.0f, 0.04f, 0.0f)),
                                    {1.0f, 0.62f, 1.08f});
  const glm::vec3 thumbDir = glm::normalize(glm::vec3(0.8f, -0.2f, 0.6f));
  const glm::mat4 size = glm::scale(glm::mat4(1.0f), glm::vec3(1.25f));
  auto m = gfx::Mesh::Combine({
      {gfx::Mesh::Capsule(kFingerRadius, kFinger, 18, 6), size * along(d, -d * (kFinger * 0.5f))},
      {gfx::Mesh::Sphere(0.34f, 24, 14), size * palm},
      {gfx::Mesh::Capsule(0.1f, 0.42f, 14, 5),
       size * along(thumbDir, base - d * 0.2f + glm::vec3(0.24f, 0.0f, 0.0f) + thumbDir * 0.12f)},
  });
  m->submeshes.clear();  // one material for the whole hand
  m->MarkChanged();
  return m;
}

}  // namespace content
