// Ring, cone and pointer meshes (see LevelMeshes.h).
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

}  // namespace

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
  for (int i = 0; i < around; ++i)
    for (int j = 0; j < sides; ++j) {
      const std::uint32_t a = i * (sides + 1) + j, b = a + 1, c = a + sides + 2, d = a + sides + 1;
      m->indices.insert(m->indices.end(), {a, d, c, a, c, b});
    }
  return Finish(m);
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
