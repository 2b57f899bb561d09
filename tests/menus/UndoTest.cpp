// Taking a move back through the level's Undo button: the board comes back exactly as it was
// before the move (a rope the move released included, every particle where it was), the
// move still counts, and the button has nothing more to take back.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/Keys.h"
#include "gameplay/BoardUndo.h"
#include "gameplay/BoardView.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelHint.h"
#include "gameplay/ObjectDragger.h"
#include "menus/MainMenu.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/menus/MenusFixture.h"
#include "tools/AutoPlay.h"

namespace menus_test {
namespace {

class Undo : public GameTest {
 protected:
  void SetUp() override { StartGame(); }
  GamePlayManager& Gpm() { return *GamePlayManager::instance; }
  planner::Puzzle Board() {
    planner::Puzzle p;
    EXPECT_TRUE(planner::BoardView::OfOpenLevel().ReadPuzzle(p)) << "every head rests on a socket";
    return p;
  }
  bool UndoReady() {
    eng::GameObject* b = launch->Find("UndoBtn");
    return b && b->activeInHierarchy() && b->GetComponent<ui::Button>()->interactable;
  }
  /// Taps `button` and waits for the level to be built anew, as an undo or a restart builds it.
  bool TapAndRebuild(const std::string& button) {
    const GamePlayManager* old = &Gpm();
    launch->Tap(button);
    return launch->RunUntil([&] { return GamePlayManager::instance && GamePlayManager::instance.get() != old; }, 2.0);
  }
  /// Opens level `index` from the map and lets the autoplayer make its first move there;
  /// true when that move released a rope and left the level unwon.
  bool FirstMoveReleasesARope(int index, planner::Puzzle& before) {
    eng::Prefs::SetInt(Keys::UnlockLevel(0), index);
    launch->engine().LoadSceneNow(2);
    launch->Seconds(0.5);
    tools::AutoplaySettings quick = tools::AutoplaySettings::Quick();
    quick.maxMoves = 1;
    eng::Ref<tools::AutoPlay> autoplay = tools::StartAutoplay(quick);
    launch->Tap("PlayBtn");
    if (!launch->ReachScene("GamePlay", 6.0)) return false;
    launch->RunUntil([&] { return Gpm().MovesMade == 0 && launch->Visible("HudMovesText"); }, 2.0);
    launch->RunUntil([&] { return autoplay->status() == tools::AutoPlay::Status::Playing; }, 5.0);
    before = Board();
    launch->RunUntil([&] { return autoplay->status() != tools::AutoPlay::Status::Playing; }, 10.0);
    eng::Destroy(&autoplay->gameObject());
    launch->Seconds(2.0);  // the release, and its removal
    return Gpm().MovesMade == 1 && !Gpm().isCompleted && Board().presentCount() < before.presentCount();
  }
};

TEST_F(Undo, TakesBackAMoveThatReleasedARopeAndPutsEveryParticleBack) {
  planner::Puzzle before;
  int level = -1;
  for (int i = 1; i < 10 && level < 0; ++i)
    if (FirstMoveReleasesARope(i, before)) level = i;
  ASSERT_GE(level, 0) << "a first move that releases a rope";
  ASSERT_TRUE(UndoReady());
  const std::optional<uint64_t> kept = BoardUndo::LastKeptHash(level);
  ASSERT_TRUE(kept);

  ASSERT_TRUE(TapAndRebuild("UndoBtn"));
  EXPECT_EQ(BoardUndo::RestoredHash(), kept) << "the board and every particle as they were before the move";
  launch->Frame();
  const planner::Puzzle after = Board();
  ASSERT_EQ(after.ropes.size(), before.ropes.size());
  EXPECT_EQ(after.presentCount(), before.presentCount()) << "the released rope is back";
  for (size_t r = 0; r < before.ropes.size(); ++r) {
    EXPECT_EQ(after.ropes[r].present, before.ropes[r].present) << "rope " << r;
    if (!before.ropes[r].present) continue;
    EXPECT_EQ(after.ropes[r].at[0], before.ropes[r].at[0]) << "rope " << r;
    EXPECT_EQ(after.ropes[r].at[1], before.ropes[r].at[1]) << "rope " << r;
  }
  EXPECT_EQ(MainMenu::LevelSelected, level);
  EXPECT_EQ(Gpm().MovesMade, 1) << "a move taken back still counts";
  EXPECT_FALSE(UndoReady()) << "nothing more to take back";
  launch->Seconds(2.5);
  EXPECT_EQ(Board().presentCount(), before.presentCount()) << "the board stays as it was";

  // The level is still won from here, and the move taken back counts against par.
  tools::StartAutoplay(tools::AutoplaySettings::Quick());
  ASSERT_TRUE(launch->RunUntil([&] { return launch->Visible("NextBtn"); }, 60.0));
  EXPECT_GT(Gpm().MovesMade, GameContent().levels[static_cast<size_t>(level)].par);
  EXPECT_FALSE(launch->Visible("UndoBtn") && UndoReady()) << "no undo after the win";
}

TEST_F(Undo, HasNothingToTakeBackBeforeTheFirstMoveOrAfterARestart) {
  planner::Puzzle before;
  launch->engine().LoadSceneNow(2);
  launch->Seconds(0.5);
  launch->Tap("PlayBtn");
  ASSERT_TRUE(launch->ReachScene("GamePlay", 6.0));
  launch->Seconds(2.5);
  EXPECT_FALSE(UndoReady()) << "no move yet";
  launch->Tap("UndoBtn");
  launch->Seconds(0.2);
  EXPECT_EQ(launch->scene(), "GamePlay");
  EXPECT_EQ(Gpm().MovesMade, 0);

  FirstMoveReleasesARope(2, before);
  ASSERT_TRUE(UndoReady());
  ASSERT_TRUE(TapAndRebuild("RestartBtn"));
  launch->Frame();
  EXPECT_EQ(Gpm().MovesMade, 0);
  EXPECT_FALSE(UndoReady()) << "a restart starts the level afresh";
}

// A hint is not given back by taking a move back: the free hint stays used, and the win still
// counts as one with a hint.
TEST_F(Undo, KeepsTheHintsShownBeforeIt) {
  eng::Prefs::SetInt(Keys::UnlockLevel(0), 1);
  launch->engine().LoadSceneNow(2);
  launch->Seconds(0.5);
  launch->Tap("PlayBtn");
  ASSERT_TRUE(launch->ReachScene("GamePlay", 6.0));
  launch->Seconds(2.5);
  auto* hint = launch->Find("LevelHint")->GetComponent<LevelHint>();
  ASSERT_TRUE(hint->FreeHintAvailable());
  launch->Tap("HintBtn");
  ASSERT_TRUE(launch->RunUntil([&] { return hint->hintsShown() == 1; }, 3.0));
  tools::AutoplaySettings quick = tools::AutoplaySettings::Quick();
  quick.maxMoves = 1;
  quick.firstMoveAt = 0.0;
  eng::Ref<tools::AutoPlay> autoplay = tools::StartAutoplay(quick);
  ASSERT_TRUE(launch->RunUntil([&] { return Gpm().MovesMade == 1 && !ObjectDragger::DraggingRope; }, 10.0));
  eng::Destroy(&autoplay->gameObject());
  launch->Seconds(0.5);
  if (Gpm().isCompleted) GTEST_SKIP() << "the move won the level";
  ASSERT_TRUE(UndoReady());
  ASSERT_TRUE(TapAndRebuild("UndoBtn"));
  launch->Frame();
  hint = launch->Find("LevelHint")->GetComponent<LevelHint>();
  EXPECT_EQ(hint->hintsShown(), 1);
  EXPECT_FALSE(hint->FreeHintAvailable()) << "the free hint was used before the undo";
}

}  // namespace
}  // namespace menus_test
