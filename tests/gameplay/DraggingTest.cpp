// Dragging heads with the pointer in screen coordinates: connecting to a free node, being
// refused by an occupied node or by tension, the forced release, the distance limit, and
// what a drop that goes back tells the player.
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "tests/gameplay/LevelFixture.h"

namespace {

using level::LevelScene;

// Two ropes crossing at the origin (rope 1 on top) and two free nodes. No volumes are
// built, so no rope is ever freed and only the dragging is seen.
level::LayoutPlan CrossedPair() {
  level::LayoutPlan plan;
  plan.nodes = {{-1.5f, 0, -1}, {1.5f, 0, -1}, {-1.5f, 0, 1}, {1.5f, 0, 1}, {0, 0, -2.5f}, {0, 0, 2.5f}};
  plan.ropes = {{0, 3}, {2, 1, {0.9f, 0.6f, 0.0f, 1.0f}, true}};
  plan.tangle = false;
  return plan;
}

bool Contains(const std::vector<std::string>& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

class Dragging : public level::SceneTest {
 protected:
  void SetUp() override { Open(CrossedPair()); }
  void ExpectAt(const level::Head& h, const level::Node& n) {
    EXPECT_NEAR(glm::distance(h.position(), n.position()), 0.0f, 1e-4f);
  }
  level::Node& node(int i) { return scene->nodes[i]; }
  level::Head& headA() { return scene->ropes[0].a; }
};

TEST_F(Dragging, HeadsSettleOnTheirStartNodesWithoutADownAnimation) {
  for (auto& r : scene->ropes) {
    for (auto* h : {&r.a, &r.b}) {
      EXPECT_EQ(h->dragger->prevNode.get(), h->dragger->currentNode.get());
      EXPECT_TRUE(h->dragger->currentNode->GetComponent<DropingNode>()->IsOccupied);
      EXPECT_EQ(h->anim->currentState(), "");
      EXPECT_TRUE(h->limit->enabled());
    }
  }
  // The simulated release plays the drop at the pitch of no pick-up yet (0 + 0.2).
  EXPECT_FLOAT_EQ(scene->gpm->PickDropSound->pitch, 0.2f);
  EXPECT_FALSE(node(4).node->IsOccupied);
}

TEST_F(Dragging, ReleaseOverAFreeNodeConnects) {
  scene->Press(headA());
  EXPECT_TRUE(ObjectDragger::DraggingRope);
  EXPECT_TRUE(node(0).highlight->activeSelf());
  EXPECT_EQ(headA().anim->currentState(), "Up");
  const float pickPitch = scene->gpm->PickDropSound->pitch;
  EXPECT_GE(pickPitch, 1.0f);
  EXPECT_LE(pickPitch, 1.3f);
  scene->MoveTo(node(4).position());
  EXPECT_TRUE(node(4).offer->activeSelf()) << "a free node offers itself";
  scene->ReleaseHere();
  EXPECT_FALSE(ObjectDragger::DraggingRope);
  EXPECT_FALSE(node(0).node->IsOccupied);
  EXPECT_TRUE(node(4).node->IsOccupied);
  EXPECT_FALSE(node(4).offer->activeSelf());
  EXPECT_FALSE(node(0).highlight->activeSelf());
  EXPECT_EQ(headA().anim->currentState(), "Down");
  EXPECT_FLOAT_EQ(scene->gpm->PickDropSound->pitch, pickPitch + 0.2f);
  driver.Seconds(0.2);
  ExpectAt(headA(), node(4));
}

TEST_F(Dragging, ReleaseOverAnOccupiedNodeReturnsAndKeepsBothNodesOccupied) {
  eng::Debug::ClearCaptured();
  scene->Drag(headA(), node(1).position());
  EXPECT_FALSE(node(1).offer->activeSelf()) << "an occupied node never offers itself";
  const auto lines = eng::Debug::CapturedTexts();
  EXPECT_TRUE(Contains(lines, "Hits Count 1"));
  EXPECT_TRUE(Contains(lines, "node Hit down 1"));
  EXPECT_TRUE(Contains(lines, "node Hit Loop 1 name Node0"));
  EXPECT_TRUE(Contains(lines, "NodeOff"));
  EXPECT_TRUE(Contains(lines, "NodeOff_OustSide"));
  driver.Seconds(0.2);
  EXPECT_GT(glm::distance(headA().position(), node(0).position()), 1e-3f) << "still flying back";
  driver.Seconds(0.1);
  ExpectAt(headA(), node(0));
  EXPECT_TRUE(node(0).node->IsOccupied);
  EXPECT_TRUE(node(1).node->IsOccupied);
}

// The return path leaves its node occupied, so no other head can be dropped onto it.
TEST_F(Dragging, NodeAHeadReturnedToRefusesOtherHeads) {
  scene->Drag(headA(), {0.0f, 0.0f, -1.6f});  // between nodes
  driver.Seconds(0.4);
  ExpectAt(headA(), node(0));
  ASSERT_TRUE(node(0).node->IsOccupied);
  level::Head& other = scene->ropes[1].a;  // on node 2
  scene->Drag(other, node(0).position());
  EXPECT_FALSE(node(0).offer->activeSelf());
  driver.Seconds(0.4);
  ExpectAt(other, node(2));
  ExpectAt(headA(), node(0));
}

// 0.3 s after a release each head is confined to a square of half-size DistanceValue around
// where the other head is then; y limits stay as the scene set them.
TEST_F(Dragging, AfterAConnectEachHeadIsConfinedAroundTheOther) {
  level::Head& b = scene->ropes[0].b;        // on node 3 (1.5, 0, 1)
  scene->Drag(headA(), node(4).position());  // to (0, 0, -2.5)
  driver.Seconds(0.35);
  const ObjectLimit& mine = *headA().limit;
  const ObjectLimit& theirs = *b.limit;
  EXPECT_FLOAT_EQ(mine.minX, -3.5f);
  EXPECT_FLOAT_EQ(mine.maxX, 6.5f);
  EXPECT_FLOAT_EQ(mine.minZ, -4.0f);
  EXPECT_FLOAT_EQ(mine.maxZ, 6.0f);
  EXPECT_FLOAT_EQ(theirs.minX, -5.0f);
  EXPECT_FLOAT_EQ(theirs.maxX, 5.0f);
  EXPECT_FLOAT_EQ(theirs.minZ, -7.5f);
  EXPECT_FLOAT_EQ(theirs.maxZ, 2.5f);
  EXPECT_FLOAT_EQ(mine.minY, -1.0f);
  EXPECT_FLOAT_EQ(mine.maxY, 1.0f);
  ExpectAt(headA(), node(4));
  ExpectAt(b, node(3));
}

// With a small square both heads are pulled inside their new squares on the next frame:
// 3.5 apart in z with DistanceValue 2, each moves to 2 from where the other was.
TEST_F(Dragging, HeadsThatLandTooFarApartArePulledTogether) {
  level::Head& b = scene->ropes[0].b;
  headA().dragger->DistanceValue = 2.0f;
  scene->Drag(headA(), node(4).position());
  driver.Seconds(0.35);
  EXPECT_NEAR(headA().position().z, -1.0f, 1e-4f);
  EXPECT_NEAR(b.position().z, -0.5f, 1e-4f);
  EXPECT_NEAR(headA().position().x, 0.0f, 1e-4f) << "within the square in x already";
}

struct TensionCase {
  float lerf;
  bool connects;
};
class DropTension : public Dragging, public ::testing::WithParamInterface<TensionCase> {};

TEST_P(DropTension, ADropAboveTheLimitIsRefused) {
  scene->Drag(headA(), node(4).position(), false);
  // With no tension reference object the coloriser leaves LerfFactor as it is set here.
  scene->ropes[0].tint->LerfFactor = GetParam().lerf;
  scene->ReleaseHere();
  driver.Seconds(0.35);
  ExpectAt(headA(), GetParam().connects ? node(4) : node(0));
  EXPECT_EQ(node(4).node->IsOccupied, GetParam().connects);
  EXPECT_TRUE(node(0).node->IsOccupied != GetParam().connects);
}

INSTANTIATE_TEST_SUITE_P(Limits, DropTension, ::testing::Values(TensionCase{1.3f, true}, TensionCase{1.4f, false}),
                         [](const auto& info) { return info.param.connects ? "AtTheLimit" : "AboveIt"; });

TEST_F(Dragging, TensionAboveOneAndAHalfTearsTheHeadAway) {
  scene->Press(headA());
  scene->MoveTo({-0.8f, 0.0f, -1.8f}, 6);
  scene->ropes[0].tint->LerfFactor = 1.6f;
  driver.Frame();  // the next drag frame gives way
  EXPECT_TRUE(headA().dragger->ForceFullyOff);
  EXPECT_FALSE(ObjectDragger::DraggingRope);
  const glm::vec3 at = headA().position();
  scene->MoveTo(node(4).position(), 4);  // the same press no longer moves the head
  EXPECT_LT(glm::distance(headA().position(), node(0).position()), glm::distance(at, node(0).position()));
  scene->ReleaseHere();  // the press's own release runs the release handler again
  scene->ropes[0].tint->LerfFactor = 0.0f;
  scene->Press(headA());
  EXPECT_FALSE(ObjectDragger::DraggingRope) << "no pick-up until the next DragLimiter";
  scene->ReleaseHere();
  driver.Seconds(0.35);
  ExpectAt(headA(), node(0));
  EXPECT_FALSE(headA().dragger->ForceFullyOff);
  scene->Press(headA());
  EXPECT_TRUE(ObjectDragger::DraggingRope);
  scene->ReleaseHere();
}

TEST_F(Dragging, AHeadDraggedFarStopsFiveFromTheOtherHead) {
  const glm::vec3 other = scene->ropes[0].b.position();
  const glm::vec3 finger{-6.0f, 0.0f, -6.0f};
  scene->Drag(headA(), finger, false);
  const glm::vec3 head = headA().position();
  EXPECT_NEAR(glm::distance(head, other), 5.0f, 1e-3f);
  EXPECT_GT(glm::dot(glm::normalize(head - other), glm::normalize(finger - other)), 0.999f);
  scene->ReleaseHere();
}

}  // namespace

namespace {

// A drop that goes back says why, once per press: the rope too tight, the head held at its
// reach, or the head off the board; a drop simply between sockets says nothing.
struct CancelCase {
  const char* name;
  glm::vec3 finger;
  float lerf;        ///< LerfFactor at the release
  bool smallBoard;   ///< the board shrunk to the sockets' middle, so the head is off it
  const char* line;  ///< the log line, or "" for none
};
class CancelledDrop : public Dragging, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelledDrop, SaysWhyTheHeadWentBack) {
  const CancelCase& c = GetParam();
  if (c.smallBoard) {
    for (eng::GameObject* o : driver.engine().AllObjects())
      if (o->name() == "Board") o->GetComponent<phys::BoxCollider>()->size = {1.0f, 1.0f, 1.0f};
  }
  eng::Debug::ClearCaptured();
  scene->Drag(headA(), c.finger, false);
  scene->ropes[0].tint->LerfFactor = c.lerf;
  scene->ReleaseHere();
  driver.Seconds(0.35);
  ExpectAt(headA(), node(0));
  int refused = 0;
  for (const std::string& line : eng::Debug::CapturedTexts()) refused += line.rfind("Drop refused: ", 0) == 0;
  EXPECT_EQ(refused, c.line[0] ? 1 : 0);
  if (c.line[0]) {
    EXPECT_TRUE(Contains(eng::Debug::CapturedTexts(), c.line));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, CancelledDrop,
    ::testing::Values(CancelCase{"TooTight", {-0.2f, 0.0f, -2.0f}, 1.4f, false, "Drop refused: Rope too tight"},
                      CancelCase{"OutOfReach", {-6.0f, 0.0f, -6.0f}, 0.0f, false, "Drop refused: Too far to reach"},
                      CancelCase{"OffTheBoard", {-2.5f, 0.0f, -2.0f}, 0.0f, true, "Drop refused: Off the board"},
                      CancelCase{"BetweenSockets", {-0.6f, 0.0f, -1.9f}, 0.0f, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
