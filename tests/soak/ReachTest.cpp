// Found by the soak: a head dropped on a node a little more than 5 m from its rope's other
// head (a drag stops the head 5 m away, but the node's volume reaches further) was pulled
// off that node by its position limiter 0.3 s later and stayed between nodes, on a node
// marked taken. Each case drags a head onto such a node of a shipped layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/PointerRays.h"
#include "foundation/ProcessState.h"
#include "gameplay/BoardView.h"
#include "gameplay/DropingNode.h"
#include "gameplay/LevelController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/physics/World.h"
#include "platform/render/Camera.h"
#include "tests/support/Env.h"
#include "tests/support/TestDriver.h"
#include "tools/Bot.h"
#include "tools/LevelChecker.h"

namespace soak {
namespace {

const content::Content& GameContent() {
  static const content::Content c = content::LoadContent(test::ContentDir());
  return c;
}

// A head dragged towards a free node beyond 5 m from its rope's other head stops 5 m away,
// inside the node's volume; the drop must not span more than 1.15 rest lengths, or the
// game refuses it for the rope's tension.
struct FarDrop {
  int level = -1, rope = 0, head = 0, node = 0;
};

std::vector<FarDrop> FarDropsOfShippedLayouts(size_t most) {
  std::vector<FarDrop> found;
  const auto& levels = GameContent().levels;
  for (int l = 0; l < static_cast<int>(levels.size()) && found.size() < most; ++l) {
    const content::LevelData& level = levels[static_cast<size_t>(l)];
    std::vector<bool> taken(level.nodes.size(), false);
    for (const content::RopeData& r : level.ropes)
      taken[static_cast<size_t>(r.heads[0])] = taken[static_cast<size_t>(r.heads[1])] = true;
    for (int r = 0; r < static_cast<int>(level.ropes.size()); ++r) {
      const content::RopeData& rope = level.ropes[static_cast<size_t>(r)];
      const glm::vec2 other = level.NodeAt(rope.heads[1]);
      for (int n = 0; n < static_cast<int>(level.nodes.size()); ++n) {
        const float d = glm::distance(other, level.NodeAt(n));
        if (!taken[static_cast<size_t>(n)] && d > 5.1f && d < 5.6f && d < 1.15f * rope.restLength) {
          found.push_back({l, r, 0, n});
          n = static_cast<int>(level.nodes.size());
          r = static_cast<int>(level.ropes.size());
        }
      }
    }
  }
  return found;
}

class FarDropTest : public ::testing::Test {
 protected:
  FarDropTest() {
    audio::AudioSystem::SetDefaults({.output = audio::Output::None});
    eng::Screen::SetSize(540, 960);
  }
  void Drop(const FarDrop& c);
};

glm::vec2 ScreenOf(glm::vec3 world) { return glm::vec2(gfx::Camera::main()->WorldToScreenPoint(world)); }

const DropingNode* NodeNumber(int n) {
  for (const eng::Transform* c : LevelController::instance->transform().children())
    if (c->gameObject().name() == "Node" + std::to_string(n)) return c->gameObject().GetComponent<DropingNode>();
  return nullptr;
}

void FarDropTest::Drop(const FarDrop& c) {
  ResetProcessState();
  eng::Input::Reset();
  test::TestDriver driver(1.0 / 60.0);
  content::AimPointerRaysThroughMainCamera();
  driver.engine().SetBuildList(content::BuildList(GameContent()));
  ASSERT_TRUE(tools::OpenLevel(driver.engine(), c.level));
  driver.Seconds(2.4);
  const planner::BoardView view = planner::BoardView::OfOpenLevel();
  ASSERT_TRUE(view.valid());
  const glm::vec3 head = view.HeadPosition(c.rope, c.head), target = view.NodePosition(c.node);
  const glm::vec2 from = ScreenOf(head), to = tools::PointerFor(head, target);
  eng::Input::Press(from);
  driver.Frames(3);
  for (int i = 1; i <= 30; ++i) {
    eng::Input::Move(glm::mix(from, to, i / 30.0f));
    driver.Frame();
  }
  driver.Frames(6);
  eng::Input::Release(to);
  // The limiter takes over 0.3 s after the release; the tangle check, once the rope has
  // fallen, may free the rope, which then leaves its nodes, so the head is looked at in between.
  driver.Seconds(0.36);

  const glm::vec3 at = view.HeadPosition(c.rope, c.head);
  EXPECT_EQ(view.RestingNode(c.rope, c.head), c.node) << "head at " << at.x << ", " << at.z;
  const DropingNode* node = NodeNumber(c.node);
  ASSERT_TRUE(node);
  EXPECT_TRUE(node->IsOccupied);
}

TEST_F(FarDropTest, HeadStaysOnANodeBeyondTheDragLimit) {
  const std::vector<FarDrop> drops = FarDropsOfShippedLayouts(3);
  if (drops.empty()) GTEST_SKIP() << "no shipped layout has a free node just beyond a rope's reach";
  for (const FarDrop& c : drops) {
    SCOPED_TRACE("layout " + std::to_string(c.level) + ": rope " + std::to_string(c.rope) + " head 0 to node " +
                 std::to_string(c.node));
    Drop(c);
  }
}

}  // namespace
}  // namespace soak
