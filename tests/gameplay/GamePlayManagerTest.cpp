// The level scene's controller: which layout a level index opens, the win sequence, the
// analytics gate, moving on, going home and restarting.
#include <gtest/gtest.h>

#include "ads/AdmobAdsManagerStatics.h"
#include "foundation/Keys.h"
#include "foundation/SharedStatics.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/ui/Text.h"
#include "tests/gameplay/LevelFixture.h"

namespace {

using level::LevelScene;

// A plan without nodes or ropes, for tests that need just the manager and its buttons. The count
// says how many layout objects the manager gets: with 10, the fixture builds the first one and
// adds nine hidden ones.
level::LayoutPlan Empty(int layouts = 10) {
  level::LayoutPlan plan;
  plan.layouts = layouts;
  return plan;
}

// `selected` counts from zero and the label from one. In the table the expected layout is the
// remainder of `selected` by `layouts`: 51 of 10 opens layout 1, 99 of 50 opens layout 49.
struct IndexCase {
  int32_t selected;
  int layout;
  std::string label;
  int layouts = 10;
};
class LayoutIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(LayoutIndex, OpensOneLayoutAndLabelsTheLevel) {
  test::TestDriver driver;
  level::ResetStatics();
  // Has to stand between the reset and the scene: the fixture's constructor keeps statics as it
  // finds them, and the manager picks its layout from this value.
  MainMenuStatics::LevelSelected = GetParam().selected;
  LevelScene scene(driver, Empty(GetParam().layouts));
  // Goes through all the layouts, so a second one left open fails the test just as a wrong one
  // does.
  for (int i = 0; i < GetParam().layouts; ++i)
    EXPECT_EQ(scene.layouts[i]->activeSelf(), i == GetParam().layout) << "layout " << i;
  EXPECT_EQ(scene.gpm->LevelNumber->text, GetParam().label);
  EXPECT_EQ(scene.gpm->CurrentLevel, GetParam().selected + 1);
}

// Index 50 and above once opened no layout, an empty board that could never be won; the
// layouts now repeat in order there too.
INSTANTIATE_TEST_SUITE_P(Table, LayoutIndex,
                         ::testing::Values(IndexCase{0, 0, "Level :1"}, IndexCase{9, 9, "Level :10"},
                                           IndexCase{10, 0, "Level :11"}, IndexCase{49, 9, "Level :50"},
                                           IndexCase{50, 0, "Level :51"}, IndexCase{51, 1, "Level :52"},
                                           IndexCase{99, 9, "Level :100"}, IndexCase{0, 0, "Level :1", 50},
                                           IndexCase{49, 49, "Level :50", 50}, IndexCase{50, 0, "Level :51", 50},
                                           IndexCase{99, 49, "Level :100", 50}),
                         [](const auto& info) {
                           // The layout count belongs in the name because 0, 49, 50 and 99 are
                           // tried with both 10 and 50 layouts, and gtest needs distinct names
                           // within a suite.
                           return "Selected" + std::to_string(info.param.selected) + "Of" +
                                  std::to_string(info.param.layouts);
                         });

TEST(LevelStart, DressesTheBoardShowsTheBalanceAndPlaysTheTestLayoutInTestMode) {
  test::TestDriver driver;
  level::ResetStatics();
  eng::Prefs::SetInt(Keys::Coins, 321);
  MainMenuStatics::LevelSelected = 4;
  StoreStatics::SelectedBg = 1;
  LevelScene scene(driver, Empty());
  EXPECT_EQ(scene.gpm->CoinsTxt->text, "321");
  EXPECT_EQ(scene.gpm->BaseObject->sharedMaterial(), scene.gpm->BaseMaterials[1]) << "the skin itself, no copy";
  // Test mode is read at start; a second set-up with it on opens TestLevel as well.
  scene.gpm->isTestMode = true;
  // LevelSelected is still 4 here, which would read "Level :5", so the label "Level :8" can come
  // from TestLevel alone (7 + 1).
  scene.gpm->TestLevel = 7;
  scene.gpm->LevelSetUp();
  EXPECT_TRUE(scene.layouts[7]->activeSelf());
  EXPECT_EQ(scene.gpm->LevelNumber->text, "Level :8");
}

class WinSequence : public ::testing::Test {
 protected:
  void SetUp() override {
    level::ResetStatics();
    // Stored before the scene is built, so the coin label starts at 100. The win test relies on
    // that to tell the stored balance, which grows at once, from the label, which stays.
    eng::Prefs::SetInt(Keys::Coins, 100);
    scene = std::make_unique<LevelScene>(driver, Empty());
    driver.Frames(3);
  }
  test::TestDriver driver;
  std::unique_ptr<LevelScene> scene;
};

// Follows one win from the call to the panel. What is checked before the first RunUntil must have
// happened inside LevelComplate itself, since no frame has run in between.
TEST_F(WinSequence, PaysTheRewardAtOnceAndShowsThePanelTwoSecondsLater) {
  GamePlayManager& gpm = *scene->gpm;
  gpm.LevelComplate();
  EXPECT_TRUE(gpm.isCompleted) << "set inside the call";
  EXPECT_FLOAT_EQ(audio::AudioListener::volume(), 0.0f);
  auto& jingle = *scene->sound->WinFailSource;
  EXPECT_TRUE(jingle.isPlaying());
  EXPECT_TRUE(jingle.loop);
  EXPECT_TRUE(gpm.CompletePrticles->activeSelf());
  EXPECT_GE(gpm.LevelRewardInt, 10);
  EXPECT_LE(gpm.LevelRewardInt, 24);
  const int32_t paid = eng::Prefs::GetInt(Keys::Coins, 0);
  // The payment has two parts, the random reward and the star bonus; leaving out the bonus here
  // would make the sum wrong whenever stars pay something.
  EXPECT_EQ(paid, 100 + gpm.LevelRewardInt + gpm.StarBonus);
  EXPECT_EQ(gpm.CoinsTxt->text, "100") << "the manager leaves the label to the HUD's counter";

  const double start = level::Now();
  // The repeated calls must neither pay again nor start the wait afresh. If the one about a second
  // in restarted it, the panel would come near 3.0 s and miss the 2.0 s checked below.
  gpm.LevelComplate();  // again, same frame
  driver.RunUntil([&] { return level::Now() - start >= 1.0; }, 5.0);
  gpm.LevelComplate();  // again, later
  EXPECT_EQ(eng::Prefs::GetInt(Keys::Coins, 0), paid);
  ASSERT_TRUE(driver.RunUntil([&] { return gpm.CompletePanel->activeSelf(); }, 5.0));
  // One frame of tolerance, because the panel's state is looked at between frames; the tiny extra
  // absorbs rounding in the summed times.
  EXPECT_NEAR(level::Now() - start, 2.0, driver.frameTime() + 1e-9);
}

TEST_F(WinSequence, ThePanelWaitsWhileTheGameIsPaused) {
  scene->gpm->LevelComplate();
  scene->gpm->Settingbtn();
  // Three seconds is longer than the panel's two-second delay, so a delay that ignored the stopped
  // clock would have opened the panel by now.
  driver.Seconds(3.0);
  EXPECT_FALSE(scene->gpm->CompletePanel->activeSelf());
  scene->gpm->SettingOff();
  // No unpaused frame ran before the settings opened, so the whole two seconds are still to come,
  // plus a small margin.
  driver.Seconds(2.1);
  EXPECT_TRUE(scene->gpm->CompletePanel->activeSelf());
}

TEST(WinReward, StaysBetweenTenAndTwentyFour) {
  // Both start outside the reward's range on the far side, so the first draw replaces them.
  int lowest = 100, highest = 0;
  for (uint64_t seed = 0; seed < 40; ++seed) {
    test::TestDriver driver;
    level::ResetStatics();
    LevelScene scene(driver, Empty(1), false);
    // Seeded after the scene is built, so random numbers drawn while building cannot shift the one
    // used for the reward.
    eng::Random::Seed(seed);
    scene.gpm->LevelComplate();
    lowest = std::min(lowest, scene.gpm->LevelRewardInt);
    highest = std::max(highest, scene.gpm->LevelRewardInt);
  }
  EXPECT_GE(lowest, 10);
  EXPECT_LE(highest, 24);
  // Guards against a constant reward, which would pass both range checks.
  EXPECT_LT(lowest, highest);
}

struct GateCase {
  bool ready;
  eng::NetworkReachability net;
  bool sent;
};
class AnalyticsGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(AnalyticsGate, LevelEventsNeedTheGateAndANetwork) {
  test::TestDriver driver;
  level::ResetStatics();
  analytics::Analytics::Get().Start(driver.dataDir());
  analytics::Analytics::Get().SetAnalyticsCollectionEnabled(true);
  // The gate and the network state are set before the scene exists because the "Started" event
  // belongs to the level's opening; set later, they could not decide whether it is sent.
  AdmobAdsManagerStatics::Check_Firebase = GetParam().ready;
  eng::Application::SetInternetReachability(GetParam().net);
  LevelScene scene(driver, Empty());
  scene.gpm->LevelComplate();
  // Runs past the two-second panel delay, so an event sent as late as the panel would be in the
  // list too.
  driver.Seconds(2.1);
  std::vector<std::string> names;
  // Events are read back from the directory given to Start, and the whole list is compared, so
  // order, duplicates and extra events matter as well.
  for (const auto& e : analytics::Analytics::ReadEvents(driver.dataDir())) names.push_back(e.name);
  const std::vector<std::string> expected =
      GetParam().sent ? std::vector<std::string>{"Level_1_Started", "Level_1_Completed"} : std::vector<std::string>{};
  EXPECT_EQ(names, expected);
}

// The last two rows each take away one condition and keep the other, which shows that the gate and
// the network are both needed.
INSTANTIATE_TEST_SUITE_P(
    Table, AnalyticsGate,
    ::testing::Values(GateCase{true, eng::NetworkReachability::ReachableViaLocalAreaNetwork, true},
                      GateCase{true, eng::NetworkReachability::ReachableViaCarrierDataNetwork, true},
                      GateCase{true, eng::NetworkReachability::NotReachable, false},
                      GateCase{false, eng::NetworkReachability::ReachableViaLocalAreaNetwork, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// `progress` is the stored furthest level and `selected` the level being played, both from zero.
// `log` holds the unlock lines expected from the win, empty when nothing is unlocked, and
// `selectedAfter` is the level Next moves to.
struct ProgressCase {
  int32_t progress, selected;
  int32_t progressAfter, selectedAfter;
  std::vector<std::string> log;
  int layouts = 10;
};
class WinProgress : public ::testing::TestWithParam<ProgressCase> {};

// The unlock once came only with Next, so Home, Restart or a closed game after a win lost
// it; the win now raises the progress when it pays, and Next leaves it alone.
TEST_P(WinProgress, TheWinRaisesProgressOnlyFromTheFurthestLevelAndNextNeverRaisesItAgain) {
  test::TestDriver driver;
  level::ResetStatics();
  const ProgressCase& c = GetParam();
  eng::Prefs::SetInt("UnlockLevel0", c.progress);
  MainMenuStatics::LevelSelected = c.selected;
  LevelScene scene(driver, Empty(c.layouts));
  // Drops what building the scene logged, so the lines gathered below come from the win.
  eng::Debug::ClearCaptured();
  scene.gpm->LevelComplate();
  EXPECT_EQ(eng::Prefs::GetInt("UnlockLevel0", 0), c.progressAfter) << "kept when the reward is paid";
  // The win may log other things, so just the lines with the two unlock prefixes are compared.
  std::vector<std::string> unlockLines;
  for (const std::string& line : eng::Debug::CapturedTexts())
    if (line.rfind("Level Unlock", 0) == 0 || line.rfind("UnlockLevel:", 0) == 0) unlockLines.push_back(line);
  EXPECT_EQ(unlockLines, c.log);
  eng::Debug::ClearCaptured();
  // Called without a frame after the win, so the unlock checked above cannot have depended on the
  // panel or on any delay.
  scene.gpm->NextLevel();
  EXPECT_EQ(eng::Prefs::GetInt("UnlockLevel0", 0), c.progressAfter) << "Next raises nothing more";
  EXPECT_EQ(MainMenuStatics::LevelSelected, c.selectedAfter);
  // After the second clearing the whole log must be empty, not just free of unlock lines: Next is
  // expected to log nothing at all.
  EXPECT_EQ(eng::Debug::CapturedTexts(), std::vector<std::string>{});
  EXPECT_DOUBLE_EQ(eng::Time::timeScale(), 1.0);
  // The win set the volume to 0 and started a looping jingle; Next has to undo both in the call,
  // since no frame follows before these checks.
  EXPECT_FLOAT_EQ(audio::AudioListener::volume(), 1.0f);
  EXPECT_EQ(scene.loading->Next_Scene, "GamePlay");
  EXPECT_TRUE(scene.loading->gameObject().activeSelf());
  EXPECT_FALSE(scene.sound->WinFailSource->gameObject().activeSelf());
  EXPECT_FALSE(scene.sound->WinFailSource->isPlaying());
}

// Level 3 won at progress 3 raises it to 4, while at progress 5 it stays 5. The last layout
// unlocks nothing: 9 stays 9 with 10 layouts but becomes 10 with 50. Next stops at index 50, so 50
// stays 50.
INSTANTIATE_TEST_SUITE_P(
    Table, WinProgress,
    ::testing::Values(ProgressCase{3, 3, 4, 4, {"Level Unlock 3", "UnlockLevel:4Num:4"}}, ProgressCase{5, 3, 5, 4, {}},
                      ProgressCase{8, 8, 9, 9, {"Level Unlock 8", "UnlockLevel:9Num:9"}}, ProgressCase{9, 9, 9, 10, {}},
                      ProgressCase{0, 50, 1, 50, {"Level Unlock 0", "UnlockLevel:1Num:1"}},
                      ProgressCase{9, 9, 10, 10, {"Level Unlock 9", "UnlockLevel:10Num:10"}, 50},
                      ProgressCase{48, 48, 49, 49, {"Level Unlock 48", "UnlockLevel:49Num:49"}, 50},
                      ProgressCase{49, 49, 49, 50, {}, 50}),
    [](const auto& info) {
      return "Progress" + std::to_string(info.param.progress) + "Selected" + std::to_string(info.param.selected) +
             "Of" + std::to_string(info.param.layouts);
    });

// Leaving a won level by any way but Next keeps what the win unlocked.
TEST(WinProgress, HomeAndRestartAfterAWinKeepTheUnlock) {
  // Home and restart each get their own driver and scene, so the unlock stored by the first pass
  // is reset to 2 before the second.
  for (bool home : {true, false}) {
    SCOPED_TRACE(home ? "home" : "restart");
    test::TestDriver driver;
    level::ResetStatics();
    eng::Prefs::SetInt("UnlockLevel0", 2);
    MainMenuStatics::LevelSelected = 2;
    LevelScene scene(driver, Empty());
    scene.gpm->LevelComplate();
    driver.Seconds(2.1);
    if (home)
      scene.gpm->Home();
    else
      scene.gpm->RestartFun();
    driver.Frame();
    // Read after one more frame, so a write made while the scene is being left would show here
    // too.
    EXPECT_EQ(eng::Prefs::GetInt("UnlockLevel0", 0), 3);
  }
}

// With par 5 the rows give three stars for 5 moves, two for 6 and 7, and one for 8. The best is
// replaced by a lower count (9 becomes 7) and kept against a higher one (6 stays after 8); a
// stored -3 counts as no best.
struct StarCase {
  int32_t moves, par;
  int stars;
  int32_t bestBefore, bestAfter;  // "BestMoves0_<level>", 0 for none
  std::string movesText;
};
class WinStars : public ::testing::TestWithParam<StarCase> {};

TEST_P(WinStars, TheCompletePanelLightsTheStarsOfTheMovesAgainstParAndTheBestIsKept) {
  test::TestDriver driver;
  level::ResetStatics();
  const StarCase& c = GetParam();
  MainMenuStatics::LevelSelected = 13;  // layout 3 of 10, played again
  // A zero is not written at all, so those rows start with the key missing.
  if (c.bestBefore) eng::Prefs::SetInt("BestMoves0_13", c.bestBefore);
  LevelScene scene(driver, Empty());
  GamePlayManager& gpm = *scene.gpm;
  // The other layouts get a par so high that reading the wrong entry would give three stars and
  // "par 99". Index 13 itself lies outside these ten entries; the par has to be taken by layout,
  // 13 % 10 = 3.
  gpm.LevelPars.assign(10, 99);
  gpm.LevelPars[3] = c.par;
  // The fixture leaves the stars, pars and moves text unset, so they are added here, before the
  // win uses them. The stars start dark so that a lit one is the manager's doing.
  for (int i = 0; i < 3; ++i) {
    gpm.CompleteStars.push_back(eng::GameObject::Create("Lit" + std::to_string(i)));
    gpm.CompleteStars.back()->SetActive(false);
  }
  gpm.MovesTxt = eng::GameObject::Create("MovesText")->AddComponent<ui::Text>();
  // Set by hand because this scene has no rope to drag.
  gpm.MovesMade = c.moves;
  gpm.LevelComplate();
  EXPECT_EQ(gpm.StarsEarned, c.stars);
  EXPECT_EQ(eng::Prefs::GetInt("BestMoves0_13", 0), c.bestAfter) << "kept with the reward, as the level played";
  // A default of -1 tells a missing key from a stored zero.
  EXPECT_EQ(eng::Prefs::GetInt("BestMoves0_3", -1), -1) << "the level that shows layout 3 first keeps its own";
  // Just short of the two-second delay, to catch stars that light before their panel.
  driver.Seconds(1.9);
  EXPECT_FALSE(gpm.CompleteStars[0]->activeSelf()) << "the stars light with the panel";
  ASSERT_TRUE(driver.RunUntil([&] { return gpm.CompletePanel->activeSelf(); }, 1.0));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(gpm.CompleteStars[i]->activeSelf(), i < c.stars) << "star " << i;
  EXPECT_EQ(gpm.MovesTxt->text, c.movesText);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WinStars,
    ::testing::Values(StarCase{5, 5, 3, 0, 5, "5 moves / par 5"}, StarCase{6, 5, 2, 0, 6, "6 moves / par 5"},
                      StarCase{7, 5, 2, 9, 7, "7 moves / par 5"}, StarCase{8, 5, 1, 6, 6, "8 moves / par 5"},
                      StarCase{1, 1, 3, 0, 1, "1 move / par 1"}, StarCase{9, 1, 1, -3, 9, "9 moves / par 1"}),
    [](const auto& info) { return std::to_string(info.param.moves) + "MovesPar" + std::to_string(info.param.par); });

TEST(WinStars, EveryPickUpOfAHeadIsAMoveUntilTheWin) {
  test::TestDriver driver;
  level::ResetStatics();
  level::LayoutPlan plan;
  plan.nodes = {{-2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}};
  plan.ropes = {{0, 1}};
  plan.tangle = false;
  LevelScene scene(driver, plan);
  // Gives the heads time to settle on their start nodes before the first press.
  driver.Seconds(1.0);
  scene.Drag(scene.ropes[0].b, scene.nodes[2].position());
  scene.Drag(scene.ropes[0].b, scene.nodes[2].position());  // back onto its own node: a tap
  EXPECT_EQ(scene.gpm->MovesMade, 2);
  scene.gpm->LevelComplate();
  // Node 1 has been free since the other head left it, so this drag is not refused for want of a
  // free node; the count stays at 2 because the level is won.
  scene.Drag(scene.ropes[0].a, scene.nodes[1].position());
  EXPECT_EQ(scene.gpm->MovesMade, 2) << "moves after the win do not count";
}

TEST(LevelButtons, HomeFromTheOpenSettingsResumesAndLeavesThroughTheLoadingPanel) {
  test::TestDriver driver;
  level::ResetStatics();
  LevelScene scene(driver, Empty());
  scene.gpm->Settingbtn();
  EXPECT_DOUBLE_EQ(eng::Time::timeScale(), 0.0);
  EXPECT_TRUE(scene.gpm->SettingPanel->activeSelf());
  scene.gpm->Home();
  // Checked without a frame in between, so Home must restart the clock and close the settings
  // itself.
  EXPECT_DOUBLE_EQ(eng::Time::timeScale(), 1.0);
  EXPECT_FALSE(scene.gpm->SettingPanel->activeSelf());
  EXPECT_EQ(scene.loading->Next_Scene, "MainMenu");
  EXPECT_TRUE(scene.loading->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(audio::AudioListener::volume(), 1.0f);
}

// The fixture hands the manager no store, so the three calls must get through without one; the
// clock check shows that none of them left the game paused.
TEST(LevelButtons, StoreButtonsDoNothingWithoutAStore) {
  test::TestDriver driver;
  level::ResetStatics();
  LevelScene scene(driver, Empty());
  scene.gpm->StoreOn();
  scene.gpm->StoreInGp();
  scene.gpm->StoreOff();
  driver.Frame();
  EXPECT_DOUBLE_EQ(eng::Time::timeScale(), 1.0);
}

// Restart reloads the level scene; it must not carry the paused clock, the silenced listener
// or the looping win jingle into it. With sound switched off the listener stays silent.
struct RestartCase {
  bool won, settingsOpen, soundOff;
};
class Restart : public ::testing::TestWithParam<RestartCase> {};

TEST_P(Restart, ReloadsTheSceneWithTheClockAndSoundOfANewLevel) {
  test::TestDriver driver;
  level::ResetStatics();
  const RestartCase& c = GetParam();
  if (c.soundOff) eng::Prefs::SetInt(Keys::SoundStatus, 1);
  std::unique_ptr<LevelScene> scene;
  // The entry rebuilds the scene into the same pointer, so loading "GamePlay" again, as a restart
  // does, runs this builder a second time and replaces the fixture's scene object.
  driver.engine().SetBuildList({{"GamePlay", [&] { scene = std::make_unique<LevelScene>(driver, Empty()); }}});
  driver.engine().LoadSceneNow(0);
  driver.Frames(2);
  // Kept for its address alone, to compare with the new manager; it must not be dereferenced once
  // the scene has been reloaded.
  GamePlayManager* first = scene->gpm;
  audio::AudioSource* jingle = SoundManager::Instance->WinFailSource.get();
  if (c.won) scene->gpm->LevelComplate();
  if (c.settingsOpen) scene->gpm->Settingbtn();
  scene->gpm->RestartFun();
  EXPECT_DOUBLE_EQ(eng::Time::timeScale(), 1.0);
  EXPECT_FLOAT_EQ(audio::AudioListener::volume(), c.soundOff ? 0.0f : 1.0f);
  // The old scene's jingle is looked at before the next frame, in which the reload takes place;
  // the new manager is looked for after it.
  EXPECT_FALSE(jingle->isPlaying());
  driver.Frame();
  ASSERT_TRUE(GamePlayManager::instance);
  EXPECT_NE(GamePlayManager::instance.get(), first);
  EXPECT_FALSE(GamePlayManager::instance->isCompleted);
  EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "GamePlay");
}

INSTANTIATE_TEST_SUITE_P(Table, Restart,
                         ::testing::Values(RestartCase{true, false, false}, RestartCase{false, true, false},
                                           RestartCase{true, true, true}),
                         [](const auto& info) {
                           const RestartCase& c = info.param;
                           // A row with all three flags false would give an empty name, which
                           // gtest does not accept.
                           return std::string(c.won ? "Won" : "") + (c.settingsOpen ? "Paused" : "") +
                                  (c.soundOff ? "SoundOff" : "");
                         });

// A stored SoundStatus of 1 means sound is off. Next restores the volume to 1 when sound is on, so
// this covers the case where it must stay at 0.
TEST(LevelButtons, NextLevelKeepsTheListenerSilentWhileSoundIsOff) {
  test::TestDriver driver;
  level::ResetStatics();
  eng::Prefs::SetInt(Keys::SoundStatus, 1);
  LevelScene scene(driver, Empty());
  scene.gpm->LevelComplate();
  scene.gpm->NextLevel();
  EXPECT_FLOAT_EQ(audio::AudioListener::volume(), 0.0f);
}

}  // namespace
