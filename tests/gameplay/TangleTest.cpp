// The tangle check after a release: which ropes are freed, when the level is won, and the
// check's silence while a head is dragged.
#include <gtest/gtest.h>

#include "foundation/Keys.h"
#include "gameplay/CollidersUpdation1.h"
#include "gameplay/RopeColliderCheck.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/physics/MeshCollider.h"
#include "tests/gameplay/LevelFixture.h"

namespace {

using level::LevelScene;

constexpr glm::vec4 kOrange{0.9f, 0.6f, 0.0f, 1.0f};

// Nodes 0-3 hold two ropes crossing at the origin (rope 1 on top); node 4 is free and a
// head of rope 0 moved there still crosses rope 1; node 5 is free; nodes 6 and 7 hold a
// third rope far from the others when `third` is set.
level::LayoutPlan Crossing(bool third) {
  level::LayoutPlan plan;
  plan.nodes = {{-1.5f, 0, -1}, {1.5f, 0, -1}, {-1.5f, 0, 1},    {1.5f, 0, 1},
                {0, 0, -2.5f},  {0, 0, 2.5f},  {-1.5f, 0, 4.5f}, {1.5f, 0, 4.5f}};
  plan.ropes = {{0, 3}, {2, 1, kOrange, true}};
  if (third) plan.ropes.push_back({6, 7, {0.35f, 0.7f, 0.9f, 1.0f}});
  return plan;
}

int Count(const std::string& text) {
  const auto lines = eng::Debug::CapturedTexts();
  return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

class Tangle : public level::SceneTest {
 protected:
  bool Released(int rope) const { return scene->ropes[rope].handler->separated(); }
};

TEST_F(Tangle, EveryRopeGetsATriggerVolumeTwoSecondsAfterTheStart) {
  Open(Crossing(true));
  ASSERT_EQ(scene->tracker->RopeCol.size(), 3u);
  ASSERT_EQ(scene->tracker->RopeColliders.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(&scene->tracker->RopeCol[i]->gameObject(), scene->ropes[i].obj);
    EXPECT_TRUE(scene->tracker->RopeColliders[i]->isTrigger);
    EXPECT_TRUE(scene->tracker->RopeColliders[i]->convex);
  }
  // The start-up check ran before the volumes existed: nothing was freed, not even the
  // rope that touches no other.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Released(i));
}

TEST_F(Tangle, TwoRopesThatStillCrossAreBothKept) {
  Open(Crossing(false));
  scene->Drag(scene->ropes[0].a, scene->nodes[4].position());
  driver.Seconds(ObjectDragger::kConnectToCheck + 0.1);
  EXPECT_EQ(Count("ColliCheck"), 1);
  EXPECT_TRUE(scene->tracker->RopeCol[0]->RopeCollide);
  EXPECT_TRUE(scene->tracker->RopeCol[1]->RopeCollide);
  EXPECT_FALSE(Released(0));
  EXPECT_FALSE(Released(1));
  driver.Seconds(1.5);
  EXPECT_FALSE(scene->gpm->isCompleted);
}

TEST_F(Tangle, AMoveThatSeparatesTwoRopesReleasesBothInOneCheckAndWins) {
  Open(Crossing(false));
  scene->Drag(scene->ropes[0].a, scene->nodes[5].position());
  ASSERT_TRUE(driver.RunUntil([&] { return Released(0) || Released(1); }, 2.0));
  EXPECT_TRUE(Released(0));
  EXPECT_TRUE(Released(1));
  EXPECT_EQ(Count("ColliCheck"), 1);
  ASSERT_EQ(scene->tracker->released().size(), 2u) << "the check reports both releases";
  EXPECT_EQ(scene->tracker->released()[0].get(), scene->ropes[0].handler);
  EXPECT_EQ(scene->tracker->released()[1].get(), scene->ropes[1].handler);
  const double check = level::Now();
  ASSERT_TRUE(driver.RunUntil([&] { return scene->gpm->isCompleted; }, 2.0));
  EXPECT_NEAR(level::Now() - check, 1.0, driver.frameTime() + 1e-9);
}

TEST_F(Tangle, OfThreeRopesOnlyTheFreeOneIsReleasedAndTheLevelGoesOn) {
  Open(Crossing(true));
  scene->Drag(scene->ropes[0].a, scene->nodes[4].position());
  driver.Seconds(ObjectDragger::kConnectToCheck + 0.05);
  EXPECT_FALSE(Released(0));
  EXPECT_FALSE(Released(1));
  ASSERT_TRUE(Released(2));
  ASSERT_EQ(scene->tracker->released().size(), 1u);
  EXPECT_EQ(scene->tracker->released()[0].get(), scene->ropes[2].handler);
  driver.Seconds(0.35);
  EXPECT_EQ(Count("REmoveFromSolver"), 1);
  EXPECT_EQ(scene->solver->transform().childCount(), 2);
  EXPECT_EQ(scene->tracker->RopeCol.size(), 2u);
  driver.Seconds(1.0);
  EXPECT_FALSE(scene->gpm->isCompleted) << "two ropes are left under the solver";
}

// One rope alone touches no other, so the first real release frees it and wins the level:
// 0.2 s for the head to reach its node, 0.7 s for the rope to fall, 0.1 s to the check, 1 s
// to the win test, 2 s to the panel.
TEST_F(Tangle, FromTheLastReleaseToTheCompletePanelTakesFourSeconds) {
  level::LayoutPlan plan;
  plan.nodes = {{-1.5f, 0, 0}, {1.5f, 0, 0}, {0, 0, 2}};
  plan.ropes = {{0, 1}};
  Open(plan);
  level::Rope& rope = scene->ropes[0];
  scene->Drag(rope.a, scene->nodes[2].position(), false);
  eng::Input::Release(glm::vec2(scene->ScreenOf(scene->nodes[2].position())));
  const double released = level::Now() + driver.frameTime();  // applied in the next frame
  auto since = [&] { return level::Now() - released; };
  // Each delayed call in the chain may run up to one frame late.
  auto within = [&](double expected, int chained) {
    EXPECT_GE(since(), expected - 1e-6);
    EXPECT_LE(since(), expected + chained * driver.frameTime() + 1e-6);
  };

  ASSERT_TRUE(driver.RunUntil([&] { return rope.handler->separated(); }, 2.0));
  const double check = ObjectDragger::kConnectToCheck;
  within(check, 3);
  EXPECT_TRUE(scene->gpm->RopeMergeSound->isPlaying()) << "the merge sound plays at the release";
  EXPECT_FALSE(scene->nodes[1].node->IsOccupied);
  EXPECT_FALSE(scene->nodes[2].node->IsOccupied);
  ASSERT_TRUE(driver.RunUntil([&] { return scene->solver->transform().childCount() == 0; }, 2.0));
  within(check + 0.3, 5);
  EXPECT_FALSE(rope.a.obj->activeSelf());
  EXPECT_FALSE(rope.b.obj->activeSelf());
  EXPECT_TRUE(scene->solver->actors().empty());
  ASSERT_TRUE(driver.RunUntil([&] { return scene->gpm->isCompleted; }, 2.0));
  within(check + 1.0, 4);
  const int32_t paid = eng::Prefs::GetInt(Keys::Coins, 0);
  EXPECT_EQ(paid, scene->gpm->LevelRewardInt + scene->gpm->StarBonus) << "paid before the panel shows";
  ASSERT_TRUE(driver.RunUntil([&] { return scene->gpm->CompletePanel->activeSelf(); }, 3.0));
  within(check + 3.0, 5);
}

// A drag that begins between a release and its check switches the volumes off
// and clears the flags; the check must then leave the ropes alone, and the drag's own
// release measures again.
struct WindowCase {
  double pressAfter;  ///< s after the release
  double holdFor;     ///< s the second press lasts
};
class CheckDuringDrag : public Tangle, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(CheckDuringDrag, LeavesCrossingRopesAlone) {
  Open(Crossing(false));
  scene->Drag(scene->ropes[0].a, scene->nodes[4].position());
  driver.Seconds(GetParam().pressAfter);
  scene->Press(scene->ropes[1].a);
  driver.Seconds(GetParam().holdFor);
  scene->ReleaseHere();
  driver.Seconds(ObjectDragger::kReturnToCheck + 0.2);
  EXPECT_FALSE(Released(0));
  EXPECT_FALSE(Released(1));
  EXPECT_GE(Count("ColliCheck"), 1) << "the second release was checked";
}

INSTANTIATE_TEST_SUITE_P(Window, CheckDuringDrag,
                         ::testing::Values(WindowCase{0.2, 0.5},    // held through the check
                                           WindowCase{0.32, 0.03},  // a tap after the switch-on
                                           WindowCase{0.05, 0.1}),  // a tap before it
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(PollingTracker, HidesRopesThatTouchNothingAfterADragAndNeverWins) {
  test::TestDriver driver;
  level::ResetStatics();
  level::LayoutPlan plan = Crossing(true);
  plan.tangle = false;  // the polling tracker alone measures
  auto scene = std::make_unique<LevelScene>(driver, plan);
  eng::Engine& engine = driver.engine();
  engine.BeginBuild();
  auto* poller = scene->solver->gameObject().AddComponent<CollidersUpdation1>();
  poller->RopeSolver = scene->solver;
  engine.EndBuild();
  driver.Seconds(LevelScene::kSettleSeconds);
  ASSERT_TRUE(poller->CanCheckNow);
  ASSERT_EQ(poller->RopeColliders.size(), 3u);
  for (auto& v : poller->RopeColliders) EXPECT_FALSE(v->isTrigger) << "the polling volumes are solid";
  // Flags are raised only by trigger reports; this layout lets the volumes report as triggers.
  for (auto& v : poller->RopeColliders) v->isTrigger = true;
  scene->Press(scene->ropes[0].a);
  scene->MoveTo(scene->nodes[4].position());
  EXPECT_TRUE(poller->LastOne);
  EXPECT_FALSE(poller->RopeColliders[0]->enabled());
  scene->ReleaseHere();
  driver.Frame();
  EXPECT_FALSE(poller->LastOne);
  driver.Seconds(0.25);
  EXPECT_TRUE(scene->ropes[0].obj->activeSelf());
  EXPECT_TRUE(scene->ropes[1].obj->activeSelf());
  EXPECT_FALSE(scene->ropes[2].obj->activeSelf());
  driver.Seconds(2.0);
  EXPECT_FALSE(scene->gpm->isCompleted);
}

}  // namespace
