// A whole run from a fresh save: splash, consent, the menu's level map, a level played to
// its win by the autoplayer's real pointer drags, the next level, and home to the menu.
#include <gtest/gtest.h>

#include <ostream>

#include "foundation/Keys.h"
#include "gameplay/GamePlayManager.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenu.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/Text.h"
#include "tests/menus/MenusFixture.h"
#include "tools/AutoPlay.h"

namespace menus_test {
namespace {

using ScenarioTest = GameTest;

TEST_F(ScenarioTest, SplashToConsentToTheMapIntoTwoLevelsAndHome) {
  StartGame();
  launch->engine().LoadSceneNow(0);
  ASSERT_TRUE(launch->ReachScene("Start", 4.2));
  launch->Frame();
  launch->Tap("AgreeBtn");
  ASSERT_TRUE(launch->ReachScene("MainMenu", 6.0));
  launch->Frame();
  EXPECT_EQ(eng::Prefs::GetInt(Keys::AdsConsent), 1);
  EXPECT_EQ(MainMenu::Instance->Coins.front()->text, std::to_string(GameContent().game.InitialCoins));

  tools::StartAutoplay(tools::AutoplaySettings::Quick());
  launch->Tap("PlayBtn");
  ASSERT_TRUE(launch->ReachScene("GamePlay", 6.0));
  EXPECT_EQ(MainMenu::LevelSelected, 0);
  ASSERT_TRUE(launch->RunUntil([&] { return launch->Visible("NextBtn"); }, 60.0)) << "level 1 is won";
  const int coins = eng::Prefs::GetInt(Keys::Coins);
  EXPECT_GE(coins, GameContent().game.InitialCoins + 10) << "the win pays 10 to 24 coins";
  EXPECT_EQ(eng::Prefs::GetInt(Keys::UnlockLevel(0)), 1) << "the win unlocks level 2";

  launch->Tap("NextBtn");
  EXPECT_EQ(eng::Prefs::GetInt(Keys::UnlockLevel(0)), 1) << "Next unlocks nothing more";
  ASSERT_TRUE(launch->RunUntil([&] { return !launch->Visible("NextBtn") && launch->scene() == "GamePlay"; }, 8.0));
  EXPECT_EQ(MainMenu::LevelSelected, 1);
  ASSERT_TRUE(launch->RunUntil([&] { return launch->Visible("NextBtn"); }, 60.0)) << "level 2 is won";

  launch->Tap("HomeBtn");
  ASSERT_TRUE(launch->ReachScene("MainMenu", 8.0));
  launch->Frame();
  auto* map = launch->Find("LSPanel")->GetComponent<LevelSelection>();
  EXPECT_EQ(map->UnlockLevels, 2) << "home after a win keeps the unlock";
  EXPECT_FALSE(map->LockImages[2]->activeSelf());
  EXPECT_TRUE(map->LockImages[3]->activeSelf());
  EXPECT_GT(eng::Prefs::GetInt(Keys::Coins), coins);
}

// Mend: the win jingle follows the sound switch. With music off, a level won with sound
// switched off is silent; with sound on, the jingle is what the player hears.
struct JingleCase {
  const char* name;
  int soundStatus;
  bool heard;
};

void PrintTo(const JingleCase& c, std::ostream* os) { *os << c.name; }

class WinJingle : public GameTest, public ::testing::WithParamInterface<JingleCase> {};

TEST_P(WinJingle, FollowsTheSoundSwitch) {
  StartGame();
  eng::Prefs::SetInt(Keys::MusicStatus, 1);
  eng::Prefs::SetInt(Keys::SoundStatus, GetParam().soundStatus);
  launch->engine().LoadSceneNow(2);
  launch->Seconds(0.5);
  tools::StartAutoplay(tools::AutoplaySettings::Quick());
  launch->Tap("PlayBtn");
  ASSERT_TRUE(launch->ReachScene("GamePlay", 6.0));
  ASSERT_TRUE(
      launch->RunUntil([] { return GamePlayManager::instance && GamePlayManager::instance->isCompleted; }, 60.0));
  const float rms = launch->HeardRms(1.0);
  if (GetParam().heard) {
    EXPECT_GT(rms, 3e-3f);
  } else {
    EXPECT_LT(rms, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Switch, WinJingle,
                         ::testing::Values(JingleCase{"SoundOff", 1, false}, JingleCase{"SoundOn", 0, true}),
                         [](const ::testing::TestParamInfo<JingleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace menus_test
