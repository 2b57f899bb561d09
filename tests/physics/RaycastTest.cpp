// Ray casts against every collider kind, worked out by hand, and RaycastAll's layer masks,
// ordering and filtering.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/World.h"
#include "tests/support/TestDriver.h"

namespace {

// A table of rays with hand-computed answers goes through phys::RaycastAll one collider at a time,
// and further tests set several objects along one line to check masks, length, order, triggers and
// switched-off objects. Each table row brings a builder that adds its collider to an object the
// test has already placed, so expected distances are measured against a centre at z = 5. Every
// test creates its TestDriver before any object. No test runs a frame, so a query has to see
// positions, layers and on/off states as soon as they are set.
const glm::vec3 kForward{0, 0, 1};

// The length and distance are in world units whatever the size of direction: a direction of (0, 0,
// 7) still expects the sphere at 4. When hits is false, distance and normal are never read, so
// those rows fill them with zeros.
struct RayCase {
  const char* name;
  std::function<void(eng::GameObject&)> build;  // adds one collider to an object at (0, 0, 5)
  glm::vec3 origin;
  glm::vec3 direction;
  float length;
  bool hits;
  float distance;
  glm::vec3 normal;
};

void Sphere(eng::GameObject& o) { o.AddComponent<phys::SphereCollider>()->radius = 1.0f; }
void UnitBox(eng::GameObject& o) { o.AddComponent<phys::BoxCollider>()->size = glm::vec3(2.0f); }
void TiltedBox(eng::GameObject& o) {
  UnitBox(o);
  o.transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)));
}
void CapsuleAlongX(eng::GameObject& o) {
  auto* c = o.AddComponent<phys::CapsuleCollider>();
  c->radius = 0.5f;
  // The height includes both round ends: 3 - 2 * 0.5 leaves a segment of length 2, and the tips
  // reach x = 1.5. That is why the ray at x = 1.51 misses.
  c->height = 3.0f;  // segment from x = -1 to 1
  c->direction = 0;
}
void CubeHull(eng::GameObject& o) {
  std::vector<glm::vec3> corners;
  // The three low bits of i pick the signs of x, y and z, so i = 5 gives (1, -1, 1).
  for (int i = 0; i < 8; ++i) corners.push_back({i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f});
  o.AddComponent<phys::MeshCollider>()->SetPoints(corners, 0.0f);
}
void ScaledSphere(eng::GameObject& o) {
  Sphere(o);
  // With the largest factor, 3, the front is at 5 - 3 = 2. Taking the factor along the ray, 2,
  // would give 3 instead, so the expected distance tells the two apart.
  o.transform().SetLocalScale({1.0f, 3.0f, 2.0f});  // radius scales by the largest axis
}

// A box tilted 30 degrees about x: the ray along z meets its local -z face where
// (t - 5) cos 30 = -1, t = 5 - 1 / cos 30 = 3.8453; that face's normal is
// R (0, 0, -1) = (0, sin 30, -cos 30).
const std::vector<RayCase>& Cases() {
  // The rows that start inside a shape expect distance 0 and a normal pointing straight back along
  // the ray.
  static const std::vector<RayCase> cases{
      {"sphere", Sphere, {0, 0, 0}, kForward, 100, true, 4.0f, {0, 0, -1}},
      {"sphere too far", Sphere, {0, 0, 0}, kForward, 3.9f, false, 0, {}},
      {"sphere off to the side", Sphere, {1.01f, 0, 0}, kForward, 100, false, 0, {}},
      {"sphere, unnormalised direction", Sphere, {0, 0, 0}, {0, 0, 7}, 100, true, 4.0f, {0, 0, -1}},
      {"scaled sphere", ScaledSphere, {0, 0, 0}, kForward, 100, true, 2.0f, {0, 0, -1}},
      {"box", UnitBox, {0.5f, 0.5f, 0}, kForward, 100, true, 4.0f, {0, 0, -1}},
      {"box from the side", UnitBox, {-10, 0, 5}, {1, 0, 0}, 100, true, 9.0f, {-1, 0, 0}},
      {"tilted box",
       TiltedBox,
       {0, 0, 0},
       kForward,
       100,
       true,
       5.0f - 1.0f / std::cos(glm::radians(30.0f)),
       {0, 0.5f, -0.8660254f}},
      // Cylinder side: 5 - 0.5; round end at x = 1.2: 5 - sqrt(0.25 - 0.04) = 4.5417,
      // normal (0.2, 0, -0.4583) / 0.5.
      {"capsule side", CapsuleAlongX, {0.3f, 0, 0}, kForward, 100, true, 4.5f, {0, 0, -1}},
      {"capsule end", CapsuleAlongX, {1.2f, 0, 0}, kForward, 100, true, 4.541742f, {0.4f, 0, -0.916515f}},
      {"capsule past its end", CapsuleAlongX, {1.51f, 0, 0}, kForward, 100, false, 0, {}},
      {"hull", CubeHull, {0.5f, -0.5f, 0}, kForward, 100, true, 4.0f, {0, 0, -1}},
      {"hull missed", CubeHull, {1.1f, 0, 0}, kForward, 100, false, 0, {}},
      {"starting inside", UnitBox, {0, 0, 5}, kForward, 100, true, 0.0f, {0, 0, -1}},
      {"starting inside a hull", CubeHull, {0, 0, 5}, kForward, 100, true, 0.0f, {0, 0, -1}},
  };
  return cases;
}

TEST(Raycast, EveryColliderKindIsHitWhereGeometrySays) {
  for (const RayCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // A fresh driver for each row keeps the previous row's collider out of the hit count.
    test::TestDriver driver;
    auto* obj = eng::GameObject::Create(c.name);
    obj->transform().SetPosition({0, 0, 5});
    c.build(*obj);
    const auto hits = phys::RaycastAll(c.origin, c.direction, c.length);
    // This has to be fatal, because the checks below index hits[0]. A wrong count therefore ends
    // the test, and later rows do not run.
    ASSERT_EQ(hits.size(), c.hits ? 1u : 0u);
    if (!c.hits) continue;
    EXPECT_NEAR(hits[0].distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::length(hits[0].normal - c.normal), 0.0f, 1e-3f)
        << hits[0].normal.x << " " << hits[0].normal.y << " " << hits[0].normal.z;
    // The distance only fits a unit direction: with (0, 0, 7) unscaled, the expected point would
    // land at z = 28 instead of 4.
    const glm::vec3 dir = glm::normalize(c.direction);
    EXPECT_NEAR(glm::length(hits[0].point - (c.origin + dir * c.distance)), 0.0f, 1e-4f);
    EXPECT_EQ(hits[0].gameObject, obj);
    EXPECT_EQ(hits[0].collider, obj->GetComponent<phys::Collider>());
  }
}

// Four colliders along the ray at distances 2, 4, 6 and 8, on layers 0, 3, 5 and 3; the
// one at 6 is a trigger.
TEST(Raycast, AllHitsWithinTheLengthOnTheMaskedLayersComeNearestFirst) {
  test::TestDriver driver;
  struct Placed {
    const char* name;
    float z;
    int layer;
    bool trigger;
  };
  // Created out of distance order, so a nearest-first result cannot come from creation order. Each
  // name holds the expected distance: "d8" has its centre at 9 and radius 1, so it is met at 8.
  const Placed placed[] = {{"d8", 9, 3, false}, {"d2", 3, 0, false}, {"d6", 7, 5, true}, {"d4", 5, 3, false}};
  for (const Placed& p : placed) {
    auto* o = eng::GameObject::Create(p.name);
    o->set_layer(p.layer);
    o->transform().SetPosition({0, 0, p.z});
    auto* c = o->AddComponent<phys::SphereCollider>();
    c->radius = 1.0f;
    c->isTrigger = p.trigger;
  }
  struct Query {
    std::uint32_t mask;
    float length;
    std::vector<std::string> names;
  };
  const std::uint32_t l0 = phys::LayerBit(0), l3 = phys::LayerBit(3), l5 = phys::LayerBit(5);
  // Triggers count here, since d6 is expected. The length limit is inclusive: 6.0 still reaches
  // d6, while 5.5 does not. An empty mask matches no layer.
  const Query queries[] = {
      {phys::kAllLayers, 100, {"d2", "d4", "d6", "d8"}},
      {l3, 100, {"d4", "d8"}},
      {l0 | l5, 100, {"d2", "d6"}},
      {phys::LayerBit(7), 100, {}},
      {0, 100, {}},
      {phys::kAllLayers, 5.5f, {"d2", "d4"}},  // d6 starts at 6
      {phys::kAllLayers, 6.0f, {"d2", "d4", "d6"}},
  };
  for (const Query& q : queries) {
    SCOPED_TRACE(testing::Message() << "mask " << q.mask << " length " << q.length);
    std::vector<std::string> names;
    std::vector<float> distances;
    for (const phys::RaycastHit& h : phys::RaycastAll({0, 0, 0}, kForward, q.length, q.mask)) {
      names.push_back(h.gameObject->name());
      distances.push_back(h.distance);
    }
    EXPECT_EQ(names, q.names);
    // The expected distance is read back from the name, "d4" giving 4.
    for (size_t i = 0; i < distances.size(); ++i) EXPECT_NEAR(distances[i], std::stof(names[i].substr(1)), 1e-4f);
  }
  std::vector<std::string> solid;
  // The last argument, false, leaves triggers out, so d6 drops from the list.
  for (const auto& h : phys::World::Get().RaycastAll({0, 0, 0}, kForward, 100, phys::kAllLayers, false))
    solid.push_back(h.gameObject->name());
  EXPECT_EQ(solid, (std::vector<std::string>{"d2", "d4", "d8"}));
}

TEST(Raycast, SwitchedOffCollidersAreNotHit) {
  test::TestDriver driver;
  auto* disabled = eng::GameObject::Create("disabled");
  disabled->transform().SetPosition({0, 0, 3});
  disabled->AddComponent<phys::SphereCollider>()->SetEnabled(false);
  auto* inactive = eng::GameObject::Create("inactive");
  inactive->transform().SetPosition({0, 0, 5});
  inactive->AddComponent<phys::SphereCollider>();
  inactive->SetActive(false);
  auto* parentOff = eng::GameObject::Create("parent");
  // The parent is already off when the child joins it, so the child's collider must be skipped
  // although nothing on the child itself was switched off.
  parentOff->SetActive(false);
  auto* child = eng::GameObject::Create("child");
  child->transform().SetParent(&parentOff->transform());
  child->transform().SetPosition({0, 0, 7});
  child->AddComponent<phys::SphereCollider>();
  EXPECT_TRUE(phys::RaycastAll({0, 0, 0}, kForward, 100).empty());
  // Switching one back on proves that the ray does pass through these spheres, and that the empty
  // result above came from their being off. The other two stay unhit.
  inactive->SetActive(true);
  ASSERT_EQ(phys::RaycastAll({0, 0, 0}, kForward, 100).size(), 1u);
}

TEST(Raycast, DegenerateRaysHitNothing) {
  test::TestDriver driver;
  eng::GameObject::Create("ball")->AddComponent<phys::SphereCollider>();
  // A zero vector cannot be normalised, as dividing by its length would give NaN, so the expected
  // answer is an empty list.
  EXPECT_TRUE(phys::RaycastAll({0, 0, -5}, {0, 0, 0}, 100).empty());  // no direction
  EXPECT_TRUE(phys::RaycastAll({0, 0, -5}, kForward, -1).empty());    // negative length
}

}  // namespace
