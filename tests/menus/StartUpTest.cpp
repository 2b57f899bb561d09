// Launch to level: splash, consent, the loading bar to the menu, the level map and play,
// on a fresh save and on a second launch of the same save.
#include <gtest/gtest.h>

#include "foundation/Keys.h"
#include "menus/MainMenu.h"
#include "menus/StartUp.h"
#include "platform/engine/Application.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/Text.h"
#include "tests/menus/MenusFixture.h"

namespace menus_test {
namespace {

using StartUpTest = GameTest;

// A missing counter or label gives a text that matches no balance, so the comparison fails with a
// readable message instead of following a null pointer.
std::string CoinLabel(Launch& l) {
  eng::GameObject* counter = l.Find("CoinsCounter");
  auto* text = counter ? counter->GetComponentInChildren<ui::Text>() : nullptr;
  return text ? text->text : "<no label>";
}

TEST_F(StartUpTest, FreshInstallRunsFromSplashThroughConsentToTheLevelScene) {
  StartGame();
  launch->engine().LoadSceneNow(0);
  EXPECT_EQ(launch->scene(), "Splash");
  EXPECT_EQ(eng::Application::sleepTimeout(), eng::Application::kNeverSleep);

  // The splash length is pinned from both sides: still there after 3.9 s, gone within the next 0.2
  // s, so 4 s falls inside the window.
  launch->Seconds(3.9);
  EXPECT_EQ(launch->scene(), "Splash") << "the splash lasts 4 s";
  ASSERT_TRUE(launch->ReachScene("Start", 0.2));
  launch->Frame();
  EXPECT_TRUE(launch->Visible("PrivacyObj"));
  EXPECT_FALSE(launch->Visible("LoadingPanel"));

  launch->Tap("AgreeBtn");
  EXPECT_EQ(eng::Prefs::GetInt(Keys::AdsConsent), 1);
  EXPECT_FALSE(launch->Visible("PrivacyObj"));
  EXPECT_TRUE(launch->Visible("LoadingPanel")) << "agreeing reveals the loading panel";

  // The revealed bar fills and opens the menu with no tap.
  ASSERT_TRUE(launch->ReachScene("MainMenu", 6.0));
  launch->Frames(2);
  EXPECT_TRUE(launch->Visible("LSPanel"));
  EXPECT_EQ(MainMenu::Instance->CurrentPanel, PanelType::LevelSelection);
  // The expected balance is read from the game content, so changing the starting coins there does
  // not break the test.
  EXPECT_EQ(CoinLabel(*launch), std::to_string(GameContent().game.InitialCoins));

  launch->Tap("PlayBtn");
  EXPECT_EQ(MainMenu::LevelSelected, 0);
  EXPECT_TRUE(launch->Visible("LoadingPanel"));
  // The level panel must give way to the loading panel; both showing at once would fail here.
  EXPECT_FALSE(launch->Visible("LSPanel"));
  ASSERT_TRUE(launch->ReachScene("GamePlay", 6.0));
}

TEST_F(StartUpTest, SecondLaunchOfTheSameSaveShowsNoConsentAndKeepsTheBalance) {
  StartGame();
  // Starts directly at the consent scene, as the splash does not matter for filling the save.
  launch->engine().LoadSceneNow(1);
  launch->Frame();
  launch->Tap("AgreeBtn");
  ASSERT_TRUE(launch->ReachScene("MainMenu", 6.0));
  launch->Frame();
  // Stands for a balance changed by play. If the second launch wrote its first-run values again,
  // the label would go back to InitialCoins.
  eng::Prefs::SetInt(Keys::Coins, 7);

  Relaunch();
  launch->engine().LoadSceneNow(0);
  // 4.2 s leaves a little room over the 4 s splash.
  ASSERT_TRUE(launch->ReachScene("Start", 4.2));
  EXPECT_FALSE(launch->Visible("PrivacyObj"));
  EXPECT_TRUE(launch->Visible("LoadingPanel"));
  ASSERT_TRUE(launch->ReachScene("MainMenu", 6.0));
  launch->Frame();
  EXPECT_EQ(CoinLabel(*launch), "7") << "the first-run balances are written once per install";
}

TEST_F(StartUpTest, EnteringTheStartSceneAgainGoesStraightToTheMenuWithoutConsent) {
  StartGame();
  launch->engine().LoadSceneNow(1);
  launch->Frame();
  EXPECT_TRUE(launch->Visible("PrivacyObj"));
  // The first entry is already counted while the consent question is still open.
  EXPECT_EQ(StartUp::firstcount, 1);

  // The same scene is loaded again within one launch, without Relaunch and without a tap on
  // AgreeBtn.
  launch->engine().LoadSceneNow(1);
  // The load itself must leave the scene at Start; the move to the menu belongs to the frame that
  // follows.
  EXPECT_EQ(launch->scene(), "Start");
  launch->Frame();
  EXPECT_EQ(launch->scene(), "MainMenu") << "the second entry forwards at the end of its first frame";
  // Consent was never given, so the forward cannot have relied on it, and it must not store an
  // agreement on the player's behalf.
  EXPECT_EQ(eng::Prefs::GetInt(Keys::AdsConsent), 0);
}

TEST_F(StartUpTest, PrivacyButtonOpensThePolicyAndClicks) {
  StartGame();
  std::vector<std::string> opened;
  eng::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  launch->engine().LoadSceneNow(0);  // the splash brings the sound manager
  launch->engine().LoadSceneNow(1);
  launch->Frame();
  // Drops what the splash played, so that the log covers the tap alone.
  launch->audio().ClearPlayed();

  launch->Tap("PrivacyBtn");
  EXPECT_EQ(opened, std::vector<std::string>{GameContent().game.privacyUrl});
  EXPECT_EQ(launch->ClipsPlayedOn("BtnSorce"), std::vector<std::string>{"ClickSelect"});
  EXPECT_TRUE(launch->Visible("PrivacyObj")) << "reading the policy is not agreeing";
}

TEST_F(StartUpTest, SplashPlaysItsMusicAndGrowsTheEmblemToFullSize) {
  StartGame();
  launch->engine().LoadSceneNow(0);
  launch->Frame();
  EXPECT_EQ(launch->ClipsPlayedOn("BgSource"), std::vector<std::string>{"MusicSplash"});
  // Growth has to be complete after about 2 s, well inside the 4 s splash, so the logo is still
  // there to be measured.
  launch->Seconds(2.05);
  eng::GameObject* logo = launch->Find("Logo");
  ASSERT_TRUE(logo);
  EXPECT_NEAR(logo->transform().localScale().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace menus_test
