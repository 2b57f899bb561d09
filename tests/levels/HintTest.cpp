// The hint button on real levels: the free hint, a paid one with a video ready (shown once,
// after the reward), no video (the no-video panel, no hint), a video closed early (no
// hint), a planner out of time (the button says so, and no video is asked for), from a mid-level board a move that,
// followed on the real board, brings the win nearer, a board no move can win, and a move
// the real board refused is not proposed again.
#include <gtest/gtest.h>

#include <utility>

#include "ads/AdmobAdsManager.h"
#include "content/LevelPuzzle.h"
#include "gameplay/LevelController.h"
#include "gameplay/LevelHint.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "tests/levels/LevelsFixture.h"
#include "tests/render/RenderTestSupport.h"

namespace levels {
namespace {

/// An ads manager without an SDK whose rewarded interstitial is ready or not as told; it
/// keeps the reward callback of the ad it shows, and the test says when it is earned.
class HintAds : public AdmobAdsManager {
 public:
  bool ready = true;
  int shows = 0, loads = 0;
  RewardUserDelegate kept;

  void Start() override {}
  bool IsRewardedInterstitialAdReady() override { return ready; }
  void LoadRewardedInterstitial() override { ++loads; }
  void ShowRewardedInterstitialAd(RewardUserDelegate reward) override {
    ++shows;
    kept = std::move(reward);
  }
  void Earn() {
    if (auto reward = kept) reward();
  }
};

class HintTest : public LevelFixture {
 protected:
  void OpenWithHint(int index) {
    Open(index);
    hint = eng::Engine::Current().FindFirstObjectOfType<LevelHint>();
    ASSERT_NE(hint, nullptr);
    hint->PlanBudgetMs = 2000.0;  // the tests judge the move, not the machine's speed
  }
  HintAds* MakeAds() { return test::BuildObjectWith<HintAds>("AdmobAdsManager"); }
  bool Pointing() const {
    LevelController* level = LevelController::instance.get();
    return level && level->Pointer && level->Pointer->activeSelf();
  }
  bool Shown(const char* name) {
    for (eng::GameObject* o : driver.engine().AllObjects())
      if (o->name() == name) return o->activeInHierarchy();
    return false;
  }
  LevelHint* hint = nullptr;
};

TEST_F(HintTest, TheFirstLevelsGiveTheirFirstHintFreeAndThePointerShowsItUntilTheNextMove) {
  OpenWithHint(1);
  ASSERT_TRUE(hint->FreeHintAvailable());
  EXPECT_TRUE(Shown("FreeBadge"));
  hint->OnHintButton();
  ASSERT_TRUE(driver.RunUntil([&] { return hint->shownMove().has_value(); }, 1.0));
  EXPECT_TRUE(Pointing());
  EXPECT_EQ(hint->hintsShown(), 1);
  EXPECT_FALSE(hint->FreeHintAvailable());
  EXPECT_FALSE(Shown("FreeBadge"));
  EXPECT_TRUE(Shown("VideoBadge")) << "the next hint costs a video";
  const planner::Move m = *hint->shownMove();
  DragHead(m.rope, m.head, m.node);
  driver.Frame();
  EXPECT_FALSE(hint->shownMove().has_value()) << "the hint goes with the player's move";
  EXPECT_FALSE(Pointing());
}

// hint_pointing.png in the test's folder: the hand on its way from the head to the socket.
TEST_F(HintTest, ThePointingHintDrawn) {
  if (!rtest::SharedWindow()) GTEST_SKIP() << "no GL context on this machine";
  OpenWithHint(2);
  hint->OnHintButton();
  ASSERT_TRUE(driver.RunUntil([&] { return hint->shownMove().has_value(); }, 1.0));
  driver.Seconds(0.8);
  gfx::Renderer& renderer = gfx::Renderer::Install();
  driver.Frame();
  std::string error;
  ASSERT_TRUE(renderer.Screenshot("hint_pointing.png", &error)) << error;
}

TEST_F(HintTest, APaidHintAppearsOnceAndOnlyAfterTheReward) {
  OpenWithHint(4);
  ASSERT_FALSE(hint->FreeHintAvailable()) << "level 5 has no free hint";
  HintAds* ads = MakeAds();
  hint->OnHintButton();
  EXPECT_TRUE(Shown("HintVideoWait"));
  driver.Seconds(0.9);
  EXPECT_EQ(ads->shows, 0) << "the video is asked for 1 s after the press";
  driver.Seconds(0.2);
  EXPECT_EQ(ads->shows, 1);
  EXPECT_FALSE(Shown("HintVideoWait"));
  driver.Seconds(1.0);
  EXPECT_FALSE(hint->shownMove().has_value()) << "no hint before the reward";
  ads->Earn();
  ASSERT_TRUE(driver.RunUntil([&] { return hint->shownMove().has_value(); }, 1.0));
  EXPECT_TRUE(Pointing());
  ads->Earn();  // the same reward reported again
  driver.Seconds(0.5);
  EXPECT_EQ(hint->hintsShown(), 1);
}

TEST_F(HintTest, WithNoVideoTheNoVideoPanelShowsAndNoHint) {
  OpenWithHint(4);
  HintAds* ads = MakeAds();
  ads->ready = false;
  hint->OnHintButton();
  driver.Seconds(1.1);
  EXPECT_EQ(ads->loads, 1) << "the first ask starts a load";
  EXPECT_TRUE(Shown("HintVideoWait"));
  driver.Seconds(6.0);
  EXPECT_EQ(ads->loads, 2);
  EXPECT_FALSE(Shown("HintVideoWait"));
  EXPECT_TRUE(Shown("HintNoVideo"));
  EXPECT_EQ(ads->shows, 0);
  EXPECT_FALSE(hint->shownMove().has_value());
  EXPECT_FALSE(Pointing());
}

TEST_F(HintTest, AVideoClosedBeforeItsRewardGivesNoHint) {
  OpenWithHint(4);
  HintAds* ads = MakeAds();
  hint->OnHintButton();
  driver.Seconds(1.1);
  ASSERT_EQ(ads->shows, 1);
  auto dropped = std::exchange(ads->kept, nullptr);  // closed early: the reward never comes
  driver.Seconds(3.0);
  EXPECT_FALSE(hint->shownMove().has_value());
  EXPECT_FALSE(Pointing());
  EXPECT_FALSE(Shown("HintNoVideo"));
  hint->OnHintButton();  // the next press asks for a new video; the old ask can no longer pay
  driver.Seconds(1.1);
  EXPECT_EQ(ads->shows, 2);
  if (dropped) dropped();
  driver.Seconds(0.5);
  EXPECT_FALSE(hint->shownMove().has_value());
}

TEST_F(HintTest, APlannerOutOfTimeShowsNoMoveAndTheButtonSaysSo) {
  OpenWithHint(19);
  hint->PlanBudgetMs = 1e-6;
  EXPECT_FALSE(hint->ShowHint());
  EXPECT_FALSE(Pointing());
  EXPECT_TRUE(Shown("HintNote"));
  auto* note = eng::Engine::Current().FindFirstObjectOfType<LevelHint>()->Message.get();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text, "No hint found");
  driver.Seconds(LevelHint::kMessageSeconds + 0.1);
  EXPECT_FALSE(Shown("HintNote"));
}

TEST_F(HintTest, APaidHintWithNoMoveToShowSaysSoAtOnceAndAsksForNoVideo) {
  OpenWithHint(19);
  ASSERT_FALSE(hint->FreeHintAvailable());
  HintAds* ads = MakeAds();
  hint->PlanBudgetMs = 1e-6;
  hint->OnHintButton();
  driver.Seconds(0.5);
  EXPECT_EQ(hint->Message->text, "No hint found");
  EXPECT_FALSE(Shown("HintVideoWait"));
  driver.Seconds(7.5);  // past both of a video's asks
  EXPECT_EQ(ads->shows + ads->loads, 0) << "a video watched for a hint that cannot come";
  EXPECT_FALSE(Shown("HintNoVideo"));
  hint->PlanBudgetMs = 2000.0;  // the next press, with a move to show, pays as before
  hint->OnHintButton();
  driver.Seconds(1.1);
  EXPECT_EQ(ads->shows, 1);
  ads->Earn();
  EXPECT_TRUE(driver.RunUntil([&] { return hint->shownMove().has_value(); }, 1.0));
}

TEST_F(HintTest, FromAMidLevelBoardTheHintedMoveIsOneThePlannerProvesShortensTheSolution) {
  OpenWithHint(6);
  planner::Puzzle p;
  ASSERT_TRUE(view.ReadPuzzle(p));
  // A move off the plan first, so the hint comes from a board the level file never had.
  const planner::LevelPlanner planner;
  const planner::Plan start = planner.Prove(p);
  ASSERT_TRUE(start.found);
  bool moved = false;
  for (int r = 0; r < static_cast<int>(p.ropes.size()) && !moved; ++r)
    for (int n = 0; n < static_cast<int>(p.nodes.size()) && !moved; ++n) {
      const planner::Move m{r, 1, n};
      if (n == p.ropes[static_cast<size_t>(r)].at[1] || m == start.moves.front() || !planner.Allowed(p, m)) continue;
      DragHead(r, 1, n);
      moved = true;
    }
  ASSERT_TRUE(moved);
  driver.Seconds(1.5);
  ASSERT_TRUE(view.ReadPuzzle(p));
  ASSERT_GT(p.presentCount(), 0);
  ASSERT_TRUE(hint->ShowHint());
  const planner::Move m = *hint->shownMove();
  const planner::Plan plan = planner.Solve(p);
  ASSERT_TRUE(plan.found);
  const int before = static_cast<int>(plan.moves.size());
  // Followed on the real board, the hint leaves one the planner solves in fewer moves.
  DragHead(m.rope, m.head, m.node);
  driver.Seconds(2.0);
  planner::Puzzle after;
  ASSERT_TRUE(view.ReadPuzzle(after));
  const planner::Plan rest = planner.Solve(after);
  const int left = after.presentCount() == 0 ? 0 : rest.found ? static_cast<int>(rest.moves.size()) : 99;
  EXPECT_LT(left, before) << planner::Describe(m, false);
}

// Two crossing ropes whose only free socket lies beyond either rope's reach: no move is
// left, and the hint's planner says so rather than that it ran out of time.
TEST(HintPlanner, ABoardNoMoveCanWinIsHopelessAndAWinnableOneIsNot) {
  const content::LevelData stuck = content::LoadLevel(nlohmann::json::parse(R"({
    "name": "Out of Reach", "par": 1,
    "nodes": [{"at": [-2.2, 3.5]}, {"at": [2.2, 2.0]}, {"at": [-2.2, 2.0]}, {"at": [2.2, 3.5]}, {"at": [2.2, -3.5]}],
    "ropes": [
      {"colour": "#D55E00", "tensionColour": "#8B1A1A", "restLength": 5.0, "particles": 30, "heads": [0, 1]},
      {"colour": "#0072B2", "tensionColour": "#8B1A1A", "restLength": 5.0, "particles": 30, "heads": [2, 3]}
    ]})"),
                                                      "levels/stuck.json");
  const planner::LevelPlanner planner;
  EXPECT_TRUE(planner.Hopeless(content::PuzzleOf(stuck)));
  EXPECT_FALSE(planner.Hopeless(content::PuzzleOf(ShippedContent().levels.at(0))));
}

// A move the real board showed to be of no use is not proposed again, a tap included: a
// tap proposed after it was refused sent the hint round the same trial until time ran out.
TEST(HintPlanner, AMoveLearntRefusedIsNotProposedAgainEvenATap) {
  planner::Puzzle p;
  p.nodes = {{-2.0f, -3.0f}, {-2.0f, -1.0f}, {2.0f, 1.0f}, {2.0f, 3.0f}, {0.0f, 0.0f}};
  p.ropes = {planner::PuzzleRope{2.5f, {0, 1}}, planner::PuzzleRope{2.5f, {2, 3}}};
  planner::LevelPlanner planner;
  ASSERT_TRUE(planner.Free(p).size() == 2u) << "the two ropes lie apart: a tap releases both";
  for (int round = 0; round < 3; ++round) {
    const planner::Plan plan = planner.Solve(p);
    ASSERT_TRUE(plan.found) << "round " << round;
    ASSERT_FALSE(plan.moves.empty());
    const planner::Move m = plan.moves.front();
    const bool tap = m.node == p.ropes[static_cast<size_t>(m.rope)].at[m.head];
    EXPECT_TRUE(planner.Allowed(p, m)) << planner::Describe(m, tap);
    planner.LearnRefused(p, m);
    EXPECT_FALSE(planner.Allowed(p, m)) << planner::Describe(m, tap);
  }
}

}  // namespace
}  // namespace levels
