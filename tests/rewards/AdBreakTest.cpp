// The ad break between two panels: its calls and its end in scaled time, in real time on a
// paused panel, and at once offline.
#include <algorithm>

#include "menus/Load_Reward.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "tests/rewards/RewardsFixture.h"

namespace rewards_test {
namespace {

using Calls = std::vector<std::string>;

// Runs one Load_Reward panel against a recorder of ad calls and checks when it closes itself and
// opens the next panel. Both panels are built inactive, so a test first sets the step's fields and
// then starts the break by activating its panel. The recorder puts a time in front of each call,
// so what was asked and when are compared as one text.
class AdBreak : public RewardsTest {
 protected:
  AdBreak() {
    ads = MakeRecorder();
    auto& e = eng::Engine::Current();
    e.BeginBuild();
    breakPanel = e.CreateObject("AdBreak");
    breakPanel->SetActive(false);
    next = e.CreateObject("NextPanel");
    next->SetActive(false);
    step = breakPanel->AddComponent<Load_Reward>();
    step->This_P = breakPanel;
    step->Next_P = next;
    e.EndBuild();
  }
  // Reachability belongs to the application and not to this fixture, so it is put back for tests
  // that follow an offline or carrier-data one.
  ~AdBreak() override {
    eng::Application::SetInternetReachability(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
  }
  // Needs both halves: a break that closes without opening its successor has not ended.
  bool Ended() const { return !breakPanel->activeSelf() && next->activeSelf(); }

  RecordingAds* ads = nullptr;
  eng::GameObject* breakPanel = nullptr;
  eng::GameObject* next = nullptr;
  Load_Reward* step = nullptr;
};

TEST_F(AdBreak, AnOrdinaryPanelOffersAnInterstitialThenTheMediumRectangleAndEndsAfterItsTime) {
  breakPanel->SetActive(true);
  // Time moves in whole frames, so the end at 6 s is bracketed by 50 ms on either side.
  Until(5.95);
  EXPECT_FALSE(Ended());
  EXPECT_TRUE(step->AD);
  Until(6.05);
  EXPECT_TRUE(Ended());
  EXPECT_FALSE(step->AD) << "cleared as the panel closed";
  EXPECT_EQ(ads->Take(), (Calls{"0.0 LoadInterstitial", "2.0 ShowInterstitial", "3.0 ShowMediumBanner(Top)",
                                "6.0 hideMediumBanner"}));
}

TEST_F(AdBreak, ItsTimeIsSceneData) {
  step->tIme = 4.0f;
  breakPanel->SetActive(true);
  Until(3.95);
  EXPECT_FALSE(Ended());
  Until(4.05);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(ads->Take().back(), "4.0 hideMediumBanner");
}

TEST_F(AdBreak, APausePanelWaitsSixSecondsOfRealTimeWhileTheGameStandsStill) {
  step->PausePanel = true;
  // Scaled time stands still in this test, so the recorder must stamp real time for the
  // interstitial to read 2.0.
  ads->realTime = true;
  eng::Time::SetTimeScale(0.0);
  eng::Debug::ClearCaptured();
  breakPanel->SetActive(true);
  driver.Seconds(5.9);
  EXPECT_FALSE(Ended());
  driver.Seconds(0.2);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(driver.engine().time(), 0.0) << "no scaled time passed";
  const Calls calls = ads->Take();
  ASSERT_EQ(calls.size(), 1u) << "only the interstitial; no medium rectangle on a paused panel";
  EXPECT_EQ(calls[0], "2.0 ShowInterstitial");
  const auto lines = eng::Debug::CapturedTexts();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Showing Ad"), lines.end());
  eng::Time::SetTimeScale(1.0);
}

TEST_F(AdBreak, OfflineItMovesOnAtOnceAndAsksForNothing) {
  for (bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "pause panel" : "ordinary panel");
    step->PausePanel = paused;
    eng::Application::SetInternetReachability(eng::NetworkReachability::NotReachable);
    breakPanel->SetActive(true);
    // No frame has run since the activation, so the hand-over has to happen inside SetActive
    // itself.
    EXPECT_TRUE(Ended()) << "in the same frame";
    // Runs past the usual 6 s, where a wait left pending would still make its calls.
    driver.Seconds(7.0);
    EXPECT_TRUE(ads->Take().empty());
    // The break panel has closed itself; the next panel must be hidden by hand, or the second pass
    // could not tell that it was opened.
    next->SetActive(false);
  }
}

TEST_F(AdBreak, EitherNetworkKindCountsAsOnline) {
  eng::Application::SetInternetReachability(eng::NetworkReachability::ReachableViaCarrierDataNetwork);
  breakPanel->SetActive(true);
  EXPECT_FALSE(Ended());
  EXPECT_EQ(ads->Take(), (Calls{"0.0 LoadInterstitial"}));
}

}  // namespace
}  // namespace rewards_test
