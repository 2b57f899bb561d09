// The offers and ads where the game puts them, drawn headless through the real renderer,
// written as PNGs next to the test program (or into $LE_SHOTS) for a person to look at and
// held to their pictures in reference/ (tests/support/LookReference.h): a level under play
// with its banner, the complete panel's offer, the ad break with its medium rectangle, and
// the menu's doubling offer. The game runs undrawn up to each picture.
#include <gtest/gtest.h>

#include "foundation/Keys.h"
#include "gameplay/GamePlayManager.h"
#include "menus/MainMenu.h"
#include "platform/adsdk/Sdk.h"
#include "platform/engine/Prefs.h"
#include "tests/menus/MenusFixture.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/LookReference.h"

namespace rewards_test {
namespace {

class RewardGameScreens : public menus_test::GameTest {
 protected:
  void SetUp() override {
    if (!rtest::SharedWindow()) GTEST_SKIP() << "no GL context on this machine";
    StartGame();
    adsdk::NetworkConfig config;
    config.defaults = {1.0, 150, "No fill."};
    config.initLatencyMs = 100;
    adsdk::Sdk::Get().Configure(config);
    eng::Prefs::SetInt(Keys::AdsConsent, 1);
    launch->engine().LoadSceneNow(2);
    launch->Seconds(2.2);
  }
  void Look(const std::string& name) {
    test::ExpectLooksLike(LE_REFERENCE_DIR, "rewards_" + name, [&] { launch->Frame(); });
  }
  void OpenLevel(int index) {
    MainMenu::LevelSelected = index;
    launch->engine().LoadScene("GamePlay");
    ASSERT_TRUE(launch->ReachScene("GamePlay", 2.0));
    launch->Seconds(2.5);
  }
  /// Level 1 won in as many moves as earn `stars`, on its complete panel.
  void ShootStars(int stars) {
    OpenLevel(0);
    GamePlayManager& gpm = *GamePlayManager::instance;
    gpm.MovesMade = gpm.LevelPars[0] + (3 - stars) * 2 - (stars == 1);
    gpm.LevelComplate();
    launch->Seconds(3.6);
    ASSERT_EQ(gpm.StarsEarned, stars);
    Look("complete_" + std::to_string(stars) + "_stars");
  }
};

TEST_F(RewardGameScreens, TheMenuWithItsDoublingOffer) { Look("menu_double_coins"); }

TEST_F(RewardGameScreens, ALevelUnderPlayWithItsBanner) {
  OpenLevel(2);
  Look("level_banner");
}

TEST_F(RewardGameScreens, TheCompletePanelsOffer) {
  OpenLevel(0);
  GamePlayManager::instance->LevelComplate();
  launch->Seconds(3.6);
  Look("complete_offer");
}

TEST_F(RewardGameScreens, TheCompletePanelWithThreeStars) { ShootStars(3); }
TEST_F(RewardGameScreens, TheCompletePanelWithTwoStars) { ShootStars(2); }
TEST_F(RewardGameScreens, TheCompletePanelWithOneStar) { ShootStars(1); }

TEST_F(RewardGameScreens, TheAdBreakWithItsMediumRectangle) {
  OpenLevel(3);
  GamePlayManager::instance->LevelComplate();
  launch->Seconds(2.0 + 2.2);  // the panel at 2 s, the interstitial 2 s later
  adsdk::Sdk::Get().CloseFullScreenAd();
  launch->Seconds(1.0);  // the medium rectangle comes at 3 s
  Look("ad_break_mrec");
}

}  // namespace
}  // namespace rewards_test
