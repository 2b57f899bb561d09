// Convex overlap on support functions: pairs of every kind, shallow capsule overlaps that
// MPR must never miss, the convex hull of a rope, and the sphere contacts the rope solver
// pushes particles out with.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Shapes.h"

namespace {

using phys::Shape;

bool Overlaps(const Shape& a, const Shape& b) { return phys::Overlap(a, a.ComputeBounds(), b, b.ComputeBounds()); }

const glm::mat3 kIdentity(1.0f);

// Corners of a cube of half-size 1, for hulls.
const std::vector<glm::vec3>& Cube() {
  static const std::vector<glm::vec3> pts = [] {
    std::vector<glm::vec3> p;
    for (int i = 0; i < 8; ++i) p.push_back({i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f});
    return p;
  }();
  return pts;
}

Shape CubeHullAt(glm::vec3 at, float radius = 0.0f, glm::quat turn = glm::quat(1, 0, 0, 0)) {
  const glm::mat4 m = glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(turn);
  return Shape::Hull(Cube().data(), static_cast<int>(Cube().size()), m, radius);
}

TEST(Overlap, PairsOfEveryKindMeetWhereGeometrySays) {
  const glm::quat turn45 = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
  const glm::mat3 box45 = glm::mat3_cast(turn45);
  struct Case {
    const char* name;
    Shape a, b;
    bool overlap;
  };
  const Case cases[] = {
      {"spheres touching", Shape::Sphere({0, 0, 0}, 1), Shape::Sphere({1.99f, 0, 0}, 1), true},
      {"spheres apart", Shape::Sphere({0, 0, 0}, 1), Shape::Sphere({2.01f, 0, 0}, 1), false},
      {"capsules crossing", Shape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.1f),
       Shape::Capsule({0, -2, 0.19f}, {0, 2, 0.19f}, 0.1f), true},
      {"capsules crossing apart", Shape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.1f),
       Shape::Capsule({0, -2, 0.21f}, {0, 2, 0.21f}, 0.1f), false},
      {"sphere by a box face", Shape::Sphere({1.49f, 0, 0}, 0.5f), Shape::Box({0, 0, 0}, kIdentity, glm::vec3(1)),
       true},
      // By the corner (1, 1, 0) of a box: the sphere's centre is 0.5 + 0.01 away along the diagonal.
      {"sphere by a box corner", Shape::Sphere(glm::vec3(1, 1, 0) + glm::normalize(glm::vec3(1, 1, 0)) * 0.51f, 0.5f),
       Shape::Box({0, 0, 0}, kIdentity, glm::vec3(1)), false},
      // Turned 45 degrees, the box reaches sqrt 2 = 1.414 along x.
      {"turned boxes, corner in", Shape::Box({0, 0, 0}, box45, glm::vec3(1)),
       Shape::Box({2.4f, 0, 0}, kIdentity, glm::vec3(1)), true},
      {"turned boxes, corner out", Shape::Box({0, 0, 0}, box45, glm::vec3(1)),
       Shape::Box({2.43f, 0, 0}, kIdentity, glm::vec3(1)), false},
      {"hull and capsule", CubeHullAt({0, 0, 0}), Shape::Capsule({1.05f, -3, 0}, {1.05f, 3, 0}, 0.1f), true},
      {"hull and capsule apart", CubeHullAt({0, 0, 0}), Shape::Capsule({1.15f, -3, 0}, {1.15f, 3, 0}, 0.1f), false},
      {"swept hulls", CubeHullAt({0, 0, 0}, 0.2f), CubeHullAt({2.35f, 0, 0}, 0.2f), true},
      {"swept hulls apart", CubeHullAt({0, 0, 0}, 0.2f), CubeHullAt({2.45f, 0, 0}, 0.2f), false},
      {"turned hull corner in", CubeHullAt({0, 0, 0}, 0.0f, turn45), Shape::Sphere({1.9f, 0, 0}, 0.5f), true},
      {"turned hull corner out", CubeHullAt({0, 0, 0}, 0.0f, turn45), Shape::Sphere({1.95f, 0, 0}, 0.5f), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlap);
    EXPECT_EQ(Overlaps(c.b, c.a), c.overlap);
  }
}

// The exact answer for capsules is the distance between their segments. MPR on their
// support functions must agree on every pair, shallow overlaps included, down to 1 % of the
// combined radius from touching.
TEST(Overlap, MprNeverMissesAShallowCapsuleOverlap) {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<float> coord(-1.0f, 1.0f), rad(0.05f, 0.3f), share(0.01f, 0.25f);
  int overlapping = 0;
  for (int i = 0; i < 20000; ++i) {
    const glm::vec3 a0(coord(rng), coord(rng), coord(rng)), a1(coord(rng), coord(rng), coord(rng));
    const glm::vec3 dir = glm::normalize(glm::vec3(coord(rng), coord(rng), coord(rng)) + glm::vec3(1e-3f));
    const float ra = rad(rng), rb = rad(rng);
    const Shape a = Shape::Capsule(a0, a1, ra);
    // The second capsule is placed so that the surfaces overlap (or miss) by a small share
    // of the combined radius: a segment through a point at a chosen distance from the first.
    const float t = std::uniform_real_distribution<float>(0, 1)(rng);
    const glm::vec3 onA = glm::mix(a0, a1, t);
    glm::vec3 away = glm::cross(a1 - a0, dir);
    if (glm::length(away) < 1e-3f) continue;
    away = glm::normalize(away);
    const bool wantOverlap = i % 2 == 0;
    const float gap = (ra + rb) * (wantOverlap ? 1.0f - share(rng) : 1.0f + share(rng));
    const glm::vec3 centre = onA + away * gap;
    const glm::vec3 alongB =
        glm::normalize(glm::cross(away, glm::vec3(coord(rng), coord(rng), coord(rng))) + glm::vec3(1e-4f));
    const Shape b = Shape::Capsule(centre - alongB * 0.5f, centre + alongB * 0.5f, rb);
    float s = 0, u = 0;
    phys::ClosestSegmentParams(a.a, a.b, b.a, b.b, s, u);
    const float dist = glm::length(glm::mix(a.a, a.b, s) - glm::mix(b.a, b.b, u));
    const float margin = std::abs(dist - (ra + rb)) / (ra + rb);
    if (margin < 0.01f) continue;  // too close to touching to call
    const bool exact = dist < ra + rb;
    overlapping += exact;
    ASSERT_EQ(phys::OverlapMPR(a, b), exact) << "pair " << i << " distance " << dist << " radii " << ra + rb;
  }
  EXPECT_GT(overlapping, 5000);  // the table really has shallow overlaps in it
}

// A rope's volume: its particles swept by its radius. Two ropes crossing one above the other
// overlap while their surfaces meet and not once they are apart.
TEST(Overlap, RopeHullsMeetOnlyWhenTheRopesDo) {
  auto rope = [](glm::vec3 from, glm::vec3 to, int n) {
    std::vector<glm::vec3> p;
    for (int i = 0; i < n; ++i) p.push_back(glm::mix(from, to, static_cast<float>(i) / (n - 1)));
    return p;
  };
  const std::vector<glm::vec3> lying = rope({-2, 0, 0}, {2, 0, 0}, 40);
  for (float height : {0.15f, 0.17f}) {
    SCOPED_TRACE(height);
    const std::vector<glm::vec3> over = rope({0, height, -2}, {0, height, 2}, 40);
    const Shape a = Shape::Hull(lying.data(), 40, glm::mat4(1.0f), 0.08f);
    const Shape b = Shape::Hull(over.data(), 40, glm::mat4(1.0f), 0.08f);
    EXPECT_EQ(Overlaps(a, b), height < 0.16f);
  }
  // Bounding boxes reject ropes far apart without asking MPR.
  const std::vector<glm::vec3> far = rope({10, 0, 0}, {14, 0, 0}, 40);
  const Shape a = Shape::Hull(lying.data(), 40, glm::mat4(1.0f), 0.08f);
  const Shape b = Shape::Hull(far.data(), 40, glm::mat4(1.0f), 0.08f);
  EXPECT_FALSE(a.ComputeBounds().Intersects(b.ComputeBounds()));
  EXPECT_FALSE(Overlaps(a, b));
}

TEST(Overlap, AHullSupportIsItsFarthestPointPlusTheRadius) {
  const glm::mat4 place = glm::scale(glm::translate(glm::mat4(1.0f), {5, 0, 0}), {2, 1, 1});
  const Shape h = Shape::Hull(Cube().data(), 8, place, 0.5f);
  // Stretched twice along x about x = 5: the +x face is at 7, plus the radius.
  EXPECT_NEAR(h.Support({1, 0, 0}).x, 7.5f, 1e-5f);
  EXPECT_NEAR(h.Support({0, -1, 0}).y, -1.5f, 1e-5f);
  const phys::Bounds b = h.ComputeBounds();
  EXPECT_NEAR(b.min.x, 2.5f, 1e-5f);
  EXPECT_NEAR(b.max.z, 1.5f, 1e-5f);
}

// What the rope solver reads: the gap from a particle (sphere) to a collider surface, and
// the way out.
TEST(SphereContact, GapAndNormalPointTheWayOut) {
  struct Case {
    const char* name;
    Shape shape;
    glm::vec3 centre;
    float gap;
    glm::vec3 normal;
  };
  const Shape box = Shape::Box({0, 0, 0}, kIdentity, {2, 0.5f, 2});
  const Case cases[] = {
      {"above a board", box, {0.3f, 0.7f, 0}, 0.1f, {0, 1, 0}},
      {"sunk into a board", box, {0.3f, 0.55f, 0}, -0.05f, {0, 1, 0}},
      {"centre inside a board", box, {0.3f, 0.4f, 0}, -0.2f, {0, 1, 0}},  // out through the top
      {"past a board's edge", box, {2.3f, 0.9f, 0}, 0.5f - 0.1f, {0.6f, 0.8f, 0}},
      {"by a capsule", Shape::Capsule({0, 0, 0}, {0, 4, 0}, 0.3f), {1, 2, 0}, 0.6f, {1, 0, 0}},
      {"by a sphere", Shape::Sphere({0, 0, 0}, 1.0f), {0, 0, -1.05f}, -0.05f, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    phys::SurfaceContact out;
    ASSERT_TRUE(phys::SphereContact(c.shape, c.centre, 0.1f, out));
    EXPECT_NEAR(out.distance, c.gap, 1e-5f);
    EXPECT_NEAR(glm::length(out.normal - c.normal), 0.0f, 1e-5f);
  }
}

TEST(SphereContact, AHullAnswersOnlyWhenTouched) {
  const Shape h = CubeHullAt({0, 0, 0});
  phys::SurfaceContact out;
  EXPECT_FALSE(phys::SphereContact(h, {1.5f, 0, 0}, 0.4f, out));
  ASSERT_TRUE(phys::SphereContact(h, {1.3f, 0, 0}, 0.4f, out));
  EXPECT_NEAR(out.distance, -0.1f, 1e-4f);
  EXPECT_NEAR(glm::length(out.normal - glm::vec3(1, 0, 0)), 0.0f, 1e-3f);
}

}  // namespace
