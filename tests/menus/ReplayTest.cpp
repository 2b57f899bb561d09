// Coming back to a level: a won level replayed from the map for more stars (progress kept,
// the star bonus paid once, on the complete panel), the move counter over the board against
// the panel's count, and a new mechanic's tip shown once, across a relaunch.
#include <gtest/gtest.h>

#include <string>

#include "foundation/Challenges.h"
#include "foundation/Keys.h"
#include "foundation/LevelResult.h"
#include "gameplay/GamePlayManager.h"
#include "menus/ChallengeBoard.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenu.h"
#include "platform/adsdk/Sdk.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/menus/MenusFixture.h"
#include "tools/AutoPlay.h"

namespace menus_test {
namespace {

class Replay : public GameTest {
 protected:
  void SetUp() override {
    StartGame();
    // No ad fills: an ad break's interstitial would take the taps on the complete panel.
    adsdk::NetworkConfig none;
    none.defaults.fill = 0.0;
    adsdk::Sdk::Get().Configure(none);
  }
  void OpenMenu() {
    launch->engine().LoadSceneNow(2);
    launch->Seconds(2.5);  // the map scrolls to the furthest level from 1 s to 2 s
  }
  GamePlayManager& Gpm() { return *GamePlayManager::instance; }
  std::string TextOf(const std::string& name) {
    eng::GameObject* o = launch->Find(name);
    return o && o->GetComponent<ui::Text>() ? o->GetComponent<ui::Text>()->text : "<none>";
  }
  /// Waits for the complete panel of a level the autoplayer plays, past its ad break.
  void WinByAutoplay() {
    ASSERT_TRUE(launch->ReachScene("GamePlay", 6.0));
    ASSERT_TRUE(launch->RunUntil([&] { return launch->Visible("NextBtn") && !launch->Visible("AdBreak"); }, 60.0))
        << "the level is won";
  }
  /// Where a complete panel button sits across its row (canvas units from the middle).
  float RowSpot(const std::string& name) {
    return launch->Find(name)->GetComponent<ui::RectTransform>()->anchoredPosition().x;
  }
  int Par(int layout) { return GameContent().levels.at(static_cast<size_t>(layout)).par; }
};

TEST_F(Replay, AWonLevelTappedOnTheMapPlaysAgainImprovesItsStarsAndKeepsProgress) {
  // Level 6 (which the autoplayer wins at its par) was won with one star; level 8 is the furthest open.
  eng::Prefs::SetInt(Keys::UnlockLevel(0), 7);
  eng::Prefs::SetInt(LevelResult::BestKey(0, 5), Par(5) + 5);
  OpenMenu();
  auto* map = launch->Find("LSPanel")->GetComponent<LevelSelection>();
  EXPECT_FALSE(map->LitStars[5][1]->activeSelf()) << "one star on the map";

  tools::StartAutoplay(tools::AutoplaySettings::Quick());
  launch->Tap("Level6");
  WinByAutoplay();
  EXPECT_EQ(MainMenu::LevelSelected, 5) << "the tapped level, not the furthest";
  EXPECT_EQ(Gpm().StarsEarned, 3);
  EXPECT_EQ(LevelResult::ReadBest(0, 5), Par(5)) << "the better result is kept";
  EXPECT_EQ(eng::Prefs::GetInt(Keys::UnlockLevel(0)), 7) << "replaying index 5 with progress 7 keeps 7";
  EXPECT_FALSE(launch->Visible("ReplayBtn")) << "nothing to replay for at three stars";
  launch->Frame();
  EXPECT_EQ(RowSpot("HomeBtn"), -RowSpot("NextBtn")) << "Home and Next close up round the middle";
  const float width = launch->Find("HomeBtn")->GetComponent<ui::RectTransform>()->sizeDelta.x;
  EXPECT_FLOAT_EQ(RowSpot("NextBtn") - RowSpot("HomeBtn"), width + 25.0f) << "the gap of the row of three";

  launch->Tap("HomeBtn");

  ASSERT_TRUE(launch->ReachScene("MainMenu", 8.0));
  launch->Frame();
  map = launch->Find("LSPanel")->GetComponent<LevelSelection>();
  EXPECT_EQ(map->UnlockLevels, 7);
  EXPECT_TRUE(map->LitStars[5][2]->activeSelf()) << "three stars on the map now";
}

TEST_F(Replay, ALockedLevelTappedOnTheMapStartsNothing) {
  eng::Prefs::SetInt(Keys::UnlockLevel(0), 2);
  OpenMenu();
  launch->Tap("Level4");
  launch->Seconds(0.5);
  EXPECT_EQ(launch->scene(), "MainMenu");
  EXPECT_FALSE(launch->Visible("LoadingPanel"));
}

// A first win over par pays the two-star bonus and offers Replay; the replay at par pays the
// three-star bonus; a third win at par pays none. Each shows on the panel, and each is in the
// balance with the reward, written in one batch.
TEST_F(Replay, TheStarBonusIsPaidOnceForTwoAndOnceForThreeStars) {
  OpenMenu();
  const int32_t start = eng::Prefs::GetInt(Keys::Coins);
  tools::StartAutoplay(tools::AutoplaySettings::Quick());
  launch->Tap("PlayBtn");
  ASSERT_TRUE(launch->ReachScene("GamePlay", 6.0));
  Gpm().MovesMade = 2;  // two slips before the autoplayer's par: two stars
  WinByAutoplay();
  ASSERT_EQ(Gpm().StarsEarned, 2);
  EXPECT_EQ(Gpm().StarBonus, LevelResult::kTwoStarBonus);
  EXPECT_TRUE(launch->Visible("StarBonus"));
  EXPECT_EQ(TextOf("StarBonusText"), "+" + std::to_string(LevelResult::kTwoStarBonus));
  EXPECT_EQ(RowSpot("ReplayBtn"), 0.0f) << "Replay in the middle of the three";
  EXPECT_EQ(RowSpot("HomeBtn"), -RowSpot("NextBtn"));
  int32_t paid = Gpm().LevelRewardInt + Gpm().StarBonus;
  EXPECT_EQ(eng::Prefs::GetInt(Keys::Coins), start + paid);

  launch->Tap("ReplayBtn");
  WinByAutoplay();
  EXPECT_EQ(MainMenu::LevelSelected, 0);
  ASSERT_EQ(Gpm().StarsEarned, 3);
  EXPECT_EQ(Gpm().StarBonus, LevelResult::kThreeStarBonus) << "two stars were paid already";
  paid += Gpm().LevelRewardInt + Gpm().StarBonus;
  EXPECT_EQ(eng::Prefs::GetInt(Keys::Coins), start + paid);

  launch->Tap("HomeBtn");
  ASSERT_TRUE(launch->ReachScene("MainMenu", 8.0));
  launch->Seconds(2.5);
  launch->Tap("Level1");
  WinByAutoplay();
  EXPECT_EQ(Gpm().StarBonus, 0) << "both bonuses were paid";
  EXPECT_FALSE(launch->Visible("StarBonus"));
  EXPECT_EQ(eng::Prefs::GetInt(Keys::Coins), start + paid + Gpm().LevelRewardInt);
}

TEST_F(Replay, TheMoveCounterOverTheBoardCountsWhatTheCompletePanelCounts) {
  eng::Prefs::SetInt(Keys::UnlockLevel(0), 2);
  OpenMenu();
  eng::Ref<tools::AutoPlay> autoplay = tools::StartAutoplay(tools::AutoplaySettings::Quick());
  launch->Tap("PlayBtn");
  ASSERT_TRUE(launch->ReachScene("GamePlay", 6.0));
  const std::string par = std::to_string(Par(2));
  launch->Seconds(0.5);
  EXPECT_EQ(TextOf("HudMovesText"), "0 / " + par);
  ASSERT_TRUE(launch->RunUntil([&] { return Gpm().MovesMade == 1; }, 20.0));
  launch->Frame();
  EXPECT_EQ(TextOf("HudMovesText"), "1 / " + par) << "a pick-up counts at once";
  WinByAutoplay();
  const int32_t moves = Gpm().MovesMade;
  EXPECT_EQ(moves, autoplay->moves()) << "one move per head the player picked up";
  EXPECT_EQ(TextOf("HudMovesText"), std::to_string(moves) + " / " + par);
  EXPECT_EQ(TextOf("MovesText"), std::to_string(moves) + " moves / par " + par);
}

TEST_F(Replay, ANewMechanicsTipShowsTheFirstTimeOnlyAcrossARelaunch) {
  eng::Prefs::SetInt(Keys::UnlockLevel(0), 3);
  OpenMenu();
  launch->Tap("PlayBtn");
  ASSERT_TRUE(launch->ReachScene("GamePlay", 6.0));
  launch->Frame();
  ASSERT_FALSE(GameContent().levels[3].tip.empty());
  EXPECT_TRUE(launch->Visible("TipNote"));
  EXPECT_EQ(Gpm().TipTxt->text, GameContent().levels[3].tip);
  launch->Seconds(8.0);
  EXPECT_FALSE(launch->Visible("TipNote")) << "it goes after a few seconds";

  Relaunch();
  OpenMenu();
  launch->Tap("PlayBtn");
  ASSERT_TRUE(launch->ReachScene("GamePlay", 6.0));
  launch->Frame();
  EXPECT_FALSE(launch->Visible("TipNote")) << "seen once is enough";
}

TEST_F(Replay, ALevelWithoutATipShowsNone) {
  OpenMenu();
  launch->Tap("PlayBtn");
  ASSERT_TRUE(launch->ReachScene("GamePlay", 6.0));
  launch->Frame();
  EXPECT_FALSE(launch->Visible("TipNote"));
}

// One win at par, without a hint, completes all three challenges seeded one short of their
// targets; each Claim pays once, and after a relaunch the cards say Done and pay nothing more.
TEST_F(Replay, EachChallengeCompletesThroughPlayAndPaysOnceAcrossARelaunch) {
  for (int i = 0; i < Challenges::kCount; ++i)
    eng::Prefs::SetInt(Challenges::ProgressKey(i), Challenges::All()[static_cast<size_t>(i)].target - 1);
  OpenMenu();
  launch->Tap("FooterGoals");
  launch->Frame();
  const auto& cards = launch->Find("ChallengePanel")->GetComponent<ChallengeBoard>()->Cards;
  ASSERT_EQ(cards.size(), static_cast<size_t>(Challenges::kCount));
  for (int i = 0; i < Challenges::kCount; ++i) {
    EXPECT_FALSE(launch->Visible("ClaimBtn" + std::to_string(i))) << "challenge " << i << " is not reached yet";
    const int32_t target = Challenges::All()[static_cast<size_t>(i)].target;
    EXPECT_EQ(cards[static_cast<size_t>(i)].count->text, std::to_string(target - 1) + " / " + std::to_string(target));
  }

  tools::StartAutoplay(tools::AutoplaySettings::Quick());
  launch->Tap("FooterLevels");
  launch->Tap("PlayBtn");
  WinByAutoplay();
  ASSERT_EQ(Gpm().StarsEarned, 3);
  for (int i = 0; i < Challenges::kCount; ++i) EXPECT_TRUE(Challenges::Complete(i)) << "challenge " << i;
  launch->Tap("HomeBtn");
  ASSERT_TRUE(launch->ReachScene("MainMenu", 8.0));
  launch->Seconds(0.5);
  launch->Tap("FooterGoals");
  launch->Frame();

  int32_t coins = eng::Prefs::GetInt(Keys::Coins);
  for (int i = 0; i < Challenges::kCount; ++i) {
    const std::string claim = "ClaimBtn" + std::to_string(i);
    ASSERT_TRUE(launch->Visible(claim)) << "challenge " << i << " is reached";
    launch->Tap(claim);
    coins += Challenges::All()[static_cast<size_t>(i)].reward;
    EXPECT_EQ(eng::Prefs::GetInt(Keys::Coins), coins) << "challenge " << i << " pays its reward";
    EXPECT_FALSE(launch->Visible(claim)) << "and cannot pay again";
    EXPECT_EQ(MainMenu::Instance->Coins.front()->text, std::to_string(coins));
  }

  Relaunch();
  OpenMenu();
  launch->Tap("FooterGoals");
  launch->Frame();
  for (int i = 0; i < Challenges::kCount; ++i) {
    EXPECT_FALSE(launch->Visible("ClaimBtn" + std::to_string(i))) << "challenge " << i;
    EXPECT_TRUE(Challenges::Claimed(i));
    EXPECT_EQ(Challenges::Claim(i), 0) << "a claimed challenge pays nothing";
  }
  EXPECT_EQ(eng::Prefs::GetInt(Keys::Coins), coins);
}

}  // namespace
}  // namespace menus_test
