// Transcripts of the rewarded video: a show says in "LoadReward" whether an ad started, the
// reward reaches the latest callback on the main thread once, a close replaces the object
// and reloads from the high tier, and the waterfall walks and rests as its table says.
#include <algorithm>
#include <map>
#include <thread>

#include "ads/LoadingADNotAvailable.h"
#include "foundation/Keys.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/Build.h"
#include "tests/ads/AdsFixture.h"
#include "tests/ads/Transcripts.h"
#include "tests/render/RenderTestSupport.h"

namespace adstest {
namespace {

using Status = AdLoadingStatus;

constexpr ads::Tier kH = ads::Tier::High, kM = ads::Tier::Medium, kL = ads::Tier::Low;
const Lines& Rad(Step s, ads::Tier t = kH) { return Expected(Fmt::Rewarded, s, t); }

class RewardedVideo : public AdsTest {
 protected:
  RewardedVideo() { Observe({Fmt::Rewarded}); }
  void FailNext(const std::string& unit) { sdk().ScriptNextLoad(unit, adsdk::LoadScript::Fails("No fill.")); }
  std::string H() const { return ids().ADMOB_REWARDED_AD_ID_High_ECPM; }
  std::string M() const { return ids().ADMOB_REWARDED_AD_ID_Medium_ECPM; }
  std::string L() const { return ids().ADMOB_REWARDED_AD_ID_Low_ECPM; }
  static int LoadReward() { return eng::Prefs::GetInt(Keys::LoadReward, -1); }
  /// A callback that counts its calls and writes a line, so its place in the transcript shows.
  MediationHandler::RewardUserDelegate Pay(const std::string& who) {
    return [this, who] {
      ++paid[who];
      paidOnMain = std::this_thread::get_id() == mainThread;
      eng::Debug::Log("paid " + who);
    };
  }
  /// Boots and waits until the start-up's rewarded video has answered.
  void BootReady() {
    Boot();
    Wait();
    transcript.Take();
  }

  std::map<std::string, int> paid;
  bool paidOnMain = false;
  std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(RewardedVideo, AWatchedAdPaysOnTheMainThreadThenReloadsFromTheHighTier) {
  Boot();
  Wait();
  EXPECT_EQ(transcript.Take(), Join({kStartUp, Rad(Step::Checked), Rad(Step::Request), Rad(Step::Loaded)}));
  ASSERT_TRUE(manager->IsRewardedAdReady());
  const auto shown = manager->rewardBasedVideoHighEcpm;
  manager->ShowRewardedVideo(Pay("a"));
  EXPECT_EQ(LoadReward(), 1);
  EXPECT_TRUE(manager->ForeGroundedAD);
  EXPECT_EQ(transcript.Take(), Rad(Step::Shown));
  EXPECT_TRUE(paid.empty()) << "the show call returns before any reward";
  Wait(0.1);
  EXPECT_EQ(transcript.Take(), Rad(Step::Presented));
  EXPECT_GT(sdk().rewardSecondsLeft(), 0.5) << "the countdown is running";
  Wait(1.0);
  EXPECT_EQ(transcript.Take(), (Lines{"Tarn >> give reward to user after watching rAd_H_Ecpm", "paid a",
                                      "@RewardedAdReward_H_ECPM", "Admob_rAd_Reward_H_Ecpm"}));
  EXPECT_EQ(paid["a"], 1);
  EXPECT_TRUE(paidOnMain);
  ASSERT_TRUE(sdk().CloseFullScreenAd());
  Wait(0.05);
  EXPECT_EQ(transcript.Take(), Join({Rad(Step::Closed), Rad(Step::Checked), Rad(Step::Request)}));
  EXPECT_NE(manager->rewardBasedVideoHighEcpm, shown);
  EXPECT_EQ(MediationHandler::rAdStatus, Status::Loading);
  Wait();
  EXPECT_EQ(transcript.Take(), Rad(Step::Loaded));
  EXPECT_EQ(paid["a"], 1) << "paid once";
  EXPECT_FALSE(manager->ForeGroundedAD) << "cleared by the return from the ad";
}

TEST_F(RewardedVideo, ClosingBeforeTheRewardPaysNothing) {
  BootReady();
  manager->ShowRewardedVideo(Pay("a"));
  Wait(0.1);
  ASSERT_TRUE(sdk().CloseFullScreenAd());
  Wait(1.5);
  EXPECT_EQ(transcript.Take(), Join({Rad(Step::Shown), Rad(Step::Presented), Rad(Step::Closed), Rad(Step::Checked),
                                     Rad(Step::Request), Rad(Step::Loaded)}));
  EXPECT_TRUE(paid.empty());
  EXPECT_EQ(LoadReward(), 1) << "an ad did start";
}

// Another ad on screen makes the SDK refuse the show: the slot says so and is no longer
// loading or loaded, nothing is paid, and the tier stays where it was.
TEST_F(RewardedVideo, ARefusedShowPaysNothingAndLeavesTheTier) {
  BootReady();
  manager->ShowInterstitial();
  ASSERT_TRUE(sdk().presentation());
  transcript.Take();
  manager->ShowRewardedVideo(Pay("refused"));
  Wait(1.5);
  EXPECT_EQ(transcript.Take(), Join({Rad(Step::Shown), {"Tarn >> Admob:rad:FailedToShow"}}));
  EXPECT_EQ(MediationHandler::rAdStatus, Status::NotLoaded);
  EXPECT_TRUE(paid.empty());
  EXPECT_EQ(Switches(ads::SlotId::RewardedVideo), "H");
}

TEST_F(RewardedVideo, ClosingAMediumAdReplacesItAndLoadsTheHighTierAtOnce) {
  FailNext(H());
  Boot();
  Wait(0.5);
  EXPECT_EQ(transcript.Take(), Join({kStartUp, Rad(Step::Checked), Rad(Step::Request), Rad(Step::NoFill),
                                     Rad(Step::Checked), Rad(Step::Request, kM), Rad(Step::Loaded, kM)}));
  EXPECT_EQ(Switches(ads::SlotId::RewardedVideo), "M");
  EXPECT_TRUE(manager->IsRewardedAdReady()) << "the ready test looks at the medium object";
  const auto shown = manager->rewardBasedVideoMediumEcpm;
  manager->ShowRewardedVideo(Pay("m"));
  Wait(1.2);
  ASSERT_TRUE(sdk().CloseFullScreenAd());
  Wait(0.05);
  EXPECT_EQ(transcript.Take(),
            Join({{"Tarn >> Admob:rad:ShowCall_M_Ecpm", "@ShowRewardedAd_M_Ecpm", "Admob_rAd_ShowCall_M_Ecpm",
                   "Tarn >> Admob:rad:WillDisplay_M_Ecpm", "@RewardedAdWillDisplay_M_Ecpm",
                   "Admob_rAd_WillDisplay_M_Ecpm", "Reward ?????????????????", "Reward 111111111111111111",
                   "Tarn >> Admob:rad:Displayed_M_Ecpm", "@RewardedAdDisplayed_M_Ecpm", "Admob_rAd_Displayed_M_Ecpm",
                   "Tarn >> give reward to user after watching rAd_M_Ecpm", "paid m", "@RewardedAdReward_M_ECPM",
                   "Admob_rAd_Reward_M_Ecpm", "Tarn >> Admob:rad:Closed", "@RewardedAdClosed_M_ECPM",
                   "Admob_rAd_Closed_M_Ecpm"},
                  Rad(Step::Checked),
                  Rad(Step::Request)}));
  EXPECT_NE(manager->rewardBasedVideoMediumEcpm, shown);
  EXPECT_FALSE(manager->rewardBasedVideoMediumEcpm->IsLoaded());
  EXPECT_EQ(Switches(ads::SlotId::RewardedVideo), "H");
  EXPECT_EQ(LoadsOf(H()), 2);
}

TEST_F(RewardedVideo, ALowFailureReplacesTheLowObjectAndWaitsOnHigh) {
  FailNext(H());
  FailNext(M());
  FailNext(L());
  Boot();
  const auto lowBefore = manager->rewardBasedVideoLowEcpm;
  Wait(1.0);
  EXPECT_EQ(transcript.Take(), Join({kStartUp, Rad(Step::Checked), Rad(Step::Request), Rad(Step::NoFill),
                                     Rad(Step::Checked), Rad(Step::Request, kM), Rad(Step::NoFill, kM),
                                     Rad(Step::Checked), Rad(Step::Request, kL), Rad(Step::NoFill, kL)}));
  EXPECT_EQ(Switches(ads::SlotId::RewardedVideo), "H");
  EXPECT_EQ(MediationHandler::rAdStatus, Status::NoInventory);
  EXPECT_NE(manager->rewardBasedVideoLowEcpm, lowBefore);
  EXPECT_EQ(manager->rewardBasedVideoLowEcpm->adUnitId(), L());
  Wait(1.0);
  EXPECT_EQ(transcript.size(), 0u) << "nothing loads until asked";
  // Asked again, the failed high object loads; it carries its handlers once.
  manager->LoadRewardedVideo();
  Wait();
  EXPECT_EQ(transcript.Take(), Join({Rad(Step::Checked), Rad(Step::Request), Rad(Step::Loaded)}));
  EXPECT_EQ(manager->rewardBasedVideoHighEcpm->OnUserEarnedReward.count(), 1u);
}

// Mend: a high object that failed, then filled on a later request, pays its reward once.
TEST_F(RewardedVideo, AnObjectLoadedAgainAfterAFailurePaysOnce) {
  FailNext(H());
  FailNext(M());
  FailNext(L());
  Boot();
  Wait(1.0);
  manager->LoadRewardedVideo();
  Wait();
  manager->ShowRewardedVideo(Pay("a"));
  Wait(1.2);
  EXPECT_EQ(paid["a"], 1);
}

// Only the latest callback is kept: a second show while the first ad is up reports 0 and
// takes the slot, so the reward goes to it.
TEST_F(RewardedVideo, TwoShowCallsBeforeARewardPayOnlyTheSecondCallback) {
  BootReady();
  manager->ShowRewardedVideo(Pay("first"));
  EXPECT_EQ(LoadReward(), 1);
  Wait(0.1);
  manager->ShowRewardedVideo(Pay("second"));
  EXPECT_EQ(LoadReward(), 0) << "the shown object no longer reports loaded";
  Wait(1.2);
  EXPECT_EQ(paid["first"], 0);
  EXPECT_EQ(paid["second"], 1);
}

// A show with nothing loaded writes 0 and keeps the callback; the ad that fills later is
// shown by a later call, whose callback is the one paid.
TEST_F(RewardedVideo, LoadRewardSaysWhetherAnAdStarted) {
  adsdk::LoadScript slow;
  slow.latencySeconds = 0.5;
  sdk().ScriptNextLoad(H(), slow);
  Boot();
  transcript.Take();
  manager->ShowRewardedVideo(Pay("early"));
  EXPECT_EQ(LoadReward(), 0);
  EXPECT_EQ(transcript.Take(), Rad(Step::NotShown));
  EXPECT_FALSE(manager->ForeGroundedAD);
  EXPECT_FALSE(sdk().presentation());
  EXPECT_TRUE(AdmobAdsManager::NotifyReward) << "kept";
  manager->LoadRewardedVideo();
  EXPECT_EQ(transcript.Take(), (Lines{"Tarn >> Admob:rad:Load Not Active 0000"})) << "still loading";
  Wait(0.6);
  EXPECT_EQ(transcript.Take(), Rad(Step::Loaded));
  manager->ShowRewardedVideo(Pay("late"));
  EXPECT_EQ(LoadReward(), 1);
  Wait(1.2);
  EXPECT_EQ(paid["early"], 0);
  EXPECT_EQ(paid["late"], 1);
}

TEST_F(RewardedVideo, LoadGuards) {
  // Before start-up: the not-active line.
  auto* m = MakeManager();
  m->LoadRewardedVideo();
  EXPECT_EQ(transcript.Take(), (Lines{"Tarn >> Admob:rad:Load Not Active 0000"}));
  driver.RunUntil([&] { return m->isAdmobInitialized; }, 1.0);
  transcript.Take();
  m->LoadRewardedVideo();  // loading
  Wait();
  m->LoadRewardedVideo();  // ready
  EXPECT_EQ(transcript.Take(), Join({{"Tarn >> Admob:rad:Load Not Active 0000"},
                                     Rad(Step::Loaded),
                                     {"Tarn >> Admob:rad:Load Not Active 0000"}}));
  // Offline after a close: the reload stops without a line.
  eng::Application::SetInternetReachability(eng::NetworkReachability::NotReachable);
  m->ShowRewardedVideo(Pay("a"));
  Wait(0.1);
  sdk().CloseFullScreenAd();
  Wait(0.1);
  const Lines t = transcript.Take();
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t.back(), "Admob_rAd_Closed_H_Ecpm");
  EXPECT_EQ(LoadsOf(H()), 1);
}

// With no switch on (only a test can do that), the notice for a missing ad comes up and the
// callback and "LoadReward" stay as they were; the notice goes by itself, paused game or not.
TEST_F(RewardedVideo, NoTierOnShowsTheNoAdNotice) {
  BootReady();
  auto& e = eng::Engine::Current();
  e.BeginBuild();
  // The bare notice: content/ puts it on a card (AdObjectsTest.cpp).
  eng::GameObject* notice = eng::GameObject::Create("LoadingADNotAvailable");
  notice->transform().SetParent(&manager->gameObject().transform(), false);
  notice->SetActive(false);
  notice->AddComponent<LoadingADNotAvailable>();
  e.EndBuild();
  manager->LoadingADNotAvailable = notice;
  EXPECT_FALSE(notice->activeSelf());
  eng::Prefs::SetInt(Keys::LoadReward, 7);
  AdmobAdsManager::RewardVideo_High_ECPM = false;
  manager->ShowRewardedVideo(Pay("a"));
  EXPECT_TRUE(notice->activeInHierarchy());
  EXPECT_EQ(LoadReward(), 7);
  EXPECT_FALSE(AdmobAdsManager::NotifyReward);
  EXPECT_EQ(transcript.Take(), Lines{});
  driver.engine().SetTimeScale(0.0);
  Wait(2.0);
  EXPECT_TRUE(notice->activeSelf());
  Wait(0.6);
  EXPECT_FALSE(notice->activeSelf());
  driver.engine().SetTimeScale(1.0);
  // It survives scene loads with the manager and comes up again.
  driver.engine().LoadSceneNow(3);
  manager->ShowRewardedVideo(Pay("a"));
  EXPECT_TRUE(notice->activeSelf());
}

TEST_F(RewardedVideo, TheButtonTargetPaysItsOwnLine) {
  BootReady();
  manager->ShowRewardedVideoBtnEvent();
  Wait(1.2);
  const Lines t = transcript.Take();
  EXPECT_NE(std::find(t.begin(), t.end(), "Reward Successfully Given!"), t.end());
}

class RewardedPicture : public rtest::PictureTest {};

// A rewarded ad counts down to its reward over the game and says when it has paid; the
// player may close it at any time (drawn to ad_rewarded_countdown.png and
// ad_rewarded_earned.png for a person to look at).
TEST_F(RewardedPicture, ARewardedAdCountsDownToItsReward) {
  adsdk::NetworkConfig config;
  config.defaults.latencyMs = 20;
  config.rewardSeconds = 1.0;
  adsdk::Sdk::Get().Configure(config);
  auto ad = adsdk::RewardedAd::Create("ca-app-pub-0000000000000000/1000050100");
  ad->LoadAd({});
  driver.Seconds(0.1);
  ad->Show();
  driver.Seconds(0.4);
  EXPECT_NEAR(adsdk::Sdk::Get().rewardSecondsLeft(), 0.6, 0.05);
  ASSERT_TRUE(renderer->Screenshot("ad_rewarded_countdown.png"));
  const gfx::Picture counting = renderer->Capture();
  driver.Seconds(0.7);
  EXPECT_TRUE(adsdk::Sdk::Get().presentation()->rewardEarned);
  ASSERT_TRUE(renderer->Screenshot("ad_rewarded_earned.png"));
  const gfx::Picture earned = renderer->Capture();
  // The status line under the card changes once the reward is earned.
  int changed = 0;
  for (int y = 0; y < counting.height; y += 2)
    for (int x = 0; x < counting.width; x += 2) changed += counting.At(x, y) != earned.At(x, y);
  EXPECT_GT(changed, 50);
  EXPECT_TRUE(adsdk::Sdk::Get().CloseFullScreenAd());
}

}  // namespace
}  // namespace adstest
