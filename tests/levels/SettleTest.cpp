// Every layout comes to rest: its ropes all sleep soon after the level opens and soon
// after a move, so a player who stops touching the board soon stops paying for it.
#include <gtest/gtest.h>

#include "gameplay/LevelController.h"
#include "platform/engine/GameObject.h"
#include "platform/rope/Solver.h"
#include "tests/levels/LevelsFixture.h"
#include "tools/LevelChecker.h"

namespace levels {
namespace {

// s: heads fly onto their nodes in the first two; most layouts rest within six, but ropes
// pulled across each other can go on shaking for many more. Afloat in a zero-gravity zone,
// ropes bob for as long as they float; those layouts are left out.
constexpr double kOpenedWithin = 13.0, kMovedWithin = 32.0;

class Settling : public LevelFixture, public ::testing::WithParamInterface<int> {
 protected:
  rope::Solver* Solver() const {
    return LevelController::instance ? LevelController::instance->gameObject().GetComponentInChildren<rope::Solver>()
                                     : nullptr;
  }
  /// s of game time until every rope sleeps (or none is left), or a negative figure past `most`.
  double SecondsToRest(double most) {
    for (double t = 0.0; t <= most; t += driver.frameTime()) {
      if (rope::Solver* solver = Solver(); solver && (solver->asleep() || solver->actors().empty())) return t;
      driver.Frame();
    }
    return -1.0;
  }
  int FreeNode() const {
    for (int n = 0; n < view.nodeCount(); ++n) {
      bool taken = false;
      for (int r = 0; r < view.ropeCount(); ++r)
        for (int h = 0; h < 2; ++h) taken = taken || view.RestingNode(r, h) == n;
      if (!taken) return n;
    }
    return -1;
  }
};

TEST_P(Settling, RestsSoonAfterOpeningAndAfterAMove) {
  if (!ShippedContent().levels[static_cast<size_t>(GetParam())].zeroGravityZones.empty()) GTEST_SKIP() << "afloat";
  ASSERT_TRUE(tools::OpenLevel(driver.engine(), GetParam()));
  EXPECT_GE(SecondsToRest(kOpenedWithin), 0.0) << "still moving " << kOpenedWithin << " s after opening";
  view = planner::BoardView::OfOpenLevel();
  const int node = FreeNode();
  ASSERT_GE(node, 0);
  DragHead(0, 0, node);
  if (!Solver()) return;  // the move won the level
  EXPECT_FALSE(Solver()->asleep()) << "a move wakes the ropes";
  EXPECT_GE(SecondsToRest(kMovedWithin), 0.0) << "still moving " << kMovedWithin << " s after a move";
}

INSTANTIATE_TEST_SUITE_P(Shipped, Settling, ::testing::ValuesIn(LayoutsToLook()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param + 1);
                         });

}  // namespace
}  // namespace levels
