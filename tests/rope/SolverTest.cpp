// The rope solver against answers worked out by hand: free fall, a rope held at its length,
// a hanging rope at rest in its catenary, a rope pulled past its length, friction on a slope.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "tests/rope/RopeScenes.h"
#include "tests/support/TestDriver.h"

namespace {

using ropescene::MakeRope;
using ropescene::MakeSolver;

constexpr double kDt = 0.02;  // one fixed step per frame

// Two particles at rest length with no heads fall together, so no constraint acts. With
// sub-step h and no damping, semi-implicit Euler gives v_k = -k g h and
// y_k = y_0 - g h^2 k (k + 1) / 2.
TEST(RopeSolver, FreeParticlesFallAsGravitySays) {
  test::TestDriver driver{kDt};
  rope::SolverSettings s;
  s.damping = 0.0f;
  rope::Solver* solver = MakeSolver(s);
  auto r = ropescene::MakeFreeRope(*solver, "rope", {0, 10, 0}, {1, 10, 0}, 1.0f, 2);
  driver.Frames(50);  // 1 s
  const double h = kDt / s.substeps, k = 50.0 * s.substeps, g = 9.81;
  const double expectY = 10.0 - g * h * h * k * (k + 1) / 2.0;  // 5.0901, close to 10 - g/2
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(r.actor->particlePosition(i).y, expectY, 1e-4);
    EXPECT_NEAR(solver->velocities()[i].y, -g * h * k, 1e-4);  // -9.81 m/s after 1 s
  }
  EXPECT_NEAR(r.actor->particlePosition(1).x - r.actor->particlePosition(0).x, 1.0f, 1e-5);
}

TEST(RopeSolver, RopePinnedAtItsRestLengthStaysWithinOnePercent) {
  test::TestDriver driver{kDt};
  rope::Solver* solver = MakeSolver();
  auto r = MakeRope(*solver, "rope", {0, 5, 0}, {5, 5, 0}, 5.0f, 40);
  float worst = 0.0f;
  for (int i = 0; i < 150; ++i) {
    driver.Frame();
    worst = std::max(worst, std::abs(r.actor->CalculateLength() / 5.0f - 1.0f));
  }
  EXPECT_LT(worst, 0.01f);
}

// Length 6 between heads 5 apart: the catenary y = a cosh(x / a) with 2 a sinh(2.5 / a) = 6
// has a = 2.3477 and sags 1.4617 at the middle.
TEST(RopeSolver, RopeHangingBetweenHeadsSettlesIntoItsCatenaryAndStaysStill) {
  test::TestDriver driver{kDt};
  rope::Solver* solver = MakeSolver();
  auto r = MakeRope(*solver, "rope", {0, 5, 0}, {5, 5, 0}, 6.0f, 41, 0.08f, {0, -1, 0});
  driver.Seconds(5.0);
  std::vector<glm::vec3> before = r.actor->ParticlePositions();
  float worstMove = 0.0f;
  for (int f = 0; f < 100; ++f) {
    driver.Frame();
    const auto now = r.actor->ParticlePositions();
    for (size_t i = 0; i < now.size(); ++i) worstMove = std::max(worstMove, glm::length(now[i] - before[i]));
    before = now;
  }
  EXPECT_LT(worstMove, 1e-3f);
  EXPECT_NEAR(r.actor->particlePosition(20).y, 5.0f - 1.4617f, 0.02f);
  EXPECT_NEAR(r.actor->particlePosition(20).x, 2.5f, 1e-3f);
  EXPECT_NEAR(r.actor->CalculateLength(), 6.0f, 0.03f);
}

TEST(RopeSolver, RopePulledPastItsLengthStretchesEvenlyAlongAStraightLine) {
  test::TestDriver driver{kDt};
  rope::Solver* solver = MakeSolver();
  auto r = MakeRope(*solver, "rope", {0, 5, 0}, {5, 5, 0}, 5.0f, 40);
  r.end->transform().SetPosition({5.5f, 5, 0});  // heads now 10 % further apart than the rope is long
  driver.Seconds(1.0);
  const auto p = r.actor->ParticlePositions();
  for (size_t i = 1; i < p.size(); ++i)
    EXPECT_NEAR(glm::length(p[i] - p[i - 1]) / r.actor->segmentLength(), 1.1f, 0.01f) << "segment " << i;
  EXPECT_NEAR(r.actor->CalculateLength(), 5.5f, 0.02f);
  EXPECT_GT(p[20].y, 4.95f);  // taut: a few centimetres of sag at most
}

TEST(RopeSolver, RopeLongerThanTheGapStartsAsAnArcOfItsLengthBowingAsAsked) {
  test::TestDriver driver{kDt};
  rope::Solver* solver = MakeSolver();
  auto up = MakeRope(*solver, "up", {0, 1, 0}, {4, 1, 0}, 5.0f, 30, 0.08f, {0, 1, 0});
  auto side = MakeRope(*solver, "side", {0, 1, 3}, {4, 1, 3}, 5.0f, 30, 0.08f, {0, 0, 0});
  for (auto* a : {up.actor, side.actor}) {
    EXPECT_NEAR(a->CalculateLength(), 5.0f, 0.01f);
    EXPECT_NEAR(glm::length(a->particlePosition(0) - a->startHead->transform().position()), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(a->particlePosition(29) - a->endHead->transform().position()), 0.0f, 1e-5f);
  }
  EXPECT_GT(up.actor->particlePosition(15).y, 1.5f);
  EXPECT_NEAR(side.actor->particlePosition(15).y, 1.0f, 1e-4f);  // level, out to one side
  EXPECT_GT(std::abs(side.actor->particlePosition(15).z - 3.0f), 0.5f);
}

// The solver works ropes four abreast in vector lanes, sorted by length. A rope must come
// out bit for bit as if it were alone, whatever ropes share its group, and when the layout
// is redone because a pin is let go or a rope leaves.
TEST(RopeSolver, RopeMovesExactlyAsAloneWhateverRopesAreSolvedBesideIt) {
  auto run = [](bool crowded) {
    test::TestDriver driver{kDt};
    rope::Solver* solver = MakeSolver();
    std::vector<ropescene::Rope> others;
    if (crowded)  // far off, so nothing touches the watched rope
      for (int count : {60, 3, 25, 41, 2, 40})
        others.push_back(MakeRope(*solver, "other" + std::to_string(count), {0, 5, 10.0f + count},
                                  {4, 5, 10.0f + count}, 5.0f, count, 0.08f, {0, -1, 0}));
    auto watched = MakeRope(*solver, "watched", {0, 5, 0}, {4, 5, 0}, 5.0f, 40, 0.08f, {0, -1, 0});
    driver.Seconds(0.5);
    watched.actor->endHead = nullptr;
    if (crowded) {
      others[2].actor->startHead = nullptr;
      solver->RemoveActor(*others[0].actor);
    }
    driver.Seconds(1.0);
    return watched.actor->ParticlePositions();
  };
  const std::vector<glm::vec3> alone = run(false), crowded = run(true);
  ASSERT_EQ(alone.size(), crowded.size());
  for (size_t i = 0; i < alone.size(); ++i)
    EXPECT_TRUE(alone[i] == crowded[i]) << "particle " << i << " moved " << glm::length(crowded[i] - alone[i]);
}

// On a board tilted 20 degrees (tan 20 = 0.36) static friction 0.6 holds a loose rope;
// without friction it slides down at g sin 20 = 3.36 m/s^2, less damping.
TEST(RopeSolver, FrictionHoldsARopeOnASlopeThatWouldOtherwiseSlide) {
  struct Case {
    float staticFriction, dynamicFriction;
    float minSlide, maxSlide;  // m along the slope over 2 s
  };
  for (const Case& c : {Case{0.6f, 0.4f, 0.0f, 0.02f}, Case{0.0f, 0.0f, 1.0f, 1e9f}}) {
    SCOPED_TRACE(c.staticFriction);
    test::TestDriver driver{kDt};
    rope::SolverSettings s;
    s.staticFriction = c.staticFriction;
    s.dynamicFriction = c.dynamicFriction;
    rope::Solver* solver = MakeSolver(s);
    const float tilt = glm::radians(20.0f);
    auto* board = eng::GameObject::Create("Slope");
    board->AddComponent<phys::BoxCollider>()->size = {20, 1, 20};
    board->transform().SetRotation(glm::angleAxis(tilt, glm::vec3(0, 0, 1)));  // falls towards -x
    // Lay the rope across the slope, just resting on its surface.
    const glm::vec3 normal = board->transform().up(), across(0, 0, 1);
    const glm::vec3 onTop = normal * (0.5f + 0.08f);
    auto r = ropescene::MakeFreeRope(*solver, "rope", onTop - across * 2.0f, onTop + across * 2.0f, 4.0f, 20);
    driver.Seconds(0.5);  // let it settle onto the surface
    const glm::vec3 before = r.actor->particlePosition(10);
    driver.Seconds(2.0);
    const glm::vec3 moved = r.actor->particlePosition(10) - before;
    const float slide = glm::length(moved - normal * glm::dot(moved, normal));
    EXPECT_GE(slide, c.minSlide);
    EXPECT_LE(slide, c.maxSlide);
    EXPECT_NEAR(glm::dot(r.actor->particlePosition(10), normal), 0.58f, 0.01f);  // still on the surface
  }
}

}  // namespace
