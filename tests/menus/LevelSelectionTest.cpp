// The level map: one button per layout, which levels are open, the marker and its animation
// on the furthest one, the best result's stars, the path up to it and the scroll to it,
// starting the level, and unlock-all; on maps of 10 and of 50 layouts.
#include <gtest/gtest.h>

#include "foundation/Keys.h"
#include "foundation/LevelResult.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenu.h"
#include "platform/engine/Prefs.h"
#include "tests/menus/MenusFixture.h"

namespace menus_test {
namespace {

// Runs the level map inside a launched menu scene and reads its state through the map's own lists.
// Open starts the game on a given set of layouts and finds the map; a test then stores progress in
// Prefs, calls Reopen so the map reads it, and lets time pass where the scroll and the path
// matter. Progress must be stored before Reopen to be seen. Levels are zero-based, so progress 9
// means the tenth button.
class LevelSelectionTest : public GameTest {
 protected:
  void SetUp() override { Open(GameContent()); }
  // Drops the running game before starting the next. The map pointer of the earlier launch is
  // stale from then on and is replaced at the end, so references into the old map must not be kept
  // across a call.
  void Open(const content::Content& c) {
    launch.reset();
    StartGame(c);
    launch->engine().LoadSceneNow(2);
    launch->Frame();
    map = launch->Find("LSPanel")->GetComponent<LevelSelection>();
    ASSERT_TRUE(map);
  }
  /// Shows the map again, as returning to it does, so it reads the progress anew.
  void Reopen() {
    map->gameObject().SetActive(false);
    map->gameObject().SetActive(true);
  }
  int Count(const std::vector<eng::Ref<eng::GameObject>>& list) const {
    int n = 0;
    for (auto& o : list) n += o->activeSelf() ? 1 : 0;
    return n;
  }
  LevelSelection* map = nullptr;
};

// The per-level lists must match the button count, as the tests below use one index across them.
// With 50 layouts, Chapter5 must exist and Chapter6 must not.
TEST_F(LevelSelectionTest, TheMapHasOneButtonPerLayoutWithAPartForEach) {
  for (int layouts : {10, 50}) {
    SCOPED_TRACE(layouts);
    Open(ContentWithLayouts(layouts));
    const size_t n = map->LevelBtns.size();
    EXPECT_EQ(n, static_cast<size_t>(layouts));
    EXPECT_EQ(map->LockImages.size(), n);
    EXPECT_EQ(map->HighLighter.size(), n);
    EXPECT_EQ(map->Anims.size(), n);
    EXPECT_EQ(map->StarRows.size(), n);
    EXPECT_EQ(map->LitStars.size(), n);
    EXPECT_EQ(map->Pars.size(), n);
    EXPECT_EQ(map->WhileLines.size(), n - 1);
    EXPECT_NE(launch->Find("Chapter" + std::to_string(layouts / 10)), nullptr) << "a sign per chapter of ten";
    EXPECT_EQ(launch->Find("Chapter" + std::to_string(layouts / 10 + 1)), nullptr);
    ASSERT_TRUE(map->FillerParent);
  }
}

struct MapCase {
  const char* what;
  int layouts;  // buttons on the map
  int stored;   // "UnlockLevel0"
  bool testing;
  // Counts only when testing is set; otherwise stored decides the furthest level.
  int levelNum;
  int furthest;  // the level shown open and highlighted
  float scroll;  // where the map settles
};

// The expected scroll is level / layouts, with 0.05 more from level 10 on: of 50 layouts, level 9
// gives 9/50 = 0.18, level 10 gives 0.2 + 0.05 = 0.25, and level 49 would give 1.03 but stops at
// 1.
TEST_F(LevelSelectionTest, LocksMarkerPathAndScrollFollowTheFurthestOpenLevel) {
  const MapCase cases[] = {
      {"nothing stored", 10, 0, false, 0, 0, 0.0f}, {"progress 9", 10, 9, false, 0, 9, 0.9f},
      {"testing mode", 10, 0, true, 7, 7, 0.7f},    {"nothing stored", 50, 0, false, 0, 0, 0.0f},
      {"progress 9", 50, 9, false, 0, 9, 0.18f},    {"progress 10", 50, 10, false, 0, 10, 0.25f},
      {"chapter 5", 50, 45, false, 0, 45, 0.95f},   {"every level open", 50, 49, false, 0, 49, 1.0f},
      {"testing mode", 50, 0, true, 7, 7, 0.14f},
  };
  int open = 0;
  for (const MapCase& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(c.layouts) + " layouts");
    if (open != c.layouts) Open(ContentWithLayouts(open = c.layouts));
    eng::Prefs::SetInt(Keys::UnlockLevel(0), c.stored);
    map->isTestingMode = c.testing;
    map->LevelNum = c.levelNum;
    // Cases share a map, and the map does not hide segments itself, so the 9 lit by progress 9
    // would still count in the testing case that expects 7. The scroll is set back for the same
    // reason.
    for (auto& line : map->WhileLines) line->SetActive(false);
    map->FillerParent->SetVerticalNormalizedPosition(0.0f);
    Reopen();

    EXPECT_EQ(map->UnlockLevels, c.furthest);
    for (size_t i = 0; i < map->LockImages.size(); ++i) {
      const bool open = static_cast<int>(i) <= c.furthest;
      EXPECT_EQ(map->LockImages[i]->activeSelf(), !open) << "lock " << i;
      EXPECT_EQ(map->StarRows[i]->activeSelf(), open) << "stars " << i;
      EXPECT_EQ(map->HighLighter[i]->activeSelf(), static_cast<int>(i) == c.furthest) << "marker " << i;
      EXPECT_EQ(map->Anims[i]->enabled(), static_cast<int>(i) == c.furthest) << "animation " << i;
    }
    // Stops just short of the 1 s delay; the further 1.1 s brings the total to 2.05 s, by which
    // time both the scroll and the path must have finished.
    launch->Seconds(0.95);
    EXPECT_EQ(map->FillerParent->verticalNormalizedPosition(), 0.0f) << "the scroll waits 1 s";
    EXPECT_EQ(Count(map->WhileLines), 0);
    launch->Seconds(1.1);
    EXPECT_NEAR(map->FillerParent->verticalNormalizedPosition(), c.scroll, 1e-4f);
    EXPECT_EQ(Count(map->WhileLines), c.furthest);
    for (int i = 0; i < c.furthest; ++i) EXPECT_TRUE(map->WhileLines[i]->activeSelf()) << "segment " << i;
  }
}

TEST_F(LevelSelectionTest, ScrollTargetIsTheLevelOverTheButtonCountAndAStepMorePastTheTenth) {
  struct Case {
    int buttons, level;
    float target;
  };
  const Case cases[] = {{20, 0, 0.0f},
                        {20, 1, 0.05f},
                        {20, 9, 0.45f},
                        {20, 10, 0.55f},
                        {20, 15, 0.8f},
                        {20, 19, 1.0f},
                        {10, 0, 0.0f},
                        {10, 1, 0.1f},
                        {10, 9, 0.9f},
                        {50, 0, 0.0f},
                        {50, 9, 0.18f},
                        {50, 10, 0.25f},
                        {50, 45, 0.95f},
                        {50, 47, 0.99f},
                        // past the map's end the target stops at its top
                        {50, 48, 1.0f},
                        {50, 49, 1.0f},
                        // a longer map keeps the fifty-level map's step, so its last level is as near the top
                        {100, 10, 0.125f},
                        {100, 98, 1.0f},
                        {200, 10, 0.0625f},
                        {200, 196, 0.9925f}};
  for (const Case& c : cases)
    EXPECT_NEAR(LevelSelection::ScrollTarget(c.level, c.buttons), c.target, 1e-6f) << c.level << " of " << c.buttons;
}

TEST_F(LevelSelectionTest, EachOpenLevelShowsItsBestResultAsStarsAgainstPar) {
  Open(ContentWithLayouts(50));
  const std::vector<int32_t>& par = map->Pars;
  ASSERT_EQ(par.size(), 50u);
  struct Case {
    int level;
    int32_t stored;  // "BestMoves0_<level>", 0 for none
    int stars;
  };
  // A result at or under par earns three stars, par + 2 earns two and par + 3 one. Zero means no
  // result, and a negative value must show no stars either.
  const Case cases[] = {{0, par[0], 3},           {1, par[1] + 2, 2}, {2, par[2] + 3, 1}, {3, 0, 0},
                        {4, -7, 0} /* damaged */, {12, 1, 3},         {47, par[47], 3} /* open, far up */};
  for (const Case& c : cases) eng::Prefs::SetInt(LevelResult::BestKey(0, c.level), c.stored);
  eng::Prefs::SetInt(Keys::UnlockLevel(0), 47);
  Reopen();
  for (const Case& c : cases) {
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(map->LitStars[static_cast<size_t>(c.level)][static_cast<size_t>(k)]->activeSelf(), k < c.stars)
          << "level " << c.level << " star " << k;
  }
  EXPECT_FALSE(map->StarRows[48]->activeSelf()) << "a locked level shows no stars";
  EXPECT_EQ(eng::Prefs::GetInt(LevelResult::BestKey(0, 4), 0), -7) << "reading leaves the save alone";
}

TEST_F(LevelSelectionTest, PathSegmentsAreNeverHiddenByTheMap) {
  eng::Prefs::SetInt(Keys::UnlockLevel(0), 5);
  Reopen();
  launch->Seconds(2.1);
  // Progress drops from 5 to 2, yet the five segments lit by the first visit must stay lit; a map
  // that cleared its path would show 2.
  eng::Prefs::SetInt(Keys::UnlockLevel(0), 2);
  Reopen();
  launch->Seconds(2.1);
  EXPECT_EQ(Count(map->WhileLines), 5);
}

TEST_F(LevelSelectionTest, PlayStartsTheFurthestOpenLevelThroughTheLoadingPanel) {
  eng::Prefs::SetInt(Keys::UnlockLevel(0), 4);
  Reopen();
  launch->audio().ClearPlayed();
  map->SelectLevel();
  EXPECT_EQ(MainMenu::LevelSelected, 4);
  EXPECT_EQ(MainMenu::Instance->CurrentPanel, PanelType::Loading);
  EXPECT_TRUE(launch->Visible("LoadingPanel"));
  EXPECT_FALSE(launch->Visible("LSPanel"));
  EXPECT_EQ(launch->ClipsPlayedOn("BtnSorce"), std::vector<std::string>{"ClickSelect"});
}

TEST_F(LevelSelectionTest, TestingModeStartsItsOwnLevel) {
  map->isTestingMode = true;
  map->LevelNum = 7;
  Reopen();
  map->SelectLevel();
  EXPECT_EQ(MainMenu::LevelSelected, 7);
}

TEST_F(LevelSelectionTest, EveryOpenLevelButtonStartsItsLevelAndALockedOneShakes) {
  eng::Prefs::SetInt(Keys::UnlockLevel(0), 2);
  Reopen();
  launch->Seconds(2.1);
  // Progress 2 opens indices 0 to 2, so index 5 is locked and pressing it must not change the
  // panel.
  map->LevelBtns[5]->onClick();  // locked
  EXPECT_EQ(MainMenu::Instance->CurrentPanel, PanelType::LevelSelection);
  eng::Transform& lock = map->LockImages[5]->transform();
  // Looks mid-shake at 0.1 s and again at 0.5 s, when the scale must be back at one.
  launch->Seconds(0.1);
  EXPECT_NE(lock.localScale(), glm::vec3(1.0f)) << "a locked level shakes its lock";
  launch->Seconds(0.4);
  EXPECT_EQ(lock.localScale(), glm::vec3(1.0f));
  // Button names count from 1, so Level2 is index 1.
  launch->Tap("Level2");  // open, but not the furthest: a replay
  EXPECT_EQ(MainMenu::Instance->CurrentPanel, PanelType::Loading);
  EXPECT_EQ(MainMenu::LevelSelected, 1);
}

TEST_F(LevelSelectionTest, UnlockAllStoresTheLastLevelAndShowsItNextTime) {
  map->UnlockAllLevels();
  // Progress holds the highest open index, not a count: ten buttons store 9.
  const int last = static_cast<int>(map->LevelBtns.size()) - 1;
  EXPECT_EQ(eng::Prefs::GetInt(Keys::UnlockLevel(0)), last);
  EXPECT_TRUE(map->LockImages[1]->activeSelf()) << "the map is not redrawn at once";
  Reopen();
  EXPECT_EQ(Count(map->LockImages), 0);
  EXPECT_EQ(eng::Prefs::GetInt(Keys::UnlockLevel(1)), 0) << "other modes keep their own progress";
}

TEST_F(LevelSelectionTest, BackShowsTheMapAndSetLevelsDataTakesEachButtonsAnimation) {
  MainMenu::Instance->ChallengesOn();
  map->BackLevels();
  // The panel value says MainMenu although the level map is what shows; the panel rule treats both
  // values alike.
  EXPECT_EQ(MainMenu::Instance->CurrentPanel, PanelType::MainMenu);
  EXPECT_TRUE(launch->Visible("LSPanel"));
  EXPECT_FALSE(launch->Visible("ChallengePanel"));

  const auto before = map->Anims;
  // Emptied first, so the comparison shows that SetLevelsData refills the list in the same order.
  map->Anims.clear();
  map->SetLevelsData();
  EXPECT_EQ(map->Anims, before);
}

}  // namespace
}  // namespace menus_test
