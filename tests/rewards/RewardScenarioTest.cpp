// The offers and ads in the whole game, played headless from a fresh save with the test ad
// network: a won level's multiplier paid through a watched video, the banner under play and
// none in the menu, the ad break before a later level's complete panel (skipped offline),
// and the menu's doubling offer with and without a video to watch.
#include <gtest/gtest.h>

#include <cmath>

#include "ads/AdPlacement.h"
#include "content/RewardPanels.h"
#include "foundation/Keys.h"
#include "gameplay/GamePlayManager.h"
#include "menus/MainMenu.h"
#include "menus/MultiRewardSc.h"
#include "platform/adsdk/Sdk.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "tests/menus/MenusFixture.h"
#include "tools/AutoPlay.h"

namespace rewards_test {
namespace {

using menus_test::GameContent;

// Each test starts with ToTheMenu, since the other helpers need a running game and a configured ad
// network. A failed ASSERT inside a helper returns from that helper alone, so the test body runs
// on after it.
class RewardGame : public menus_test::GameTest {
 protected:
  // Reachability and screen shape outlive a single test, and some tests change them. Resetting
  // them here also covers a test that an ASSERT ended early, so the next one starts online at 540
  // by 960.
  ~RewardGame() override {
    eng::Application::SetInternetReachability(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
    eng::Screen::SetPixelRatio(0);
    eng::Screen::SetSize(540, 960);
  }

  /// A fresh save through the splash and the consent into the main menu, on a test network
  /// that fills every ad quickly (unless `rewardedFills` is false for the rewarded units).
  void ToTheMenu(bool rewardedFills = true) {
    StartGame();
    adsdk::NetworkConfig config;
    config.defaults = {1.0, 150, "No fill."};
    config.initLatencyMs = 100;
    config.rewardSeconds = 2.0;
    // All three rewarded tiers must be emptied, because a single one that still filled would
    // supply a video. Interstitials and banners keep the default fill.
    if (!rewardedFills) {
      const AdmobId ids = GameContent().ads->TestAdmob_ID;
      for (const std::string* unit : {&ids.ADMOB_REWARDED_AD_ID_High_ECPM, &ids.ADMOB_REWARDED_AD_ID_Medium_ECPM,
                                      &ids.ADMOB_REWARDED_AD_ID_Low_ECPM})
        config.units[*unit].fill = 0.0;
    }
    // The network has to be configured before scene 0 loads, because the ads requested on the way
    // to the menu already use these settings.
    adsdk::Sdk::Get().Configure(config);
    launch->engine().LoadSceneNow(0);
    ASSERT_TRUE(launch->ReachScene("Start", 4.2));
    launch->Frame();
    launch->Tap("AgreeBtn");
    ASSERT_TRUE(launch->ReachScene("MainMenu", 6.0));
    launch->Seconds(1.0);  // the ads SDK starts and its first ads load
  }
  /// Level `index` (from 0) until its complete panel opens: played by the autoplayer's
  /// drags, or won at once (`play` false) when only what follows the win matters.
  void WinLevel(int index, bool play = true) {
    // The autoplayer is started before the scene loads, so it is ready when the level appears.
    if (play) tools::StartAutoplay(tools::AutoplaySettings::Quick());
    // The level is chosen before the scene load that plays it. The index counts from 0, so 3 is
    // level four.
    MainMenu::LevelSelected = index;
    launch->engine().LoadScene("GamePlay");
    ASSERT_TRUE(launch->ReachScene("GamePlay", 2.0));
    if (!play) {
      launch->Seconds(1.0);
      Gpm().LevelComplate();
    }
    // The 60 s are a ceiling for a played level. The wait ends as soon as the panel is active, and
    // callers that time the ad break or check the opening frame rely on that.
    ASSERT_TRUE(launch->RunUntil([&] { return Gpm().CompletePanel->activeSelf(); }, 60.0)) << "the level is won";
  }
  // Call this only after GamePlay has been reached, as it dereferences the instance. Going through
  // it each time also avoids keeping a pointer across scene loads.
  GamePlayManager& Gpm() { return *GamePlayManager::instance; }
  adsdk::Sdk& Sdk() { return adsdk::Sdk::Get(); }
  bool AdUp(adsdk::Format f) { return Sdk().presentation() && Sdk().presentation()->format == f; }
  /// Presses the full-screen ad's close button, as a finger would.
  void PressClose() {
    // The layout is read at the moment of the press, so an ad must be on screen. The touch lands
    // in the middle of the button's rectangle.
    const adsdk::Rect r = Sdk().creativeLayout().close;
    const glm::vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    eng::Input::Press(at);
    // Press and release fall in separate frames, so the game sees a finger go down and then come
    // up.
    launch->Frame();
    eng::Input::Release(at);
    launch->Frame();
  }
  /// Watches the rewarded video on screen to its reward, then closes it.
  void WatchVideo() {
    ASSERT_TRUE(launch->RunUntil([&] { return AdUp(adsdk::Format::Rewarded); }, 2.0)) << "a video plays";
    // With rewardSeconds at 2.0 this waits 2.3 s. The margin puts the close after the countdown;
    // closing sooner would forfeit the reward.
    launch->Seconds(Sdk().config().rewardSeconds + 0.3);
    PressClose();
    ASSERT_FALSE(Sdk().presentation().has_value()) << "the close button closes it";
  }
  // Reads the saved balance rather than a label, which may lag behind it while coins fly.
  static int32_t Coins() { return eng::Prefs::GetInt(Keys::Coins, 0); }
  // Keeps banners that are both showing and of exactly this size, so one that is loaded but hidden
  // does not count.
  std::vector<std::shared_ptr<adsdk::BannerView>> BannersOnScreen(adsdk::AdSize size) {
    std::vector<std::shared_ptr<adsdk::BannerView>> out;
    for (auto& b : Sdk().Banners())
      if (b->onScreen() && b->size() == size) out.push_back(b);
    return out;
  }
};

TEST_F(RewardGame, AFreshInstallWinsLevelOneAndAWatchedVideoPaysTheRewardTimesTheFactor) {
  ToTheMenu();
  const int32_t initial = GameContent().game.InitialCoins;
  ASSERT_EQ(Coins(), initial);
  WinLevel(0);
  ASSERT_TRUE(launch->RunUntil([&] { return launch->Visible("ClaimBtn"); }, 1.0)) << "no ad break on level 1";
  const int32_t reward = Gpm().LevelRewardInt;
  const int32_t bonus = Gpm().StarBonus;
  // The win itself has already credited reward and bonus, before the offer is touched. The video's
  // payment comes on top of this sum.
  EXPECT_EQ(Coins(), initial + reward + bonus);
  auto* offer = launch->Find("MultiplierOffer")->GetComponent<MultiRewardSc>();
  launch->Seconds(1.3);
  EXPECT_EQ(offer->totalcash->text, std::to_string(reward)) << "the amount on offer";

  launch->Tap("ClaimBtn");
  // The factor is not known in advance, so it is read once the tap has settled it, and the
  // expected amounts are worked out from it.
  const int32_t factor = offer->RewardMultiple;
  EXPECT_TRUE(factor == 2 || factor == 3 || factor == 5) << factor;
  EXPECT_EQ(offer->BtnText->text, std::to_string(factor) + "X");
  EXPECT_TRUE(launch->Visible("VideoWait"));
  WatchVideo();
  // Waits for any change instead of the right sum, so a wrong payment fails the next check with
  // its value rather than as a timeout.
  ASSERT_TRUE(launch->RunUntil([&] { return Coins() != initial + reward + bonus; }, 2.0));
  // For example, reward 18, bonus 5 and factor 3: the win pays 23 and the video 54, which is 5 +
  // 18 * 4 = 77 above the start.
  EXPECT_EQ(Coins(), initial + bonus + reward * (1 + factor)) << "the bonus is not multiplied";
  EXPECT_EQ(offer->totalcash->text, std::to_string(reward * factor)) << "the amount paid";
  EXPECT_TRUE(launch->RunUntil([&] { return Gpm().CoinsTxt->text == std::to_string(Coins()); }, 3.0))
      << "the coins fly to the counter, which then shows the balance";
  launch->Seconds(3.0);
  EXPECT_EQ(Coins(), initial + bonus + reward * (1 + factor)) << "paid exactly once";
}

TEST_F(RewardGame, ABannerSitsUnderPlayClearOfTheBoardAndTheButtonsAndGoesInTheMenu) {
  ToTheMenu();
  MainMenu::LevelSelected = 0;
  launch->engine().LoadScene("GamePlay");
  ASSERT_TRUE(launch->ReachScene("GamePlay", 2.0));
  launch->Seconds(3.0);
  const auto banners = BannersOnScreen(adsdk::AdSize::Banner());
  ASSERT_EQ(banners.size(), 1u) << "one small banner during play";
  EXPECT_EQ(banners[0]->position(), adsdk::AdPosition::Bottom);
  EXPECT_TRUE(BannersOnScreen(adsdk::AdSize::MediumRectangle()).empty()) << "no medium rectangle during play";
  // The height alone serves as the top edge because a bottom banner starts at y 0 and screen y
  // grows upwards.
  const float bannerTop =
      adsdk::BannerRect(banners[0]->size(), banners[0]->position(), eng::Screen::width(), eng::Screen::height()).h;
  for (const char* button : {"RestartBtn", "StoreBtn"})
    EXPECT_GE(launch->Find(button)->GetComponent<ui::RectTransform>()->screenRect().min.y, bannerTop) << button;
  const gfx::Camera* camera = gfx::Camera::main();
  ASSERT_NE(camera, nullptr);
  // The four corners of the play area at height 0 are projected to the screen, and each must land
  // above the banner.
  for (float x : {-3.1f, 3.1f})
    for (float z : {-4.1f, 4.1f}) EXPECT_GT(camera->WorldToScreenPoint({x, 0.0f, z}).y, bannerTop) << x << "," << z;

  Gpm().Home();
  ASSERT_TRUE(launch->ReachScene("MainMenu", 8.0));
  launch->Frames(2);
  EXPECT_TRUE(BannersOnScreen(adsdk::AdSize::Banner()).empty()) << "the menu's footer stays free";
}

// At the shapes of the tap-target test, with their pixel ratios: the level's banner is as big
// as a phone's (an adaptive banner: 50 CSS px tall on a 360-wide phone, at most 90 on a
// tablet), whole on screen, under the buttons and the board.
TEST_F(RewardGame, TheLevelsBannerIsPhoneSizedAndClearOfThePlayOnPhonesAndTablets) {
  // The banner's height limits are in CSS pixels; multiplied by the ratio they become screen
  // pixels.
  struct Shape {
    const char* name;
    int cssWidth, cssHeight;
    float ratio, leastCss, mostCss;
  };
  const Shape shapes[] = {{"360x800", 360, 800, 3.0f, 50, 50},
                          {"412x915", 412, 915, 2.625f, 50, 60},
                          {"820x1180", 820, 1180, 2.0f, 50, 90},
                          {"1180x820", 1180, 820, 2.0f, 50, 90}};
  ToTheMenu();
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    // Rounding matters for fractional ratios: 412 * 2.625 = 1081.5 becomes 1082, and 915 * 2.625 =
    // 2401.875 becomes 2402.
    const int w = static_cast<int>(std::lround(shape.cssWidth * shape.ratio));
    const int h = static_cast<int>(std::lround(shape.cssHeight * shape.ratio));
    eng::Screen::SetSize(w, h);
    eng::Screen::SetPixelRatio(shape.ratio);
    // Leaves the previous shape's level first, so that GamePlay is entered afresh and laid out for
    // the new screen size.
    launch->engine().LoadSceneNow(2);
    launch->Frames(2);
    MainMenu::LevelSelected = 0;
    launch->engine().LoadScene("GamePlay");
    ASSERT_TRUE(launch->ReachScene("GamePlay", 2.0));
    launch->Seconds(3.0);
    const auto banners = BannersOnScreen(adsdk::AdSize::Banner());
    ASSERT_EQ(banners.size(), 1u);
    const adsdk::Rect r = adsdk::BannerRect(banners[0]->size(), banners[0]->position(), w, h);
    // Half a CSS pixel of slack absorbs rounding to whole pixels: 50 CSS px at 2.625 is 131.25,
    // and 131 pixels give back 49.9.
    EXPECT_GE(r.h / shape.ratio, shape.leastCss - 0.5f);
    EXPECT_LE(r.h / shape.ratio, shape.mostCss + 0.5f);
    EXPECT_LE(r.h, 0.15f * h) << "a banner takes at most 15 % of the height";
    EXPECT_TRUE(r.x >= 0 && r.x + r.w <= w && r.y >= 0) << "whole on screen";
    for (const char* button : {"RestartBtn", "HintBtn", "StoreBtn", "SettingsBtn"})
      EXPECT_GE(launch->Find(button)->GetComponent<ui::RectTransform>()->screenRect().min.y, r.y + r.h) << button;
    const gfx::Camera* camera = gfx::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (float x : {-3.1f, 3.1f})
      for (float z : {-4.1f, 4.1f}) EXPECT_GT(camera->WorldToScreenPoint({x, 0.0f, z}).y, r.y + r.h) << x << "," << z;
  }
}

TEST_F(RewardGame, LevelFourOpensItsCompletePanelOnAnAdBreakWithAnInterstitial) {
  ToTheMenu();
  WinLevel(3, false);
  // The break's timings below are all measured from this moment, when the panel opened.
  const double opened = launch->engine().time();
  EXPECT_TRUE(launch->Visible("AdBreak"));
  EXPECT_FALSE(launch->Visible("ClaimBtn")) << "the offer waits for the break";
  ASSERT_TRUE(launch->RunUntil([&] { return AdUp(adsdk::Format::Interstitial); }, 3.0));
  EXPECT_NEAR(launch->engine().time() - opened, 2.0, 0.2);
  // The interstitial came up at about 2.0 s, so this reaches about 3.3 s, just past the medium
  // rectangle's time.
  launch->Seconds(1.3);
  EXPECT_EQ(BannersOnScreen(adsdk::AdSize::MediumRectangle()).size(), 1u) << "the medium rectangle at 3 s";
  PressClose();
  ASSERT_TRUE(launch->RunUntil([&] { return launch->Visible("ClaimBtn"); }, 2.0));
  // The break's length counts from the panel's opening, not from the closing of the ad.
  EXPECT_NEAR(launch->engine().time() - opened, ads::kAdBreakSeconds, 0.2);
  EXPECT_FALSE(launch->Visible("AdBreak"));
  EXPECT_TRUE(BannersOnScreen(adsdk::AdSize::MediumRectangle()).empty()) << "gone with the break";
}

TEST_F(RewardGame, OfflineTheAdBreakMovesOnAtOnce) {
  ToTheMenu();
  // The connection drops only after the menu, where the first ads have had time to load, so being
  // offline must skip the break even then.
  eng::Application::SetInternetReachability(eng::NetworkReachability::NotReachable);
  WinLevel(3, false);
  EXPECT_TRUE(launch->Visible("ClaimBtn")) << "in the frame the panel opens";
  EXPECT_FALSE(launch->Visible("AdBreak"));
  // Online the interstitial appears about 2 s after the panel opens, so 3 s would be enough to
  // catch one.
  launch->Seconds(3.0);
  EXPECT_FALSE(Sdk().presentation().has_value()) << "no interstitial";
}

TEST_F(RewardGame, TheMenusVideoDoublesTheBalanceAndItsLabel) {
  ToTheMenu();
  const int32_t initial = Coins();
  launch->Tap("DoubleCoinsBtn");
  EXPECT_TRUE(launch->Visible("VideoWait"));
  WatchVideo();
  // The starting balance must not be zero for this wait to prove a payment; 100 coins, say, would
  // have to become 200.
  ASSERT_TRUE(launch->RunUntil([&] { return Coins() == 2 * initial; }, 2.0));
  launch->Frames(2);
  // This Coins is the menu's list of labels, not the fixture's function that reads the save.
  EXPECT_EQ(MainMenu::Instance->Coins.front()->text, std::to_string(2 * initial));
  EXPECT_FALSE(launch->Visible("VideoWait"));
  EXPECT_FALSE(launch->Visible("AdNotPanel"));
}

TEST_F(RewardGame, WithNoVideoToWatchTheMenuSaysSoAndPaysNothing) {
  ToTheMenu(false);
  const int32_t initial = Coins();
  launch->Tap("DoubleCoinsBtn");
  // Together with the 0.5 s wait below, this pins the notice to between about 6.9 and 7.4 s after
  // the tap.
  launch->Seconds(6.9);
  EXPECT_TRUE(launch->Visible("VideoWait")) << "still trying";
  ASSERT_TRUE(launch->RunUntil([&] { return launch->Visible("AdNotPanel"); }, 0.5));
  EXPECT_FALSE(launch->Visible("VideoWait"));
  launch->Tap("NoVideoOkBtn");
  EXPECT_FALSE(launch->Visible("AdNotPanel"));
  EXPECT_EQ(Coins(), initial);
}

}  // namespace
}  // namespace rewards_test
