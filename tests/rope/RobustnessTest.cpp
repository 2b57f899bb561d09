// Ropes abused the way a player or a level file can: heads yanked and thrown far, ropes of
// no length, two particles or many, piled on top of each other, dropped from high up. The
// solver must stay finite, keep ropes out of the board and off each other, and calm down.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "tests/rope/RopeScenes.h"
#include "tests/support/TestDriver.h"

namespace {

using ropescene::MakeRope;
using ropescene::MakeSolver;

constexpr double kDt = 0.02;
constexpr float kR = 0.08f;

bool AllFinite(const rope::Solver& solver) {
  for (int i = 0; i < solver.particleCount(); ++i) {
    const glm::vec4 p = solver.positions()[i], v = solver.velocities()[i];
    for (int k = 0; k < 3; ++k)
      if (!std::isfinite(p[k]) || !std::isfinite(v[k])) return false;
  }
  return true;
}

float Lowest(const rope::Solver& solver) {
  float low = 1e30f;
  for (const glm::vec4& p : solver.positions()) low = std::min(low, p.y);
  return low;
}

struct Abuse {
  const char* name;
  std::function<void(test::TestDriver&, rope::Solver&)> run;
};

TEST(RopeRobustness, AbusedRopesStayFiniteAndAboveTheBoard) {
  const Abuse cases[] = {
      {"head thrown 50 m in one frame and back",
       [](test::TestDriver& d, rope::Solver& s) {
         auto r = MakeRope(s, "r", {-2, kR, 0}, {2, kR, 0}, 4.4f, 30);
         d.Seconds(0.5);
         r.end->transform().SetPosition({50, 10, 0});
         d.Frame();
         r.end->transform().SetPosition({2, kR, 0});
         d.Seconds(1.0);
       }},
      {"both heads on the same point",
       [](test::TestDriver& d, rope::Solver& s) {
         MakeRope(s, "r", {0, kR, 0}, {0, kR, 0}, 3.0f, 30);
         d.Seconds(1.5);
       }},
      {"rope of no length and one of two particles",
       [](test::TestDriver& d, rope::Solver& s) {
         MakeRope(s, "none", {0, 1, 0}, {1, 1, 0}, 0.0f, 20);
         MakeRope(s, "two", {0, 1, 1}, {3, 1, 1}, 2.0f, 2);
         d.Seconds(1.0);
       }},
      {"ten ropes dropped in a heap",
       [](test::TestDriver& d, rope::Solver& s) {
         // A fan of ropes all crossing over the middle of the board.
         for (int i = 0; i < 10; ++i)
           MakeRope(s, "r" + std::to_string(i), {-2, kR, 0.2f * i}, {2, kR, 1.8f - 0.2f * i}, 4.4f, 30, kR, {0, 1, 0});
         d.Seconds(1.5);
       }},
      // Nothing in a level puts two ropes' heads on one spot, but a drag can pass one head
      // over another: the ropes cannot part there and must not fight.
      {"two ropes from the same two points",
       [](test::TestDriver& d, rope::Solver& s) {
         for (int i = 0; i < 2; ++i) MakeRope(s, "r" + std::to_string(i), {-2, kR, 0}, {2, kR, 0}, 4.2f, 30);
         d.Seconds(1.5);
       }},
      {"heads shaken at random, fast",
       [](test::TestDriver& d, rope::Solver& s) {
         auto a = MakeRope(s, "a", {-2, kR, 0}, {2, kR, 0}, 4.4f, 36);
         auto b = MakeRope(s, "b", {0, kR, -2}, {0, kR, 2}, 4.4f, 36);
         std::mt19937 rng(7);
         std::uniform_real_distribution<float> u(-3.0f, 3.0f), up(0.0f, 1.0f);
         for (int f = 0; f < 100; ++f) {
           for (eng::GameObject* h : {a.end, b.end, b.start})
             h->transform().SetPosition({u(rng), kR + up(rng), u(rng)});
           d.Frame();
         }
         d.Seconds(1.0);
       }},
      {"rope dropped from 20 m",
       [](test::TestDriver& d, rope::Solver& s) {
         ropescene::MakeFreeRope(s, "r", {-2, 20, 0}, {2, 20, 0}, 4.0f, 30);
         d.Seconds(3.0);
       }},
  };
  for (const Abuse& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestDriver driver{kDt};
    rope::Solver* solver = MakeSolver();
    ropescene::MakeBoard(0.0f);
    bool finite = true;
    float lowest = 1e30f;
    driver.engine().AddHook(eng::Phase::FixedStep, rope::Solver::kStepOrder + 1, [&] {
      finite = finite && AllFinite(*solver);
      lowest = std::min(lowest, Lowest(*solver));
    });
    c.run(driver, *solver);
    driver.Seconds(2.0);
    EXPECT_TRUE(finite);
    EXPECT_GT(lowest, 0.5f * kR);  // never more than half a radius into the board
    // Calmed down once the abuse is over: nothing moves more than a few millimetres a frame.
    std::vector<glm::vec4> before = solver->positions();
    driver.Frame();
    float moved = 0.0f;
    for (size_t i = 0; i < before.size(); ++i)
      moved = std::max(moved, glm::length(glm::vec3(solver->positions()[i] - before[i])));
    EXPECT_LT(moved, 0.005f);
  }
}

TEST(RopeRobustness, StepsOfNoTimeOrNoSubstepsChangeNothingOrStillStep) {
  test::TestDriver driver{kDt};
  rope::SolverSettings settings;
  settings.substeps = 0;  // treated as one
  rope::Solver* solver = MakeSolver(settings);
  auto r = MakeRope(*solver, "r", {0, 5, 0}, {4, 5, 0}, 5.0f, 20, kR, {0, -1, 0});
  const std::uint64_t before = solver->StateHash();
  solver->Step(0.0f);
  EXPECT_EQ(solver->StateHash(), before);
  driver.Seconds(1.0);
  EXPECT_TRUE(AllFinite(*solver));
  EXPECT_LT(r.actor->particlePosition(10).y, 5.0f);  // it hangs
}

}  // namespace
