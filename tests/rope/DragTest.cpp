// Ropes meeting ropes: one lies on the rope it crosses, and a head dragged fast across
// another rope never pulls either through the other or through the board.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/rope/RopeScenes.h"
#include "tests/support/TestDriver.h"

namespace {

using ropescene::MakeRope;
using ropescene::MakeSolver;

constexpr double kDt = 0.02;
constexpr float kR = 0.08f;

// Moves `head` in a straight line to `to` at `speed` m/s, one frame at a time.
void Drag(test::TestDriver& driver, eng::GameObject* head, glm::vec3 to, float speed) {
  ropescene::DragHead(head, to, speed, kDt, [&] { driver.Frame(); });
}

// Lowest particle centre; NaN once any particle is not finite.
float LowestParticle(const rope::Solver& solver) {
  float low = 1e30f;
  for (const glm::vec4& p : solver.positions()) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return std::nanf("");
    low = std::min(low, p.y);
  }
  return low;
}

TEST(RopeDrape, RopeDroppedAcrossAnotherLiesOnTopOfIt) {
  test::TestDriver driver{kDt};
  rope::Solver* solver = MakeSolver();
  ropescene::MakeBoard(0.0f);
  auto under = MakeRope(*solver, "under", {-2.5f, kR, 0}, {2.5f, kR, 0}, 5.0f, 40);
  driver.Seconds(0.5);
  auto over = MakeRope(*solver, "over", {0, kR, -2.5f}, {0, kR, 2.5f}, 5.6f, 40, kR, {0, 1, 0});
  driver.Seconds(3.0);
  // Where they cross, the upper rope rests a diameter above the lower, which rests on the
  // board; elsewhere the upper rope is back down on the board.
  float crossing = 0.0f;
  for (const glm::vec3& p : over.actor->ParticlePositions())
    if (std::abs(p.z) < 0.15f) crossing = std::max(crossing, p.y);  // particles are 0.14 apart
  EXPECT_NEAR(crossing, 3.0f * kR, 0.3f * kR);
  EXPECT_NEAR(under.actor->particlePosition(20).y, kR, 0.1f * kR);
  EXPECT_NEAR(over.actor->particlePosition(2).y, kR, 0.1f * kR);
  EXPECT_GT(ropescene::RopeGap(*under.actor, *over.actor), -0.1f * kR);
}

struct DragCase {
  const char* name;
  float headHeight;  // m above the board while dragged
};

class RopeDrag : public ::testing::TestWithParam<DragCase> {};

// A head at 20 m/s sweeps its rope across another rope pinned at both ends, and back. After
// every fixed step: no particle a quarter radius into the board, the ropes never overlap by
// more than a quarter of a diameter. The lying rope cannot give way far enough, so one rope
// has to ride over the other; neither may slip through.
TEST_P(RopeDrag, HeadDraggedFastAcrossARopeNeverPullsTheRopesThroughEachOtherOrTheBoard) {
  test::TestDriver driver{kDt};
  rope::Solver* solver = MakeSolver();
  auto pair = ropescene::MakeCrossingPair(*solver, GetParam().headHeight);
  driver.Seconds(1.0);
  float worstGap = 1e30f, lowest = 1e30f;
  driver.engine().AddHook(eng::Phase::FixedStep, rope::Solver::kStepOrder + 1, [&] {
    worstGap = std::min(worstGap, ropescene::RopeGap(*pair.lying.actor, *pair.dragged.actor));
    const float low = LowestParticle(*solver);
    lowest = std::isnan(low) ? low : std::min(lowest, low);
  });
  const float h = GetParam().headHeight;
  Drag(driver, pair.dragged.end, {0, h, 2.5f}, 20.0f);
  driver.Seconds(1.0);
  Drag(driver, pair.dragged.end, {1.5f, h, -1.0f}, 20.0f);  // and back across, at an angle
  driver.Seconds(1.0);
  EXPECT_GT(worstGap, -0.5f * kR);
  EXPECT_GT(lowest, kR * 0.75f);
  // Both heads of the dragged rope are back on the near side (z < 0) of the lying rope, so
  // the dragged rope must lie wholly on that side too: had either rope slipped through the
  // other on the way out, the dragged rope would now be hooked round it.
  float farthestDragged = -1e30f, nearestLying = 1e30f;
  for (const glm::vec3& p : pair.dragged.actor->ParticlePositions()) farthestDragged = std::max(farthestDragged, p.z);
  for (const glm::vec3& p : pair.lying.actor->ParticlePositions())
    if (p.x > -0.2f && p.x < 1.7f) nearestLying = std::min(nearestLying, p.z);
  EXPECT_LT(farthestDragged + 2.0f * kR, nearestLying);
  EXPECT_GT(ropescene::RopeGap(*pair.lying.actor, *pair.dragged.actor), -0.1f * kR);  // at rest, apart
}

INSTANTIATE_TEST_SUITE_P(Heights, RopeDrag,
                         ::testing::Values(DragCase{"HeadOnTheBoard", kR}, DragCase{"HeadLifted", 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A rope held in the hand passes through the rope below without moving it, and let go it
// falls onto it.
TEST(RopeHold, AHeldRopeLeavesTheOthersAloneAndFallsOntoThemWhenLetGo) {
  test::TestDriver driver{kDt};
  rope::Solver* solver = MakeSolver();
  ropescene::MakeBoard(0.0f);
  auto under = MakeRope(*solver, "under", {-2.5f, kR, 0}, {2.5f, kR, 0}, 5.0f, 40);
  driver.Seconds(1.5);
  const std::vector<glm::vec3> resting = under.actor->ParticlePositions();
  auto over = MakeRope(*solver, "over", {0, kR, -2.0f}, {0, kR, 2.0f}, 4.0f, 40);
  // Held level with the lower rope, straight across it: no contact is solved.
  std::vector<glm::vec3> line;
  for (int i = 0; i < 40; ++i) line.push_back({0.0f, kR, -2.0f + 4.0f * static_cast<float>(i) / 39.0f});
  over.actor->Hold(line);
  driver.Seconds(0.5);
  EXPECT_EQ(over.actor->particlePosition(20), line[20]);
  for (int i = 0; i < 40; ++i)
    EXPECT_LT(glm::distance(under.actor->particlePosition(i), resting[static_cast<size_t>(i)]), 1e-3f) << i;
  // Lifted above it and let go, it lands on top.
  for (glm::vec3& p : line) p.y = 0.6f;
  over.actor->Hold(line);
  driver.Frame();
  over.actor->Release();
  EXPECT_FALSE(over.actor->held());
  driver.Seconds(2.0);
  EXPECT_NEAR(over.actor->particlePosition(20).y, 3.0f * kR, 0.3f * kR);
  EXPECT_GT(ropescene::RopeGap(*under.actor, *over.actor), -0.1f * kR);
}

}  // namespace
