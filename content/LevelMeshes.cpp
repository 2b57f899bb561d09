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
    const glm::vec3 g = glm::cross(m.positions[i[t + 1]] - m.positions[i[t]], m.positions[i[t + 2]] - m.positions[i[t]]);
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

gfx::MeshPtr Cone(float radius, float height, int sides) {
  auto m = std::make_shared<gfx::Mesh>();
  const float slope = radius / height;
  for (int s = 0; s < sides; ++s) {
    const float a0 = 2.0f * kPi * s / sides, a1 = 2.0f * kPi * (s + 1) / sides, am = 0.5f * (a0 + a1);
    const auto base = static_cast<std::uint32_t>(m->positions.size());
    auto side = [&](float a) { return glm::vec3(std::cos(a), slope, std::sin(a)); };
    Vertex(*m, {radius * std::cos(a0), 0.0f, radius * std::sin(a0)}, side(a0), {0, 0});
    Vertex(*m, {radius * std::cos(a1), 0.0f, radius * std::sin(a1)}, side(a1), {1, 0});
    Vertex(*m, {0.0f, height, 0.0f}, side(am), {0.5f, 1});
    Vertex(*m, {radius * std::cos(a0), 0.0f, radius * std::sin(a0)}, {0, -1, 0}, {0, 0});
    Vertex(*m, {radius * std::cos(a1), 0.0f, radius * std::sin(a1)}, {0, -1, 0}, {1, 0});
    Vertex(*m, {0.0f, 0.0f, 0.0f}, {0, -1, 0}, {0.5f, 0.5f});
    m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base + 3, base + 4, base + 5});
  }
  return Finish(m);
}

gfx::MeshPtr PointerMesh() {
  constexpr float kTip = 0.32f, kShaft = 0.55f;
  const glm::mat4 lean = glm::rotate(glm::mat4(1.0f), glm::radians(-28.0f), glm::vec3(1, 0, 0));
  // The cone points down: turned over, its tip lands on the origin.
  const glm::mat4 tip = lean * glm::translate(glm::mat4(1.0f), {0.0f, kTip, 0.0f}) *
                        glm::rotate(glm::mat4(1.0f), kPi, glm::vec3(1, 0, 0));
  const glm::mat4 shaft = lean * glm::translate(glm::mat4(1.0f), {0.0f, kTip + kShaft * 0.5f - 0.02f, 0.0f});
  const glm::mat4 knob = lean * glm::translate(glm::mat4(1.0f), {0.0f, kTip + kShaft, 0.0f});
  auto m = gfx::Mesh::Combine({{Cone(0.2f, kTip), tip},
                               {gfx::Mesh::Cylinder(0.085f, kShaft, 20), shaft},
                               {gfx::Mesh::Sphere(0.12f, 20, 12), knob}});
  m->submeshes.clear();  // one material for the whole arrow
  m->MarkChanged();
  return m;
}

}  // namespace content
