// Levels played as a player plays them, with pointer events in screen coordinates: the
// tutorial solved by its hint, the reward and the complete panel, the analytics events and
// their gate, the next level (and the first layout again past the last), and a head moved to the node beside its own.
#include <gtest/gtest.h>

#include "gameplay/ObjectDragger.h"

#include "ads/AdmobAdsManagerStatics.h"
#include "foundation/Keys.h"
#include "foundation/LevelResult.h"
#include "foundation/SharedStatics.h"
#include "gameplay/DropingNode.h"
#include "gameplay/GamePlayManager.h"
#include "menus/MainMenu.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Application.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/levels/LevelsFixture.h"

namespace levels {
namespace {

class Play : public LevelFixture {
 protected:
  GamePlayManager& gpm() { return *GamePlayManager::instance; }
  // The rope and head that sit on `node`.
  std::pair<int, int> HeadOn(int node) {
    for (int r = 0; r < view.ropeCount(); ++r)
      for (int h = 0; h < 2; ++h)
        if (view.RestingNode(r, h) == node) return {r, h};
    ADD_FAILURE() << "no head on node " << node;
    return {0, 0};
  }
  void PlayTheHint() {
    const content::HintData& hint = *ShippedContent().levels[0].hint;
    const auto [rope, head] = HeadOn(hint.fromNode);
    DragHead(rope, head, hint.toNode);
  }
  void StartAnalytics(bool ready) {
    analytics::Analytics::Get().Start(driver.dataDir());
    analytics::Analytics::Get().SetAnalyticsCollectionEnabled(true);
    AdmobAdsManagerStatics::Check_Firebase = ready;
  }
  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& e : analytics::Analytics::ReadEvents(driver.dataDir())) names.push_back(e.name);
    return names;
  }
};

TEST_F(Play, TheHintedMoveSolvesTheTutorialAndPaysBeforeThePanelShows) {
  eng::Prefs::SetInt(Keys::Coins, 100);
  StartAnalytics(true);
  Open(0);
  PlayTheHint();
  const double released = eng::Time::time();
  ASSERT_TRUE(driver.RunUntil([&] { return gpm().isCompleted; }, 4.0)) << "both ropes come free";
  const int reward = gpm().LevelRewardInt;
  EXPECT_GE(reward, 10);
  EXPECT_LE(reward, 24);
  const int bonus = gpm().StarBonus;
  EXPECT_EQ(bonus, LevelResult::kTwoStarBonus + LevelResult::kThreeStarBonus) << "the hinted move is par";
  EXPECT_EQ(eng::Prefs::GetInt(Keys::Coins, 0), 100 + reward + bonus);
  EXPECT_FALSE(gpm().CompletePanel->activeSelf());
  driver.Frame();
  EXPECT_EQ(gpm().CoinsTxt->text, std::to_string(100 + reward + bonus)) << "the counter shows the reward at once";
  ASSERT_TRUE(driver.RunUntil([&] { return gpm().CompletePanel->activeSelf(); }, 3.0));
  // The head's snap and the rope's fall, 0.1 s to the check, 1 s to the win test, 2 s to
  // the panel; each delayed call may land a frame late.
  EXPECT_NEAR(eng::Time::time() - released, ObjectDragger::kConnectToCheck + 3.0, 5 * driver.frameTime());
  EXPECT_EQ(driver.engine().Find("TotalCash")->GetComponent<ui::Text>()->text, std::to_string(reward));
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"Level_1_Started", "Level_1_Completed"}));
}

struct Gate {
  bool ready;
  eng::NetworkReachability network;
};
class AnalyticsGate : public Play, public ::testing::WithParamInterface<Gate> {};

TEST_P(AnalyticsGate, KeepsLevelEventsBackUnlessReadyAndOnline) {
  eng::Application::SetInternetReachability(GetParam().network);
  StartAnalytics(GetParam().ready);
  Open(0);
  PlayTheHint();
  ASSERT_TRUE(driver.RunUntil([&] { return gpm().CompletePanel->activeSelf(); }, 6.0));
  EXPECT_TRUE(EventNames().empty());
}

INSTANTIATE_TEST_SUITE_P(Closed, AnalyticsGate,
                         ::testing::Values(Gate{false, eng::NetworkReachability::ReachableViaLocalAreaNetwork},
                                           Gate{true, eng::NetworkReachability::NotReachable}),
                         [](const ::testing::TestParamInfo<Gate>& info) {
                           return std::string(info.param.ready ? "Offline" : "AnalyticsNotReady");
                         });

TEST_F(Play, NextFromThePanelOpensTheFollowingLevel) {
  Open(0);
  PlayTheHint();
  ASSERT_TRUE(driver.RunUntil([&] { return gpm().CompletePanel->activeSelf(); }, 6.0));
  driver.engine().Find("NextBtn")->GetComponent<ui::Button>()->Click();
  EXPECT_EQ(MainMenu::LevelSelected, 1);
  EXPECT_EQ(eng::Prefs::GetInt(Keys::UnlockLevel(MainMenu::ModeSelected), 0), 1);
  ASSERT_TRUE(
      driver.RunUntil([&] { return GamePlayManager::instance && GamePlayManager::instance->CurrentLevel == 2; }, 6.0))
      << "the loading panel fills and loads the level scene again";
  EXPECT_EQ(gpm().LevelNumber->text, "Level :2");
  EXPECT_FALSE(gpm().isCompleted);
}

// Past the last layout the layouts repeat: Next from level 50 opens the first layout again,
// a real board that its tutorial move wins, and the progress stays on the last layout.
TEST_F(Play, NextFromTheLastLayoutOpensTheFirstAgainAsAWinnableLevel) {
  const std::string unlock = Keys::UnlockLevel(MainMenu::ModeSelected);
  eng::Prefs::SetInt(unlock, content::kLayoutCount - 1);
  Open(content::kLayoutCount - 1);
  gpm().LevelComplate();
  ASSERT_TRUE(driver.RunUntil([&] { return gpm().CompletePanel->activeSelf(); }, 3.0));
  gpm().NextLevel();  // the Next button's call: level 50's panel opens behind an ad break
  EXPECT_EQ(MainMenu::LevelSelected, content::kLayoutCount);
  ASSERT_TRUE(driver.RunUntil(
      [&] { return GamePlayManager::instance && GamePlayManager::instance->CurrentLevel == content::kLayoutCount + 1; },
      6.0));
  driver.Seconds(2.2);
  view = planner::BoardView::OfOpenLevel();
  ASSERT_TRUE(view.valid());
  EXPECT_EQ(gpm().LevelNumber->text, "Level :" + std::to_string(content::kLayoutCount + 1));
  EXPECT_TRUE(gpm().Levels[0]->activeSelf());
  EXPECT_EQ(view.ropeCount(), static_cast<int>(ShippedContent().levels[0].ropes.size()));
  PlayTheHint();
  ASSERT_TRUE(driver.RunUntil([&] { return gpm().isCompleted; }, 3.0)) << "the first layout is won again";
  EXPECT_EQ(eng::Prefs::GetInt(unlock, 0), content::kLayoutCount - 1) << "the progress stops at the last layout";
}

// Sockets stand far enough apart that a head is never inside two node volumes, so leaving
// one never cancels the node the head has just reached.
TEST_F(Play, AHeadDroppedOnTheNodeBesideItsOwnIsTaken) {
  Open(3);
  planner::Puzzle p;
  ASSERT_TRUE(view.ReadPuzzle(p));
  // The shortest move a head can make: to the nearest free node its rope reaches.
  planner::Move move;
  float best = 1e9f;
  for (int r = 0; r < view.ropeCount(); ++r)
    for (int h = 0; h < 2; ++h)
      for (int n = 0; n < view.nodeCount(); ++n) {
        const auto& rope = p.ropes[static_cast<size_t>(r)];
        const float span = glm::distance(p.nodes[static_cast<size_t>(n)], p.nodes[static_cast<size_t>(rope.at[1 - h])]);
        const float step = glm::distance(p.nodes[static_cast<size_t>(n)], p.nodes[static_cast<size_t>(rope.at[h])]);
        if (p.NodeFree(n) && span < rope.restLength && step < best) best = step, move = {r, h, n};
      }
  ASSERT_LT(best, 1.6f) << "a node beside a head";
  const int from = p.ropes[static_cast<size_t>(move.rope)].at[move.head];
  DragHead(move.rope, move.head, move.node);
  driver.Seconds(0.3);
  EXPECT_EQ(view.RestingNode(move.rope, move.head), move.node);
  EXPECT_TRUE(view.Node(move.node)->IsOccupied);
  EXPECT_FALSE(view.Node(from)->IsOccupied);
}

}  // namespace
}  // namespace levels
