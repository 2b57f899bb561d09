// Found by the soak: node flags that no longer match the heads on the nodes.
// - A head dragged over a free node and let go elsewhere flies back to its own node but
//   kept the node it passed over as the one it sits on, so when its rope was released later
//   the game freed that node (another rope's head may sit there by then, free to be taken
//   again) and kept its own node taken for the rest of the level.
// - A head torn from the hand (the rope stretched too far) flies back; the finger let go
//   while it crossed a free node connected it there, but the flight home went on: the head
//   sat on its old node, now free for a second head, and the node crossed stayed taken.
//   The tangle check of that second release also came before the rope had fallen.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/LevelData.h"
#include "content/PointerRays.h"
#include "foundation/ProcessState.h"
#include "gameplay/BoardView.h"
#include "gameplay/DropingNode.h"
#include "gameplay/LevelController.h"
#include "gameplay/ObjectDragger.h"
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

// Z runs up the middle and crosses X (top) and Y (bottom). N and M are free.
constexpr const char* kLayout = R"({
  "name": "Stale",
  "par": 2,
  "nodes": [{"at": [0.0, -2.5]}, {"at": [0.0, 2.5]}, {"at": [-2.0, 1.5]}, {"at": [2.0, 1.5]},
            {"at": [-2.0, -1.5]}, {"at": [2.0, -1.5]}, {"at": [2.0, 0.0]}, {"at": [2.6, 3.4]}],
  "ropes": [
    {"colour": "#D55E00", "tensionColour": "#8B1A1A", "restLength": 5.1, "particles": 34, "heads": [0, 1]},
    {"colour": "#0072B2", "tensionColour": "#8B1A1A", "restLength": 4.1, "particles": 28, "heads": [2, 3]},
    {"colour": "#F0E442", "tensionColour": "#8B1A1A", "restLength": 4.1, "particles": 28, "heads": [4, 5]}
  ]
})";
constexpr int kZ = 0, kX = 1, kY = 2, kN = 6, kM = 7;

// T's head on node 1 is dragged towards node 3, beyond what T can stretch to, over free
// node 2. U crosses T, so neither goes at the first check.
constexpr const char* kTornLayout = R"({
  "name": "Torn",
  "par": 2,
  "nodes": [{"at": [-1.5, -1.95]}, {"at": [1.5, -1.95]}, {"at": [0.0, 0.65]}, {"at": [-0.75, 1.95]},
            {"at": [0.0, -3.25]}, {"at": [0.75, -0.65]}, {"at": [-2.25, 1.95]}],
  "ropes": [
    {"colour": "#D55E00", "tensionColour": "#8B1A1A", "restLength": 3.18, "particles": 30, "heads": [0, 1]},
    {"colour": "#0072B2", "tensionColour": "#8B1A1A", "restLength": 3.0, "particles": 30, "heads": [4, 5]}
  ]
})";
constexpr int kStaleLevel = 0, kTornLevel = 1;
constexpr int kT = 0, kU = 1, kCrossed = 2, kBeyond = 3;

const content::Content& GameContent() {
  static const content::Content c = [] {
    content::Content loaded = content::LoadContent(test::ContentDir());
    loaded.levels[kStaleLevel] = content::LoadLevel(nlohmann::json::parse(kLayout), "stale.json");
    loaded.levels[kTornLevel] = content::LoadLevel(nlohmann::json::parse(kTornLayout), "torn.json");
    return loaded;
  }();
  return c;
}

glm::vec2 ScreenOf(glm::vec3 world) { return glm::vec2(gfx::Camera::main()->WorldToScreenPoint(world)); }

class ReleasedNodes : public ::testing::Test {
 protected:
  void Open(int level) {
    ResetProcessState();
    eng::Input::Reset();
    eng::Screen::SetSize(540, 960);
    audio::AudioSystem::SetDefaults({.output = audio::Output::None});
    content::AimPointerRaysThroughMainCamera();
    driver.engine().SetBuildList(content::BuildList(GameContent()));
    tools::OpenLevel(driver.engine(), level);
    driver.Seconds(2.4);
    view = planner::BoardView::OfOpenLevel();
  }

  /// Press on a head, drag it through each point (pausing over it) and let go over the last.
  void Drag(int rope, int head, std::vector<glm::vec3> through) {
    glm::vec2 at = ScreenOf(view.HeadPosition(rope, head));
    eng::Input::Press(at);
    driver.Frames(2);
    for (const glm::vec3& p : through) {
      const glm::vec2 to = tools::PointerFor(view.HeadPosition(rope, head), p);
      for (int i = 1; i <= 20; ++i) {
        eng::Input::Move(glm::mix(at, to, i / 20.0f));
        driver.Frame();
      }
      driver.Frames(6);
      at = to;
    }
    eng::Input::Release(at);
    driver.Seconds(1.2);  // the head settles, the limiter and the tangle check run
  }
  const DropingNode& Node(int n) const {
    for (const eng::Transform* c : LevelController::instance->transform().children())
      if (c->gameObject().name() == "Node" + std::to_string(n)) return *c->gameObject().GetComponent<DropingNode>();
    throw std::runtime_error("no node " + std::to_string(n));
  }

  /// Each node is taken exactly when a head of a rope still in play rests on it.
  void ExpectFlagsMatchHeads() const {
    for (int n = 0; n < view.nodeCount(); ++n) {
      std::string heads;
      for (int r = 0; r < view.ropeCount(); ++r)
        for (int h = 0; h < 2; ++h)
          if (view.Present(r) && view.RestingNode(r, h) == n)
            heads += " rope " + std::to_string(r) + " head " + std::to_string(h);
      EXPECT_EQ(Node(n).IsOccupied, !heads.empty()) << "node " << n << " holds" << (heads.empty() ? " no head" : heads);
    }
  }

  test::TestDriver driver{1.0 / 60.0};
  planner::BoardView view;
};

TEST_F(ReleasedNodes, ARopeReleasedAfterAHeadFlewBackFreesTheNodesItSatOn) {
  Open(kStaleLevel);
  ASSERT_TRUE(view.valid());
  // X's head passes over free N and is let go on open board beyond it: it flies back to
  // node 3 across N again.
  Drag(kX, 1, {view.NodePosition(kN), glm::vec3(2.6f, 0.45f, -0.6f)});
  ASSERT_EQ(view.RestingNode(kX, 1), 3);
  ASSERT_TRUE(view.Present(kX)) << "X still crosses Z";
  // Y's head takes N; Y still crosses Z.
  Drag(kY, 1, {view.NodePosition(kN)});
  ASSERT_EQ(view.RestingNode(kY, 1), kN);
  ASSERT_TRUE(view.Present(kY));
  // X's other head goes round to M: X is free and goes, Y still crosses Z.
  Drag(kX, 0, {view.NodePosition(kM)});
  ASSERT_FALSE(view.Present(kX)) << "X no longer touches a rope";
  ASSERT_TRUE(view.Present(kY));

  EXPECT_TRUE(Node(kN).IsOccupied) << "Y's head sits on N";
  EXPECT_FALSE(Node(3).IsOccupied) << "X's head sat on node 3 and is gone";
}

TEST_F(ReleasedNodes, AHeadTornFromTheHandAndLetGoOverAFreeNodeSitsWhereTheFlagsSay) {
  Open(kTornLevel);
  ASSERT_TRUE(view.valid());
  ObjectDragger& head = *view.Head(kT, 1);
  const glm::vec2 from = ScreenOf(view.HeadPosition(kT, 1));
  const glm::vec2 to = tools::PointerFor(view.HeadPosition(kT, 1), view.NodePosition(kBeyond));
  eng::Input::Press(from);
  driver.Frames(2);
  glm::vec2 at = from;
  // Over node 3 and held there until the stretch tears the head away.
  for (int i = 1; i <= 70 && !head.ForceFullyOff; ++i) {
    at = glm::mix(from, to, std::min(1.0f, i / 40.0f));
    eng::Input::Move(at);
    driver.Frame();
  }
  ASSERT_TRUE(head.ForceFullyOff) << "T never stretched far enough to be torn from the hand";
  // The finger stays down while the head flies home, and lets go as it crosses node 2.
  const eng::GameObject* crossed = &Node(kCrossed).gameObject();
  int frames = 0;
  for (; frames < 30 && !(head.newNodeSelected && head.currentNode.get() == crossed); ++frames) driver.Frame();
  ASSERT_LT(frames, 30) << "the torn head never crossed node 2";
  eng::Input::Release(at);
  driver.Seconds(0.6);  // the flight and the snap are over; the rope is still falling

  ASSERT_TRUE(view.Present(kT) && view.Present(kU)) << "the tangle check came before the rope had fallen";
  EXPECT_GE(view.RestingNode(kT, 1), 0) << "the head rests on a node";
  ExpectFlagsMatchHeads();
  // From node 2, T no longer crosses U: the check frees both, and with them their nodes.
  driver.Seconds(1.0);
  EXPECT_FALSE(view.Present(kT) || view.Present(kU));
  ExpectFlagsMatchHeads();
}

}  // namespace
}  // namespace soak
