// Transcripts of the rewarded interstitial: its load callbacks (kept on the main thread),
// the presentation lines, the reward paid on dismissal even after an early close, and the
// facade's showRewardedVideoAd.
#include <map>
#include <thread>

#include "tests/ads/AdsFixture.h"
#include "tests/ads/Transcripts.h"

namespace adstest {
namespace {

using Status = AdLoadingStatus;

constexpr ads::Tier kH = ads::Tier::High, kM = ads::Tier::Medium, kL = ads::Tier::Low;
const Lines& Riad(Step s, ads::Tier t = kH) { return Expected(Fmt::RewardedInterstitial, s, t); }

class RewardedInterstitial : public AdsTest {
 protected:
  RewardedInterstitial() { Observe({Fmt::RewardedInterstitial}); }
  void FailNext(const std::string& unit) { sdk().ScriptNextLoad(unit, adsdk::LoadScript::Fails("No fill.")); }
  std::string H() const { return ids().ADMOB_REWARDED_INTERSTITIAL_AD_ID_High_ECPM; }
  std::string M() const { return ids().ADMOB_REWARDED_INTERSTITIAL_AD_ID_Medium_ECPM; }
  MediationHandler::RewardUserDelegate Pay(const std::string& who) {
    return [this, who] {
      ++paid[who];
      eng::Debug::Log("paid " + who);
    };
  }
  void BootAndLoad() {
    Boot();
    transcript.Take();
    manager->LoadRewardedInterstitial();
  }
  std::map<std::string, int> paid;
};

// The loaded work writes one line, reports nothing and leaves the status Loading.
TEST_F(RewardedInterstitial, TheHighTierLoadsWithoutAnAdEvent) {
  BootAndLoad();
  EXPECT_EQ(transcript.Take(), Riad(Step::Request));
  EXPECT_FALSE(manager->rewardedInterstitialAdHighECPM) << "handed over by the load";
  Wait();
  EXPECT_EQ(transcript.Take(), Riad(Step::Loaded));
  EXPECT_TRUE(manager->rewardedInterstitialHighECPMLoaded);
  ASSERT_TRUE(manager->rewardedInterstitialAdHighECPM);
  EXPECT_EQ(manager->rewardedInterstitialAdHighECPM->adUnitId(), H());
  EXPECT_EQ(MediationHandler::riAdStatus, Status::Loading);
  EXPECT_TRUE(manager->IsRewardedInterstitialAdReady());
  EXPECT_EQ(Switches(ads::SlotId::RewardedInterstitial), "H");
  EXPECT_EQ(AdmobAdsManager::RewardInterstitialMediumECPM.count(), 1u) << "only presentation unsubscribes";
}

// Mend: the SDK answers on its own thread; the object and flag it hands over are kept by the
// main thread, in its next frame, where the ready test and the show read them.
TEST_F(RewardedInterstitial, ALoadAnswerIsKeptOnTheMainThread) {
  BootAndLoad();
  Wait();
  const auto ad = manager->rewardedInterstitialAdHighECPM;
  ASSERT_TRUE(ad);
  transcript.Take();
  std::thread([&] { manager->adLoadCallbackMediumECPM(ad, std::nullopt); }).join();
  EXPECT_FALSE(manager->rewardedInterstitialAdMediumECPM);
  EXPECT_FALSE(manager->rewardedInterstitialMediumECPMLoaded);
  EXPECT_EQ(transcript.size(), 0u);
  driver.Frame();
  EXPECT_EQ(manager->rewardedInterstitialAdMediumECPM, ad);
  EXPECT_TRUE(manager->rewardedInterstitialMediumECPMLoaded);
  EXPECT_EQ(transcript.Take(), Riad(Step::Loaded, kM));
}

TEST_F(RewardedInterstitial, AHighFailureLoadsTheMediumTierWhichIsThenShown) {
  FailNext(H());
  BootAndLoad();
  Wait(0.5);
  EXPECT_EQ(transcript.Take(),
            Join({Riad(Step::Request), Riad(Step::NoFill), Riad(Step::Request, kM), Riad(Step::Loaded, kM)}));
  EXPECT_EQ(Switches(ads::SlotId::RewardedInterstitial), "M");
  manager->ShowRewardedInterstitialAd(Pay("m"));
  ASSERT_TRUE(sdk().presentation());
  EXPECT_EQ(sdk().presentation()->unit, M());
  EXPECT_TRUE(manager->ForeGroundedAD);
}

// The reward is paid on dismissal, so closing before the countdown still pays.
TEST_F(RewardedInterstitial, AnEarlyCloseStillPaysAndRequestsTheNextAd) {
  BootAndLoad();
  Wait();
  transcript.Take();
  manager->ShowRewardedInterstitialAd(Pay("a"));
  Wait(0.1);
  ASSERT_GT(sdk().rewardSecondsLeft(), 0.5);
  ASSERT_TRUE(sdk().CloseFullScreenAd());
  Wait(0.05);
  EXPECT_EQ(transcript.Take(),
            Join({Riad(Step::Shown), Riad(Step::Presented), Riad(Step::Closed), {"paid a"}, Riad(Step::Request)}));
  EXPECT_EQ(paid["a"], 1);
  EXPECT_FALSE(manager->rewardedInterstitialHighECPMLoaded);
  EXPECT_EQ(MediationHandler::riAdStatus, Status::Loading);
  Wait();
  EXPECT_EQ(transcript.Take(), Riad(Step::Loaded));
  EXPECT_EQ(paid["a"], 1);
}

TEST_F(RewardedInterstitial, AMediumAdPaidThenDismissedGoesBackToHigh) {
  FailNext(H());
  BootAndLoad();
  Wait(0.5);
  transcript.Take();
  manager->ShowRewardedInterstitialAd(Pay("m"));
  Wait(1.2);
  ASSERT_TRUE(sdk().CloseFullScreenAd());
  Wait(0.05);
  EXPECT_EQ(transcript.Take(),
            (Lines{"Tarn >> Admob:riad:ShowCall_M_ECPM", "@ShowRewardedInterstitialAd_M_ECPM",
                   "Tarn >> Admob:riad:WillDisplay_M_ECPM", "@RewardedInterstitialAdWillDisplay_M_ECPM",
                   "Rewarded interstitial ad has presented.", "Rewarded interstitial ad has received a paid event.",
                   "Tarn >> Admob:riad:Displayed_M_Ecpm", "@RewardedInterstitialAdDisplayed_M_ECPM",
                   "Tarn >> give reward to user after watching riAd_M_Ecpm", "@RewardedInterstitialAdReward_M_ECPM",
                   "Rewarded interstitial ad has dismissed presentation.", "Tarn >> Admob:riad:Closed_M_Ecpm",
                   "@RewardedInterstitialAdClosed_M_ECPM", "paid m", "Tarn >> Admob:riad:LoadRequest_H_Ecpm",
                   "@LoadRewardedInterstitialAd_H_ECPM"}));
  EXPECT_EQ(paid["m"], 1) << "the earned reward itself pays nothing more";
  EXPECT_EQ(Switches(ads::SlotId::RewardedInterstitial), "H");
}

TEST_F(RewardedInterstitial, ADismissalWithAnEmptySlotPaysNobodyAndReloads) {
  BootAndLoad();
  Wait();
  AdmobAdsManager::NotifyReward = nullptr;
  manager->ShowRewardedInterstitialAd(nullptr);
  Wait(0.1);
  sdk().CloseFullScreenAd();
  Wait(0.05);
  const Lines t = transcript.Take();
  EXPECT_EQ(Lines(t.end() - 5, t.end()), Join({Riad(Step::Closed), Riad(Step::Request)}));
}

TEST_F(RewardedInterstitial, ShowRewardedVideoAdWithNothingReadyLoadsAndDropsTheCallback) {
  Boot();
  transcript.Take();
  manager->showRewardedVideoAd(Pay("dropped"));
  EXPECT_EQ(transcript.Take(), Riad(Step::Request));
  EXPECT_FALSE(AdmobAdsManager::NotifyReward);
  Wait();
  // Once one is ready the same call shows it and keeps the callback.
  manager->showRewardedVideoAd(Pay("kept"));
  Wait(0.1);
  sdk().CloseFullScreenAd();
  Wait(0.05);
  EXPECT_EQ(paid["dropped"], 0);
  EXPECT_EQ(paid["kept"], 1);
}

// A show while nothing is loaded keeps the callback for the next dismissal of any ad.
TEST_F(RewardedInterstitial, AShowWithNothingLoadedOnlyReportsItsCallAndKeepsTheCallback) {
  Boot();
  transcript.Take();
  manager->ShowRewardedInterstitialAd(Pay("kept"));
  EXPECT_EQ(transcript.Take(), (Lines{"Tarn >> Admob:riad:ShowCall_H_ECPM", "@ShowRewardedInterstitialAd_H_ECPM"}));
  EXPECT_TRUE(AdmobAdsManager::NotifyReward);
  EXPECT_FALSE(manager->ForeGroundedAD);
}

// Mend: a show the SDK refuses (here: another ad is up) uses the ad up, so the failure
// clears its loaded state; the slot loads again when asked instead of counting a dead ad
// ready for the rest of the run.
TEST_F(RewardedInterstitial, AFailureToPresentClearsTheAdSoTheNextLoadProceeds) {
  BootAndLoad();
  Wait();
  manager->ShowInterstitial();  // loaded at start-up; on screen from now on
  ASSERT_TRUE(sdk().presentation());
  transcript.Take();
  manager->ShowRewardedInterstitialAd(Pay("refused"));
  Wait(0.05);
  EXPECT_EQ(transcript.Take(), Join({Riad(Step::Shown), {"Tarn >> Admob:riad:FailedToShow:HECPM"}}));
  EXPECT_EQ(MediationHandler::riAdStatus, Status::NotLoaded);
  EXPECT_FALSE(manager->IsRewardedInterstitialAdReady());
  ASSERT_TRUE(sdk().CloseFullScreenAd());
  Wait(0.1);
  transcript.Take();
  manager->LoadRewardedInterstitial();
  EXPECT_EQ(transcript.Take(), Riad(Step::Request));
  Wait();
  manager->ShowRewardedInterstitialAd(Pay("next"));
  ASSERT_TRUE(sdk().presentation());
  Wait(0.1);
  ASSERT_TRUE(sdk().CloseFullScreenAd());
  Wait(0.05);
  EXPECT_EQ(paid["next"], 1);
  EXPECT_EQ(paid["refused"], 0);
}

// Mend: a load asked while an ad is on screen brings a second ad; the first one's dismissal
// leaves that ad's state alone, so it is shown next instead of being wasted by a third load.
TEST_F(RewardedInterstitial, ADismissalClearsOnlyItsOwnAdsState) {
  BootAndLoad();
  Wait();
  manager->ShowRewardedInterstitialAd(Pay("first"));
  Wait(0.1);
  const auto first = manager->rewardedInterstitialAdHighECPM;
  manager->LoadRewardedInterstitial();
  Wait();
  ASSERT_NE(manager->rewardedInterstitialAdHighECPM, first) << "the second ad is in";
  transcript.Take();
  ASSERT_TRUE(sdk().CloseFullScreenAd());
  Wait(0.05);
  EXPECT_EQ(transcript.Take(), Join({Riad(Step::Closed), {"paid first"}}));
  EXPECT_TRUE(manager->rewardedInterstitialHighECPMLoaded);
  EXPECT_TRUE(manager->IsRewardedInterstitialAdReady());
  EXPECT_EQ(LoadsOf(H()), 2) << "no third load";
  manager->ShowRewardedInterstitialAd(Pay("second"));
  ASSERT_TRUE(sdk().presentation());
  Wait(0.1);
  ASSERT_TRUE(sdk().CloseFullScreenAd());
  Wait(0.05);
  EXPECT_EQ(paid["first"], 1);
  EXPECT_EQ(paid["second"], 1);
}

// The first ad's dismissal while the second load is still out starts no other load.
TEST_F(RewardedInterstitial, ADismissalWhileTheNextLoadIsOutStartsNoOther) {
  config.defaults.latencyMs = 1000;
  BootAndLoad();
  Wait(1.1);
  manager->ShowRewardedInterstitialAd(Pay("first"));
  Wait(0.1);
  manager->LoadRewardedInterstitial();
  ASSERT_TRUE(sdk().CloseFullScreenAd());
  Wait(0.05);
  EXPECT_EQ(MediationHandler::riAdStatus, Status::Loading);
  Wait(1.0);
  EXPECT_EQ(LoadsOf(H()), 2);
  EXPECT_TRUE(manager->IsRewardedInterstitialAdReady());
  EXPECT_EQ(paid["first"], 1);
}

}  // namespace
}  // namespace adstest
