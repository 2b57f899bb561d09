// The panel ad-call component: what its switches ask for when its panel opens and closes,
// the balance-doubling offer (with and without an ad ready, and at the 32-bit limit) and a
// scene action run as the reward of a video.
#include <algorithm>
#include <climits>

#include "menus/new_AD_Call.h"
#include "platform/engine/Log.h"
#include "tests/rewards/RewardsFixture.h"

namespace rewards_test {
namespace {

using Calls = std::vector<std::string>;

// Takes new_AD_Call through opening, claim and reward, and checks the balance, the panels shown
// and the ads asked for. Some tests boot the ads manager and watch its loads and the ad on screen;
// others install a recorder, compare its timed calls and deliver the reward with Pay. In both, a
// claim shows the overlay at once, asks for an ad after 1 s and, if none is ready, asks again at 7
// s. Those moments are counted from claimedAt, which Claim stamps just before it calls the
// component.
class DoubleCoins : public RewardsTest {
 protected:
  /// A panel with the component, an overlay and a no-ad panel, built closed.
  new_AD_Call* MakePanel() {
    auto& e = eng::Engine::Current();
    e.BeginBuild();
    panel = e.CreateObject("Panel");
    // Closed before the component is added, so a test can still set switches before the panel
    // opens.
    panel->SetActive(false);
    overlay = e.CreateObject("WaitOverlay");
    overlay->SetActive(false);
    noAd = e.CreateObject("AdNotPanel");
    noAd->SetActive(false);
    call = panel->AddComponent<new_AD_Call>();
    // Reward holds the overlay shown during the wait, not a prize.
    call->Reward = overlay;
    call->AdNotPanel = noAd;
    e.EndBuild();
    return call;
  }
  void Claim() {
    claimedAt = Now();
    call->Get_Coins_Brellow();
  }
  /// Boots the manager, opens the panel on a balance of 150 and claims; returns the rewarded
  /// loads made before the claim.
  int OpenAndClaim150() {
    BootWithVideo();
    SetCoins(150);
    MakePanel();
    panel->SetActive(true);
    // Counted after the boot and the opening, so that their loads are not taken for the claim's.
    const int loads = RewardedLoads();
    Claim();
    return loads;
  }
  eng::GameObject* panel = nullptr;
  eng::GameObject* overlay = nullptr;
  eng::GameObject* noAd = nullptr;
  new_AD_Call* call = nullptr;
  double claimedAt = 0.0;
};

TEST(DoubledBalance, ZeroBecomesAHundredOthersDoubleAndTheLimitHolds) {
  struct Case {
    int32_t coins, doubled;
  };
  // INT32_MAX / 2 is 1073741823 and doubles to 2147483646, one below the limit. One coin more
  // would double to 2147483648, which no longer fits, so the result is held at INT32_MAX.
  for (Case c : {Case{0, 100}, Case{150, 300}, Case{1, 2}, Case{INT32_MAX / 2, INT32_MAX - 1},
                 Case{INT32_MAX / 2 + 1, INT32_MAX}, Case{INT32_MAX, INT32_MAX}})
    EXPECT_EQ(new_AD_Call::DoubledBalance(c.coins), c.doubled) << c.coins;
}

TEST_F(DoubleCoins, AReadyAdDoublesTheBalanceAfterAOneSecondOverlay) {
  const int loads = OpenAndClaim150();
  EXPECT_TRUE(overlay->activeSelf());
  Until(claimedAt + 0.95);
  EXPECT_TRUE(overlay->activeSelf());
  Until(claimedAt + 1.05);
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_TRUE(AdOnScreen());
  EXPECT_EQ(RewardedLoads(), loads) << "no load request";
  WatchToTheEnd();
  EXPECT_EQ(Coins(), 300);
  EXPECT_EQ(call->Coin, 300);
  // Goes past the 7 s mark, where a second ask or the no-ad panel would appear if the claim were
  // still waiting.
  Wait(7.0);
  EXPECT_FALSE(noAd->activeSelf());
  EXPECT_EQ(Coins(), 300) << "paid once";
}

TEST_F(DoubleCoins, NoAdReadyShowsTheNoAdPanelAfterSevenSecondsAndPaysNothing) {
  // Has to precede OpenAndClaim150, which boots the manager: a load that filled during the boot
  // would leave an ad ready for the claim.
  RewardedNeverFills();
  const int loads = OpenAndClaim150();
  Until(claimedAt + 0.95);
  EXPECT_EQ(RewardedLoads(), loads);
  Until(claimedAt + 1.1);
  EXPECT_GT(RewardedLoads(), loads) << "a load request at 1 s";
  // The first ask at 1 s finds nothing and the second comes 6 s later, so 6.95 and 7.05 bracket
  // the moment of giving up.
  Until(claimedAt + 6.95);
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_FALSE(noAd->activeSelf());
  Until(claimedAt + 7.05);
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_TRUE(noAd->activeSelf()) << "the player is told that no ad is available";
  EXPECT_EQ(Coins(), 150);
}

TEST_F(DoubleCoins, ClosingTheAdEarlyPaysNothing) {
  OpenAndClaim150();
  CloseEarly();
  EXPECT_EQ(Coins(), 150);
  EXPECT_FALSE(noAd->activeSelf()) << "an ad did play";
}

TEST_F(DoubleCoins, AGamePanelPutsTheMediumRectangleAsideForTheVideoAndBackAfterTheReward) {
  RecordingAds* ads = MakeRecorder();
  // From 0 the first claim gives the flat 100 and the second doubles that to 200, so each payment
  // shows in the balance.
  SetCoins(0);
  // The panel is never opened in this test, so the recorded calls come from the claim and the
  // reward alone.
  MakePanel();
  call->Game_Pannel = true;
  Claim();
  Until(claimedAt + 1.05);
  ads->Pay();
  EXPECT_EQ(Coins(), 100);
  // Pay is called at the first frame past 1.05 s, which the recorder writes as 1.1.
  EXPECT_EQ(ads->Take(), (Calls{"0.0 hideMediumBanner", "1.0 ShowRewardedVideo", "1.1 ShowMediumBanner(BottomLeft)"}));

  call->Game_Pannel = false;
  Claim();
  Until(claimedAt + 1.05);
  ads->Pay();
  EXPECT_EQ(Coins(), 200);
  // The earlier Take emptied the record, so this list holds the second claim only. Its call is
  // matched by name because the stamp depends on when that claim was made.
  const Calls calls = ads->Take();
  ASSERT_EQ(calls.size(), 1u) << "an ordinary panel leaves the medium rectangle alone";
  EXPECT_NE(calls[0].find("ShowRewardedVideo"), std::string::npos);
}

// One setting of the switches and the calls it must lead to, in order. set is a plain function
// pointer, so the lambdas given to it cannot capture; PrintTo makes a failure show the case's
// name.
struct SwitchCase {
  const char* name;
  void (*set)(new_AD_Call&);
  Calls calls;  ///< from opening the panel at 0 s until 3 s
  friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }
};

// DoubleCoins already brings the test base class, so the parameter comes from WithParamInterface,
// which adds no second one.
class DoubleCoinsSwitches : public DoubleCoins, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(DoubleCoinsSwitches, AskForTheirAdsOnOpeningOrTwoSecondsLater) {
  RecordingAds* ads = MakeRecorder();
  MakePanel();
  // Set while the panel is still closed, because the Load_ switches act at the moment of opening.
  GetParam().set(*call);
  panel->SetActive(true);
  Until(3.0);
  EXPECT_EQ(ads->Take(), GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleCoinsSwitches,
    ::testing::Values(
        SwitchCase{"None", [](new_AD_Call&) {}, {}},
        SwitchCase{"Load_Ban", [](new_AD_Call& c) { c.Load_Ban = true; }, {"0.0 ShowSmallAdaptiveBanner(Bottom)"}},
        SwitchCase{"Load_Med_Rec", [](new_AD_Call& c) { c.Load_Med_Rec = true; }, {"0.0 LoadMediumBanner"}},
        SwitchCase{"Load_Rew", [](new_AD_Call& c) { c.Load_Rew = true; }, {"0.0 LoadRewardedVideo"}},
        SwitchCase{"Bann", [](new_AD_Call& c) { c.Bann = true; }, {"2.0 ShowSmallAdaptiveBanner(Bottom)"}},
        SwitchCase{"MRec", [](new_AD_Call& c) { c.MRec = true; }, {"2.0 ShowMediumBanner(Top)"}},
        SwitchCase{"Inter", [](new_AD_Call& c) { c.Inter = true; }, {"2.0 ShowInterstitial"}},
        SwitchCase{"Fight",
                   [](new_AD_Call& c) { c.Fight = true; },
                   {"2.0 ShowSmallAdaptiveBanner(Bottom)", "2.0 hideMediumBanner"}},
        SwitchCase{"Every",
                   [](new_AD_Call& c) {
                     // Fight and Shoot_Transform each ask for the small banner and hide the medium
                     // rectangle, which is why that pair ends the list twice. Bann accounts for
                     // the small banner before them.
                     c.Load_Ban = c.Load_Med_Rec = c.Load_Rew = c.Bann = c.MRec = c.Inter = c.Fight =
                         c.Shoot_Transform = true;
                   },
                   {"0.0 ShowSmallAdaptiveBanner(Bottom)", "0.0 LoadMediumBanner", "0.0 LoadRewardedVideo",
                    "2.0 ShowSmallAdaptiveBanner(Bottom)", "2.0 ShowMediumBanner(Top)", "2.0 ShowInterstitial",
                    "2.0 ShowSmallAdaptiveBanner(Bottom)", "2.0 hideMediumBanner",
                    "2.0 ShowSmallAdaptiveBanner(Bottom)", "2.0 hideMediumBanner"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DoubleCoins, AMediumRectanglePanelHidesItOnClosingAndShowsNothingOnceClosed) {
  RecordingAds* ads = MakeRecorder();
  MakePanel();
  call->MRec = true;
  panel->SetActive(true);
  Until(2.5);
  panel->SetActive(false);
  EXPECT_EQ(ads->Take(), (Calls{"2.0 ShowMediumBanner(Top)", "2.5 hideMediumBanner"}));

  // Opened at 2.5 s and closed at 3.0 s, so the rectangle due at 4.5 s must not appear; running on
  // to 6 s proves it. The hide on closing is sent all the same, though nothing was up.
  panel->SetActive(true);  // opened and closed again within its 2 s
  Until(3.0);
  panel->SetActive(false);
  Until(6.0);
  EXPECT_EQ(ads->Take(), (Calls{"3.0 hideMediumBanner"})) << "nothing is put up after the panel has gone";
}

TEST_F(DoubleCoins, AVideoCanRewardAnySceneAction) {
  // readyFirst is the recorder's answer at the 1 s ask and readySecond its answer at the 7 s ask.
  // With neither, the action must not run and the no-ad panel must open.
  struct Case {
    const char* name;
    bool readyFirst, readySecond;
    int runs;
    bool noAdPanel;
    const char* line;  ///< the diagnostic line written, if any
  };
  for (Case c :
       {Case{"ready", true, true, 1, false, nullptr}, Case{"at the second ask", false, true, 1, false, " Ad displayed"},
        Case{"never", false, false, 0, true, " Ad is not playing"}}) {
    SCOPED_TRACE(c.name);
    RecordingAds* ads = MakeRecorder();
    MakePanel();
    panel->SetActive(true);
    eng::Debug::ClearCaptured();
    int runs = 0;
    ads->ready = c.readyFirst;
    const double at = Now();
    call->ShowVideo_Generic([&runs] { ++runs; });
    EXPECT_TRUE(overlay->activeSelf());
    Until(at + 1.05);
    // Changed just after the first ask, so only the second one can see it.
    ads->ready = c.readySecond;
    Until(at + 7.05);
    // Paid after both asks have passed; in the first case the video has been up since 1 s. Without
    // a video there is nothing to reward.
    if (c.readyFirst || c.readySecond) ads->Pay();
    EXPECT_EQ(runs, c.runs);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(noAd->activeSelf(), c.noAdPanel);
    const auto lines = eng::Debug::CapturedTexts();
    const bool wrote = c.line && std::find(lines.begin(), lines.end(), c.line) != lines.end();
    EXPECT_EQ(wrote, c.line != nullptr);
    // Each pass builds its own panel and recorder, so the old pair goes first and a frame runs
    // before the next pass.
    eng::Destroy(panel);
    eng::Destroy(&ads->gameObject());
    driver.Frame();
  }
}

}  // namespace
}  // namespace rewards_test
