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
#include "tests/render/RenderTestSupport.h"

namespace adstest {
namespace {

using Status = AdLoadingStatus;

const Lines kLoadActive = {"Tarn >> Admob:rad:Load Active 1111"};
const Lines kRadRequestH = {"Tarn >> Admob:rad:LoadRequest_H_Ecpm", "@LoadRewardedAd_H_Ecpm",
                            "Admob_rAd_Request_H_Ecpm"};
const Lines kRadLoadedH = {"Tarn >> Admob:rad:Loaded_H_Ecpm", "@RewardedAdLoaded_H_Ecpm",
                           "Admob_rAd_Loaded_H_Ecpm"};
const Lines kRadNoFillH = {"Tarn >> Admob:rad:NoInventory_H_Ecpm :: No fill.",
                           "@RewardedAdNoInventory_H_ECPM", "Admob_rAd_NoInventory_H_Ecpm"};
const Lines kRadNoFillM = {"Tarn >> Admob:rad:NoInventory_M_Ecpm :: No fill.",
                           "@RewardedAdNoInventory_M_ECPM", "Admob_rAd_NoInventory_M_Ecpm"};
const Lines kRadNoFillL = {"Tarn >> Admob:rad:NoInventory_L_Ecpm :: No fill.",
                           "@RewardedAdNoInventory_L_ECPM", "Admob_rAd_NoInventory_L_Ecpm"};
// The medium binder writes its own line between the event and the load.
const Lines kRadRequestMedium = {"Tarn >> Admob:rad:Load Active 1111",
                                 "Tarn >> Admob:rad:LoadRequest_M_Ecpm", "@LoadRewardedAd_M_Ecpm",
                                 "Admob_rAd_Request_M_Ecpm", "Tarn >>BindRewarded2"};
const Lines kRadRequestLow = {"Tarn >> Admob:rad:Load Active 1111",
                              "Tarn >> Admob:rad:LoadRequest_L_Ecpm", "@LoadRewardedAd_L_Ecpm",
                              "Admob_rAd_Request_L_Ecpm"};
const Lines kRadLoadedM = {"Tarn >> Admob:rad:Loaded_M_Ecpm", "@RewardedAdLoaded_M_Ecpm"};
const Lines kShownH = {"Tarn >> Admob:rad:ShowCall",    "@ShowRewardedAd_H_Ecpm",
                       "Admob_rAd_ShowCall_H_Ecpm",     "Tarn >> Admob:rad:WillDisplay",
                       "@RewardedAdWillDisplay_H_Ecpm", "Admob_rAd_WillDisplay_H_Ecpm",
                       "Reward ?????????????????",      "Reward 111111111111111111"};
const Lines kNotShownH = {"Tarn >> Admob:rad:ShowCall", "@ShowRewardedAd_H_Ecpm",
                          "Admob_rAd_ShowCall_H_Ecpm", "Reward ?????????????????",
                          "Reward 00000000000000000000000"};
const Lines kDisplayedH = {"Tarn >> Admob:rad:Displayed_H_Ecpm", "@RewardedAdDisplayed_H_Ecpm",
                           "Admob_rAd_Displayed_H_Ecpm"};
const Lines kClosedH = {"Tarn >> Admob:rad:Closed_H_Ecpm", "@RewardedAdClosed_H_ECPM",
                        "Admob_rAd_Closed_H_Ecpm"};

class RewardedVideo : public AdsTest {
 protected:
  RewardedVideo() { Observe({Fmt::Rewarded}); }
  void FailNext(const std::string& unit) {
    sdk().ScriptNextLoad(unit, adsdk::LoadScript::Fails("No fill."));
  }
  std::string H() const { return ids().ADMOB_REWARDED_AD_ID_High_ECPM; }
  std::string M() const { return ids().ADMOB_REWARDED_AD_ID_Medium_ECPM; }
  std::string L() const { return ids().ADMOB_REWARDED_AD_ID_Low_ECPM; }
  static std::string Switches() {
    return std::string(AdmobAdsManager::RewardVideo_High_ECPM ? "H" : "") +
           (AdmobAdsManager::RewardVideo_Medium_Ecpm ? "M" : "") +
           (AdmobAdsManager::RewardVideo_Low_Ecpm ? "L" : "");
  }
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
  EXPECT_EQ(transcript.Take(), Join({kStartUp, kLoadActive, kRadRequestH, kRadLoadedH}));
  ASSERT_TRUE(manager->IsRewardedAdReady());
  const auto shown = manager->rewardBasedVideoHighEcpm;
  manager->ShowRewardedVideo(Pay("a"));
  EXPECT_EQ(LoadReward(), 1);
  EXPECT_TRUE(manager->ForeGroundedAD);
  EXPECT_EQ(transcript.Take(), kShownH);
  EXPECT_TRUE(paid.empty()) << "the show call returns before any reward";
  Wait(0.1);
  EXPECT_EQ(transcript.Take(), kDisplayedH);
  EXPECT_GT(sdk().rewardSecondsLeft(), 0.5) << "the countdown is running";
  Wait(1.0);
  EXPECT_EQ(transcript.Take(),
            (Lines{"Tarn >> give reward to user after watching rAd_H_Ecpm", "paid a",
                   "@RewardedAdReward_H_ECPM", "Admob_rAd_Reward_H_Ecpm"}));
  EXPECT_EQ(paid["a"], 1);
  EXPECT_TRUE(paidOnMain);
  ASSERT_TRUE(sdk().CloseFullScreenAd());
  Wait(0.05);
  EXPECT_EQ(transcript.Take(), Join({kClosedH, kLoadActive, kRadRequestH}));
  EXPECT_NE(manager->rewardBasedVideoHighEcpm, shown);
  EXPECT_EQ(MediationHandler::rAdStatus, Status::Loading);
  Wait();
  EXPECT_EQ(transcript.Take(), kRadLoadedH);
  EXPECT_EQ(paid["a"], 1) << "paid once";
  EXPECT_FALSE(manager->ForeGroundedAD) << "cleared by the return from the ad";
}

TEST_F(RewardedVideo, ClosingBeforeTheRewardPaysNothing) {
  BootReady();
  manager->ShowRewardedVideo(Pay("a"));
  Wait(0.1);
  ASSERT_TRUE(sdk().CloseFullScreenAd());
  Wait(1.5);
  EXPECT_EQ(transcript.Take(),
            Join({kShownH, kDisplayedH, kClosedH, kLoadActive, kRadRequestH, kRadLoadedH}));
  EXPECT_TRUE(paid.empty());
  EXPECT_EQ(LoadReward(), 1) << "an ad did start";
}

TEST_F(RewardedVideo, ClosingAMediumAdReplacesItAndLoadsTheHighTierAtOnce) {
  FailNext(H());
  Boot();
  Wait(0.5);
  EXPECT_EQ(transcript.Take(), Join({kStartUp, kLoadActive, kRadRequestH, kRadNoFillH,
                                     kRadRequestMedium, kRadLoadedM}));
  EXPECT_EQ(Switches(), "M");
  EXPECT_TRUE(manager->IsRewardedAdReady()) << "the ready test looks at the medium object";
  const auto shown = manager->rewardBasedVideoMediumEcpm;
  manager->ShowRewardedVideo(Pay("m"));
  Wait(1.2);
  ASSERT_TRUE(sdk().CloseFullScreenAd());
  Wait(0.05);
  EXPECT_EQ(
      transcript.Take(),
      Join({{"Tarn >> Admob:rad:ShowCall_M_Ecpm", "@ShowRewardedAd_M_Ecpm",
             "Admob_rAd_ShowCall_M_Ecpm", "Tarn >> Admob:rad:WillDisplay_M_Ecpm",
             "@RewardedAdWillDisplay_M_Ecpm", "Admob_rAd_WillDisplay_M_Ecpm",
             "Reward ?????????????????", "Reward 111111111111111111",
             "Tarn >> Admob:rad:Displayed_M_Ecpm", "@RewardedAdDisplayed_M_Ecpm",
             "Admob_rAd_Displayed_M_Ecpm", "Tarn >> give reward to user after watching rAd_M_Ecpm",
             "paid m", "@RewardedAdReward_M_ECPM", "Admob_rAd_Reward_M_Ecpm",
             "Tarn >> Admob:rad:Closed", "@RewardedAdClosed_M_ECPM", "Admob_rAd_Closed_M_Ecpm"},
            kLoadActive,
            kRadRequestH}));
  EXPECT_NE(manager->rewardBasedVideoMediumEcpm, shown);
  EXPECT_FALSE(manager->rewardBasedVideoMediumEcpm->IsLoaded());
  EXPECT_EQ(Switches(), "H");
  EXPECT_EQ(LoadsOf(H()), 2);
}

TEST_F(RewardedVideo, ALowFailureReplacesTheLowObjectAndWaitsOnHigh) {
  FailNext(H());
  FailNext(M());
  FailNext(L());
  Boot();
  const auto lowBefore = manager->rewardBasedVideoLowEcpm;
  Wait(1.0);
  EXPECT_EQ(transcript.Take(), Join({kStartUp, kLoadActive, kRadRequestH, kRadNoFillH,
                                     kRadRequestMedium, kRadNoFillM, kRadRequestLow, kRadNoFillL}));
  EXPECT_EQ(Switches(), "H");
  EXPECT_EQ(MediationHandler::rAdStatus, Status::NoInventory);
  EXPECT_NE(manager->rewardBasedVideoLowEcpm, lowBefore);
  EXPECT_EQ(manager->rewardBasedVideoLowEcpm->adUnitId(), L());
  Wait(1.0);
  EXPECT_EQ(transcript.size(), 0u) << "nothing loads until asked";
  // Asked again, the failed high object loads; it carries its handlers once.
  manager->LoadRewardedVideo();
  Wait();
  EXPECT_EQ(transcript.Take(), Join({kLoadActive, kRadRequestH, kRadLoadedH}));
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
  EXPECT_EQ(transcript.Take(), kNotShownH);
  EXPECT_FALSE(manager->ForeGroundedAD);
  EXPECT_FALSE(sdk().presentation());
  EXPECT_TRUE(AdmobAdsManager::NotifyReward) << "kept";
  manager->LoadRewardedVideo();
  EXPECT_EQ(transcript.Take(), (Lines{"Tarn >> Admob:rad:Load Not Active 0000"}))
      << "still loading";
  Wait(0.6);
  EXPECT_EQ(transcript.Take(), kRadLoadedH);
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
                                     kRadLoadedH,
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
