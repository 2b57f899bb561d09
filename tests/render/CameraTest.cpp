// World and screen conversions through the camera, worked out by hand for a camera at the
// origin and checked as round trips for a tilted one. No GL needed.
#include <gtest/gtest.h>

#include "platform/engine/Input.h"
#include "platform/render/Camera.h"
#include "tests/support/TestDriver.h"

namespace {

// Checks that a camera projects world points to a 540 by 960 screen and back, how the main camera
// is chosen, and how a look direction becomes a rotation. The fixture's driver member is built
// before SetUp runs, so it already exists when the tests create camera objects. Make aims each
// camera by the difference of two points, which must therefore differ.
struct CameraFixture : ::testing::Test {
  void SetUp() override { eng::Screen::SetSize(540, 960); }
  gfx::Camera* Make(glm::vec3 at, glm::vec3 lookAt, const char* tag = "MainCamera") {
    eng::GameObject* o = eng::GameObject::Create("cam");
    o->set_tag(tag);
    o->transform().SetPosition(at);
    o->transform().SetRotation(gfx::LookRotation(lookAt - at));
    return o->AddComponent<gfx::Camera>();
  }
  test::TestDriver driver;
};

TEST_F(CameraFixture, PointsOnTheAxisLandMidScreenAtTheirDistance) {
  gfx::Camera* cam = Make({0, 0, 0}, {0, 0, 1});
  const glm::vec3 s = cam->WorldToScreenPoint({0, 0, 5});
  EXPECT_NEAR(s.x, 270.0f, 1e-3f);
  EXPECT_NEAR(s.y, 480.0f, 1e-3f);
  EXPECT_NEAR(s.z, 5.0f, 1e-5f);
  // Vertical field of view 50 degrees: tan(25) * 5 up is the top edge.
  const float top = std::tan(glm::radians(25.0f)) * 5.0f;
  // Height 5 * tan(25) is about 2.33, and it maps to y = 960, so screen y grows upwards from the
  // bottom edge.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, top, 5}).y, 960.0f, 1e-2f);
  EXPECT_GT(cam->WorldToScreenPoint({1, 0, 5}).x, 270.0f) << "+x is to the right";
}

TEST_F(CameraFixture, WorldScreenWorldRoundTrip) {
  gfx::Camera* cam = Make({0, 11, -7}, {0, 0, 0.3f});
  const glm::vec3 points[] = {{0, 0, 0}, {2.5f, 0.4f, -3}, {-3, 1, 4}, {0.1f, -0.5f, 2}};
  for (glm::vec3 p : points) {
    const glm::vec3 s = cam->WorldToScreenPoint(p);
    // Screen z is depth along the camera's forward axis, not straight distance: for the origin
    // about 13.036 against 13.038.
    EXPECT_NEAR(s.z, glm::dot(p - cam->transform().position(), cam->transform().forward()), 1e-4f);
    const glm::vec3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f) << p.x << "," << p.y << "," << p.z;
    const gfx::Ray ray = cam->ScreenPointToRay(glm::vec2(s));
    // This projection gives the parameter of the ray's closest point to p only if direction has
    // unit length.
    const float along = glm::dot(p - ray.origin, ray.direction);
    EXPECT_NEAR(glm::distance(ray.GetPoint(along), p), 0.0f, 1e-3f) << "the ray passes through the point";
  }
}

TEST_F(CameraFixture, MainPrefersTheTaggedEnabledCamera) {
  gfx::Camera* other = Make({0, 0, 0}, {0, 0, 1}, "Untagged");
  EXPECT_EQ(gfx::Camera::main(), other) << "any camera when none is tagged";
  // Made second, so creation order alone cannot explain why it wins.
  gfx::Camera* tagged = Make({0, 1, 0}, {0, 0, 1});
  EXPECT_EQ(gfx::Camera::main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(gfx::Camera::main(), other);
  other->gameObject().SetActive(false);
  EXPECT_EQ(gfx::Camera::main(), nullptr);
}

TEST(LookRotationMaths, ForwardAndUpAreKept) {
  const glm::quat q = gfx::LookRotation({1, -1, 0});
  EXPECT_NEAR(glm::distance(q * glm::vec3(0, 0, 1), glm::normalize(glm::vec3(1, -1, 0))), 0.0f, 1e-5f);
  EXPECT_GT((q * glm::vec3(0, 1, 0)).y, 0.0f);
  // Forward is parallel to the usual up axis here, so only forward is checked.
  const glm::quat down = gfx::LookRotation({0, -1, 0});  // straight down: up falls back
  EXPECT_NEAR(glm::distance(down * glm::vec3(0, 0, 1), glm::vec3(0, -1, 0)), 0.0f, 1e-5f);
}

}  // namespace
