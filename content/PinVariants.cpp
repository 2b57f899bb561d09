// Pin skin meshes and the variant objects built from the catalogue (see PinVariants.h).
#include "content/PinVariants.h"

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "content/LevelMeshes.h"
#include "gameplay/PinsColor.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace content {

namespace {

constexpr float kPi = 3.14159265358979f;

// One flat-shaded triangle, its normal turned away from the origin (every head is
// star-shaped about its centre).
void FlatTri(gfx::Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  glm::vec3 n = glm::cross(b - a, c - a);
  if (glm::dot(n, a + b + c) < 0.0f) {
    n = -n;
    std::swap(b, c);
  }
  n = glm::normalize(n);
  const auto base = static_cast<std::uint32_t>(m.positions.size());
  for (const glm::vec3& p : {a, b, c}) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back({0.5f + p.x, 0.5f + p.z});
  }
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

glm::vec3 OnCircle(float radius, float angle, float y) {
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

gfx::MeshPtr Finish(gfx::MeshPtr m) {
  m->RecalculateBounds();
  m->MarkChanged();
  return m;
}

// A five-pointed star lying flat, domed on both faces so it catches the light.
gfx::MeshPtr Star(float r) {
  auto m = std::make_shared<gfx::Mesh>();
  const glm::vec3 top{0.0f, 0.42f * r, 0.0f}, bottom{0.0f, -0.42f * r, 0.0f};
  for (int i = 0; i < 10; ++i) {
    const float a0 = kPi / 2 + 2 * kPi * i / 10, a1 = kPi / 2 + 2 * kPi * (i + 1) / 10;
    const glm::vec3 p0 = OnCircle(i % 2 ? 0.48f * r : 1.15f * r, a0, 0.0f);
    const glm::vec3 p1 = OnCircle((i + 1) % 2 ? 0.48f * r : 1.15f * r, a1, 0.0f);
    FlatTri(*m, top, p0, p1);
    FlatTri(*m, bottom, p1, p0);
  }
  return Finish(m);
}

// A cut gem: a flat table, eight crown facets, and a pavilion narrowing to a point.
gfx::MeshPtr Gem(float r) {
  auto m = std::make_shared<gfx::Mesh>();
  constexpr int kSides = 8;
  const float tableY = 0.38f * r, girdleY = 0.08f * r;
  const glm::vec3 tableCentre{0.0f, tableY, 0.0f}, tip{0.0f, -0.95f * r, 0.0f};
  for (int i = 0; i < kSides; ++i) {
    const float a0 = 2 * kPi * i / kSides, a1 = 2 * kPi * (i + 1) / kSides;
    const glm::vec3 t0 = OnCircle(0.56f * r, a0, tableY), t1 = OnCircle(0.56f * r, a1, tableY);
    const glm::vec3 g0 = OnCircle(1.05f * r, a0, girdleY), g1 = OnCircle(1.05f * r, a1, girdleY);
    FlatTri(*m, tableCentre, t0, t1);
    FlatTri(*m, t0, g0, g1);
    FlatTri(*m, t0, g1, t1);
    FlatTri(*m, g0, tip, g1);
  }
  return Finish(m);
}

// A ring standing up, leaned back a little so it reads from a camera above the board.
gfx::MeshPtr Ring(float r) {
  auto m = std::make_shared<gfx::Mesh>();
  constexpr int kAround = 32, kTube = 12;
  const float major = 0.8f * r, minor = 0.26f * r;
  const glm::mat3 lean = glm::mat3(glm::rotate(glm::mat4(1.0f), glm::radians(-30.0f), glm::vec3(1, 0, 0)));
  for (int i = 0; i <= kAround; ++i) {
    const float u = 2 * kPi * i / kAround;
    const glm::vec3 centre{major * std::cos(u), major * std::sin(u), 0.0f};
    const glm::vec3 out = glm::normalize(centre);
    for (int j = 0; j <= kTube; ++j) {
      const float v = 2 * kPi * j / kTube;
      const glm::vec3 n = out * std::cos(v) + glm::vec3(0, 0, 1) * std::sin(v);
      m->positions.push_back(lean * (centre + n * minor));
      m->normals.push_back(lean * n);
      m->uvs.push_back({static_cast<float>(i) / kAround, static_cast<float>(j) / kTube});
    }
  }
  AddTubeTriangles(*m, kAround, kTube);
  return Finish(m);
}

gfx::MaterialPtr NeedleMaterial() {
  auto m = gfx::Material::Create(glm::vec4(0.80f, 0.82f, 0.86f, 1.0f), gfx::Look::Metallic);
  m->name = "PinNeedle";
  m->glossiness = 0.9f;
  return m;
}

// How far the head's lowest point lies below its centre (where the needle ends).
float HeadDepth(PinShape shape, float r) {
  switch (shape) {
    case PinShape::Ball: return 0.9f * r;
    case PinShape::FlatCap: return 0.22f * r;
    case PinShape::Star: return 0.3f * r;
    case PinShape::Gem: return 0.8f * r;
    case PinShape::Ring: return 0.9f * r;
  }
  return r;
}

// A pin's two meshes: the needle with its head, and the collar under the head.
struct PinMeshes {
  gfx::MeshPtr pin, collar;
};

float NeedleTop(PinShape shape, const PinSettings& s) {
  return s.footY + s.height - s.headRadius - HeadDepth(shape, s.headRadius);
}

PinMeshes MakePinMeshes(PinShape shape, const PinSettings& s) {
  const float r = s.headRadius;
  const float headY = s.footY + s.height - r;
  const float needleTop = NeedleTop(shape, s);
  const float needleLength = needleTop - s.footY;
  auto needle = gfx::Mesh::Cylinder(s.needleRadius, needleLength, 12);
  const glm::mat4 needleAt = glm::translate(glm::mat4(1.0f), {0.0f, s.footY + needleLength * 0.5f, 0.0f});
  const glm::mat4 headAt = glm::translate(glm::mat4(1.0f), {0.0f, headY, 0.0f});
  return {gfx::Mesh::Combine({{needle, needleAt}, {PinHeadMesh(shape, r), headAt}}),
          gfx::Mesh::Cylinder(s.needleRadius * 2.1f, 0.1f * r, 16)};
}

// Every head of every layout carries every pin skin, so a level scene would otherwise hold
// thousands of copies of a few meshes (nearly 100 MB with fifty layouts). Nothing edits a
// pin's mesh once built, so heads of the same measures share them while any is alive.
PinMeshes SharedPinMeshes(PinShape shape, const PinSettings& s) {
  using Key = std::tuple<PinShape, float, float, float, float>;
  struct Kept {
    std::weak_ptr<gfx::Mesh> pin, collar;
  };
  static std::map<Key, Kept> kept;
  Kept& k = kept[Key{shape, s.footY, s.height, s.headRadius, s.needleRadius}];
  PinMeshes m{k.pin.lock(), k.collar.lock()};
  if (!m.pin || !m.collar) {
    m = MakePinMeshes(shape, s);
    k = {m.pin, m.collar};
  }
  return m;
}

eng::GameObject* BuildVariant(eng::GameObject& parent, const std::string& name, const PinLook& look,
                              const PinSettings& s, const gfx::MaterialPtr& needleMat) {
  const PinMeshes meshes = SharedPinMeshes(look.shape, s);
  eng::GameObject* variant = eng::GameObject::Create(name);
  variant->transform().SetParent(&parent.transform(), false);
  auto* renderer = variant->AddComponent<gfx::MeshRenderer>();
  renderer->mesh = meshes.pin;
  renderer->SetSharedMaterials({needleMat, look.head.MakeMaterial(name)});

  eng::GameObject* collar = eng::GameObject::Create(name + "Collar");
  collar->transform().SetParent(&variant->transform(), false);
  collar->transform().SetLocalPosition({0.0f, NeedleTop(look.shape, s) - 0.02f * s.headRadius, 0.0f});
  auto* collarRenderer = collar->AddComponent<gfx::MeshRenderer>();
  collarRenderer->mesh = meshes.collar;
  collarRenderer->SetSharedMaterial(renderer->sharedMaterials()[1]);

  auto* colour = variant->AddComponent<PinsColor>();
  colour->Mesh = renderer;
  colour->MatNumber = 1;
  variant->SetActive(false);
  return variant;
}

}  // namespace

gfx::MeshPtr PinHeadMesh(PinShape shape, float r) {
  switch (shape) {
    case PinShape::Ball: return gfx::Mesh::Sphere(r, 28, 18);
    case PinShape::FlatCap: return gfx::Mesh::Cylinder(1.2f * r, 0.44f * r, 32);
    case PinShape::Star: return Star(r);
    case PinShape::Gem: return Gem(r);
    case PinShape::Ring: return Ring(r);
  }
  return gfx::Mesh::Sphere(r);
}

std::vector<eng::GameObject*> BuildPinVariants(eng::GameObject& parent, const StoreCatalogue& catalogue,
                                               const PinSettings& settings) {
  const gfx::MaterialPtr needle = NeedleMaterial();
  std::vector<eng::GameObject*> out;
  for (int i = 0; i < catalogue.pins.count(); ++i)
    out.push_back(BuildVariant(parent, "Pin" + catalogue.pins.names[i], catalogue.pins.looks[i], settings, needle));
  return out;
}

}  // namespace content
