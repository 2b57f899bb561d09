// Saving the ropes' state and putting it back (what taking a move back rests on): every
// particle exactly where it was, the ropes asleep again if they slept, and a state that does
// not fit the solver's ropes refused without a change.
#include <gtest/gtest.h>

#include "platform/rope/RopeActor.h"
#include "tests/rope/RopeScenes.h"
#include "tests/support/TestDriver.h"

namespace {

constexpr double kDt = 0.02;

std::vector<const rope::RopeActor*> Ropes(const rope::Solver& solver) {
  return {solver.actors().begin(), solver.actors().end()};
}

TEST(SolverState, PutsEveryParticleBackAfterTheRopesMoved) {
  test::TestDriver driver{kDt};
  rope::Solver* solver = ropescene::MakeSolver();
  ropescene::CrossingPair pair = ropescene::MakeCrossingPair(*solver, 0.5f);
  driver.Seconds(0.5);
  const glm::vec3 head = pair.dragged.end->transform().position();
  const rope::SolverState saved = solver->SaveState(Ropes(*solver));
  const std::uint64_t before = solver->StateHash();

  ropescene::DragHead(pair.dragged.end, {1.0f, 0.5f, -1.0f}, 12.0f, kDt, [&] { driver.Frame(); });
  driver.Seconds(0.3);
  ASSERT_NE(solver->StateHash(), before);
  pair.dragged.end->transform().SetPosition(head);
  ASSERT_TRUE(solver->RestoreState(saved));
  EXPECT_EQ(solver->StateHash(), before) << "positions and velocities as they were";
}

// A rope put back wakes (its particles were set by hand) and falls asleep again where it lay.
TEST(SolverState, ARopeThatSleptWakesWhereItWasAndSleepsThereAgain) {
  test::TestDriver driver{kDt};
  rope::Solver* solver = ropescene::MakeSolver();
  ropescene::MakeBoard(0.0f);
  ropescene::Rope flat = ropescene::MakeRope(*solver, "flat", {-2.5f, 0.08f, 0}, {2.5f, 0.08f, 0}, 5.0f, 40, 0.08f);
  ASSERT_TRUE(driver.RunUntil([&] { return solver->asleep(); }, 10.0));
  const rope::SolverState saved = solver->SaveState(Ropes(*solver));
  const std::uint64_t before = solver->StateHash();
  const std::vector<glm::vec3> lying = flat.actor->ParticlePositions();

  for (glm::vec4& v : solver->velocities()) v.y += 1.0f;  // a knock wakes it
  driver.Seconds(0.2);
  ASSERT_FALSE(solver->asleep());
  ASSERT_TRUE(solver->RestoreState(saved));
  EXPECT_EQ(solver->StateHash(), before) << "every particle as it was";
  EXPECT_FALSE(solver->asleep()) << "set by hand, it is awake";
  ASSERT_TRUE(driver.RunUntil([&] { return solver->asleep(); }, 3.0)) << "and at rest it sleeps again";
  const std::vector<glm::vec3> after = flat.actor->ParticlePositions();
  for (size_t i = 0; i < lying.size(); ++i) EXPECT_LT(glm::distance(after[i], lying[i]), 0.01f) << "particle " << i;
}

TEST(SolverState, AStateOfSomeRopesIsTheirsAndAStateThatDoesNotFitIsRefused) {
  test::TestDriver driver{kDt};
  rope::Solver* solver = ropescene::MakeSolver();
  ropescene::CrossingPair pair = ropescene::MakeCrossingPair(*solver, 0.5f);
  driver.Seconds(0.5);
  const rope::SolverState one = solver->SaveState({pair.lying.actor});
  ASSERT_EQ(one.ropes.size(), 1u);
  EXPECT_EQ(one.ropes[0].positions.size(), static_cast<size_t>(pair.lying.actor->particleCount()));
  const std::uint64_t before = solver->StateHash();
  EXPECT_FALSE(solver->RestoreState(one)) << "one rope's state for a solver of two";
  rope::SolverState shorter = solver->SaveState(Ropes(*solver));
  shorter.ropes[1].positions.pop_back();
  shorter.ropes[1].velocities.pop_back();
  EXPECT_FALSE(solver->RestoreState(shorter)) << "a rope of another length";
  EXPECT_EQ(solver->StateHash(), before) << "nothing changed";
}

}  // namespace
