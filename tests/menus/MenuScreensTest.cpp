// Every menu screen drawn headless through the real renderer, written as a PNG next to the
// test program (or into $LE_SHOTS) for a person to look at, and held to its picture in
// reference/ (tests/support/LookReference.h). The game runs undrawn up to each picture, as
// drawing is the slow part.
#include <gtest/gtest.h>

#include "foundation/Challenges.h"
#include "foundation/Keys.h"
#include "foundation/LevelResult.h"
#include "menus/MainMenu.h"
#include "platform/engine/Prefs.h"
#include "tests/menus/MenusFixture.h"
#include "tests/support/LookReference.h"
#include "tests/support/Screenshots.h"

namespace menus_test {
namespace {

class MenuScreensTest : public GameTest {
 protected:
  void SetUp() override {
    if (!test::SharedWindow()) GTEST_SKIP() << "no GL context on this machine";
    StartGame();
  }
  void Look(const std::string& name) {
    test::ExpectLooksLike(LE_REFERENCE_DIR, "menu_" + name, [&] { launch->Frame(); });
  }
  /// Best results below `progress` that earn 3, 2, 1, 3, 2, 1... stars against their par.
  void StoreBestResults(const content::Content& c, int progress) {
    for (int i = 0; i < progress; ++i)
      eng::Prefs::SetInt(LevelResult::BestKey(0, i), c.levels[static_cast<size_t>(i)].par + (i % 3) * 2 - (i % 3 == 2));
  }
  /// The main menu on the level map with `progress` stored, after its scroll.
  MainMenu& MenuAt(int progress) {
    eng::Prefs::SetInt(Keys::UnlockLevel(0), progress);
    launch->engine().LoadSceneNow(2);
    launch->Seconds(2.2);
    return *MainMenu::Instance;
  }
};

TEST_F(MenuScreensTest, Splash) {
  launch->engine().LoadSceneNow(0);
  launch->Seconds(2.2);
  Look("splash");
}

TEST_F(MenuScreensTest, Consent) {
  launch->engine().LoadSceneNow(1);
  Look("consent");
}

TEST_F(MenuScreensTest, LoadingBarAfterConsent) {
  launch->engine().LoadSceneNow(1);
  launch->Frame();
  launch->Tap("AgreeBtn");
  launch->Frames(40);
  Look("loading");
}

TEST_F(MenuScreensTest, LevelMapAndItsPanels) {
  StoreBestResults(GameContent(), 4);
  // One challenge under way, one to claim, one claimed.
  eng::Prefs::SetInt(Challenges::ProgressKey(0), 2);
  eng::Prefs::SetInt(Challenges::ProgressKey(1), Challenges::All()[1].target);
  eng::Prefs::SetInt(Challenges::ProgressKey(2), Challenges::All()[2].target);
  eng::Prefs::SetInt(Challenges::ClaimedKey(2), 1);
  MainMenu& menu = MenuAt(4);
  Look("level_map");
  eng::Prefs::SetInt(Keys::MusicStatus, 1);
  menu.Setting();
  Look("settings");
  menu.SettingSave();
  menu.Exit();
  Look("exit");
  menu.ExitNo();
  menu.ChallengesOn();
  Look("challenges");
}

TEST_F(MenuScreensTest, LevelMapInTheSecondChapter) {
  MenuAt(12);
  Look("level_map_chapter2");
}

TEST_F(MenuScreensTest, LevelMapOfFiftyLayoutsInTheFifthChapter) {
  launch.reset();
  StartGame(ContentWithLayouts(50));
  StoreBestResults(ContentWithLayouts(50), 45);
  MenuAt(45);
  Look("level_map_chapter5");
}

}  // namespace
}  // namespace menus_test
