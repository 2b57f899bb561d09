// Transcripts of the video ad: its walk down the tiers (which never climbs back), its shows
// and closes, and its handlers bound once per object.
#include "foundation/Constantss.h"
#include "foundation/ProcessState.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

using Status = AdLoadingStatus;

// Each step writes three lines in this order: the log line, then two event reports. The lists
// below follow the same pattern for each tier.
const Lines kVideoRequestH = {"Tarn >> Admob:vad:LoadRequest_H_ECPM", "@LoadVideoAd_High_ECPM",
                              "Admob_vAd_Request_H_Ecpm"};
const Lines kVideoRequestM = {"Tarn >> Admob:vad:LoadRequest_M_ECPM", "@LoadVideoAd_Medium_ECPM",
                              "Admob_vAd_Request_M_Ecpm"};
const Lines kVideoRequestL = {"Tarn >> Admob:vad:LoadRequest_L_ECPM", "@LoadVideoAd_Low_ECPM",
                              "Admob_vAd_Request_L_Ecpm"};
// The log line is the same for all three tiers; only the two events after it tell which tier
// loaded.
const Lines kVideoLoadedH = {"Tarn >> Admob:vad:Loaded", "@VideoAdLoaded_H_ECPM",
                             "Admob_vAd_Loaded_H_ECPM"};
const Lines kVideoLoadedM = {"Tarn >> Admob:vad:Loaded", "@VideoAdLoaded_M_ECPM",
                             "Admob_vAd_Loaded_M_ECPM"};
const Lines kVideoLoadedL = {"Tarn >> Admob:vad:Loaded", "@VideoAdLoaded_L_ECPM",
                             "Admob_vAd_Loaded_L_ECPM"};
// The text after the double colon is the error message, so it must match the one FailNext scripts.
const Lines kVideoNoFillH = {"Tarn >> Admob:vad:NoInventory :: No fill.",
                             "@VideoAdNoInventory_H_ECPM", "Admob_vAd_NoInventory_H_Ecpm"};
const Lines kVideoNoFillM = {"Tarn >> Admob:vad:NoInventory :: No fill.",
                             "@VideoAdNoInventory_M_ECPM", "Admob_vAd_NoInventory_M_Ecpm"};
const Lines kVideoNoFillL = {"Tarn >> Admob:vad:NoInventory :: No fill.",
                             "@VideoAdNoInventory_L_ECPM", "Admob_vAd_NoInventory_L_Ecpm"};

class Video : public AdsTest {
 protected:
  // Narrows the transcript to the video before anything boots, so other formats' start-up loads
  // don't appear in the comparisons.
  Video() { Observe({Fmt::Video}); }
  // Fails one load of the unit only. A later load of the same unit succeeds, which the low-failure
  // test relies on.
  void FailNext(const std::string& unit) {
    sdk().ScriptNextLoad(unit, adsdk::LoadScript::Fails("No fill."));
  }
  std::string H() const { return ids().ADMOB_VIDEO_AD_ID_HIGH_ECPM; }
  std::string M() const { return ids().ADMOB_VIDEO_AD_ID_MEDIUM_ECPM; }
  std::string L() const { return ids().ADMOB_VIDEO_AD_ID_LOW_ECPM; }
  // Names the switches that are on, so comparing with "M" also proves that high and low are off.
  static std::string Switches() {
    return std::string(AdmobAdsManager::Video_High_Ecpm ? "H" : "") +
           (AdmobAdsManager::Video_Medium_Ecpm ? "M" : "") +
           (AdmobAdsManager::Video_Low_Ecpm ? "L" : "");
  }
  /// Boots, then asks for a video (nothing at start-up does) and lets the chain run.
  void BootAndLoad() {
    Boot();
    transcript.Take();
    manager->LoadVideo();
    // Long enough for the longest chain, in which high and medium fail and low answers.
    Wait(1.0);
  }
  // The waits let the displayed lines and then the close be handled on later frames. A failed
  // ASSERT here leaves only this helper; the calling test carries on.
  void ShowAndClose() {
    manager->ShowVideo();
    Wait(0.1);
    ASSERT_TRUE(sdk().CloseFullScreenAd());
    Wait(0.1);
  }
};

// The objects made at start-up serve the first request: there is no empty tier to load.
TEST_F(Video, TheFirstRequestLoadsTheHighObjectMadeAtStartUp) {
  BootAndLoad();
  EXPECT_EQ(transcript.Take(), Join({kVideoRequestH, kVideoLoadedH}));
  // One load of the high unit in all: start-up made the object but did not load it.
  EXPECT_EQ(LoadsOf(H()), 1);
  EXPECT_TRUE(manager->IsVideoAdReady());
  EXPECT_EQ(MediationHandler::vAdStatus, Status::Loaded);
  EXPECT_FALSE(AdmobAdsManager::videomediumEcpm.HasSubscriptions());
}

TEST_F(Video, AfterAHighFailureTheMediumAdShowsAndItsFreshObjectStaysOnMedium) {
  FailNext(H());
  BootAndLoad();
  EXPECT_EQ(transcript.Take(),
            Join({kVideoRequestH, kVideoNoFillH, kVideoRequestM, kVideoLoadedM}));
  EXPECT_EQ(Switches(), "M");
  // Keeps hold of the object being shown, because the close puts another one in videoAd2.
  const auto shown = manager->videoAd2;
  ShowAndClose();
  EXPECT_EQ(transcript.Take(),
            (Lines{"Tarn >> Admob:vad:ShowCall_M_Ecpm", "@ShowVideoAd_M_ECPM",
                   "Admob_vAd_ShowCall_M_Ecpm", "Tarn >> Admob:vad:WillDisplay_M_Ecpm",
                   "@VideoAdWillDisplay_M_ECPM", "Admob_vAd_WillDisplay_M_Ecpm",
                   "Tarn >> Admob:vad:Displayed", "@VideoAdDisplayed_M_ECPM",
                   "Admob_vAd_Displayed_M_Ecpm", "Tarn >> Admob:vad:Closed",
                   "@VideoAdClosed_Medium_ECPM", "Admob_vAd_Closed_M_Ecpm"}));
  // The close destroys the shown object and replaces it with a new one on the same unit. The check
  // that they differ comes before the new one is used.
  EXPECT_TRUE(shown->destroyed());
  ASSERT_NE(manager->videoAd2, shown);
  EXPECT_EQ(manager->videoAd2->adUnitId(), M());
  EXPECT_EQ(Switches(), "M") << "the video never climbs back to the high tier";
  EXPECT_FALSE(manager->ForeGroundedAD);
  EXPECT_FALSE(Constantss::isAdPlaying);
  EXPECT_EQ(MediationHandler::vAdStatus, Status::NotLoaded);
  // The close bound the fresh object; the next request must not bind it again.
  EXPECT_EQ(manager->videoAd2->OnAdLoaded.count(), 1u);
  // This request starts at medium, with no high request before it, because the switches stayed on
  // "M".
  manager->LoadVideo();
  Wait();
  EXPECT_EQ(transcript.Take(), Join({kVideoRequestM, kVideoLoadedM}));
  // A count of 2 would run the loaded handler twice for one load and double its reports.
  EXPECT_EQ(manager->videoAd2->OnAdLoaded.count(), 1u);
  EXPECT_EQ(manager->videoAd2->OnAdClosed.count(), 1u);
  EXPECT_TRUE(manager->IsVideoAdReady());
}

TEST_F(Video, AfterTheMediumTierFailsTooTheLowObjectIsLoadedAndShown) {
  // Scripts are kept per unit, so both failures can be set up before the chain starts.
  FailNext(H());
  FailNext(M());
  BootAndLoad();
  EXPECT_EQ(transcript.Take(), Join({kVideoRequestH, kVideoNoFillH, kVideoRequestM, kVideoNoFillM,
                                     kVideoRequestL, kVideoLoadedL}));
  EXPECT_EQ(Switches(), "L");
  EXPECT_TRUE(manager->IsVideoAdReady());
  manager->ShowVideo();
  // The ad is presented within the ShowVideo call, with no frame in between, and its unit proves
  // that the low object was the one shown.
  ASSERT_TRUE(sdk().presentation());
  EXPECT_EQ(sdk().presentation()->unit, L());
  // Ends at WillDisplay because no frame has run since the show; the displayed lines come only
  // after a wait, as in ShowAndClose.
  EXPECT_EQ(transcript.Take(),
            (Lines{"Tarn >> Admob:vad:ShowCall_L_Ecpm", "@ShowVideoAd_L_ECPM",
                   "Admob_vAd_ShowCall_L_Ecpm", "Tarn >> Admob:vad:WillDisplay_L_Ecpm",
                   "@VideoAdWillDisplay_L_ECPM", "Admob_vAd_WillDisplay_L_Ecpm"}));
}

// No retry and no switch back: the next request loads the low tier again.
TEST_F(Video, ALowFailureKeepsTheLowTierCurrent) {
  FailNext(H());
  FailNext(M());
  FailNext(L());
  BootAndLoad();
  EXPECT_EQ(transcript.Take(), Join({kVideoRequestH, kVideoNoFillH, kVideoRequestM, kVideoNoFillM,
                                     kVideoRequestL, kVideoNoFillL}));
  EXPECT_EQ(Switches(), "L");
  EXPECT_EQ(MediationHandler::vAdStatus, Status::NoInventory);
  // Each unit is loaded once, from high to low: the low failure ends the chain instead of starting
  // it over.
  EXPECT_EQ(LoadsAmong({H(), M(), L()}), (std::vector<std::string>{H(), M(), L()}));
  // The scripted failure is used up, so this second load of the low unit succeeds.
  manager->LoadVideo();
  Wait();
  EXPECT_EQ(transcript.Take(), Join({kVideoRequestL, kVideoLoadedL}));
  EXPECT_EQ(manager->videoAd3->OnAdLoaded.count(), 1u) << "a failed object is not bound twice";
}

TEST_F(Video, AClosedHighAdLeavesAFreshBoundObjectAndNoLoad) {
  BootAndLoad();
  transcript.Take();
  ShowAndClose();
  // The tier tags are not placed as in the medium tier: here the Displayed log line carries one
  // and WillDisplay doesn't, while for medium it is the other way round. The lists therefore can't
  // be shared.
  EXPECT_EQ(transcript.Take(),
            (Lines{"Tarn >> Admob:vad:ShowCall_H_Ecpm", "@ShowVideoAd_H_ECPM",
                   "Admob_vAd_ShowCall_H_Ecpm", "Tarn >> Admob:vad:WillDisplay",
                   "@VideoAdWillDisplay_H_ECPM", "Admob_vAd_WillDisplay_H_Ecpm",
                   "Tarn >> Admob:vad:Displayed_H_ECPM", "@VideoAdDisplayed_H_ECPM",
                   "Admob_vAd_Displayed_H_Ecpm", "Tarn >> Admob:vad:Closed",
                   "@VideoAdClosed_High_ECPM", "Admob_vAd_Closed_H_Ecpm"}));
  EXPECT_EQ(manager->videoAd->OnAdLoaded.count(), 1u);
  EXPECT_FALSE(manager->videoAd->IsLoaded());
  // Gives a delayed reload time to show itself. No line and an unchanged load count mean that the
  // next video has to be asked for.
  Wait(0.5);
  EXPECT_EQ(transcript.size(), 0u);
  EXPECT_EQ(LoadsOf(H()), 1);
}

// The show tests neither start-up nor the network, and only reports when nothing is ready.
TEST_F(Video, AShowWithNothingReadyOnlyReportsItsCall) {
  for (bool online : {true, false}) {
    SCOPED_TRACE(online);
    // Each pass builds its own process state, driver and transcript, so the offline pass inherits
    // nothing from the online one.
    ResetProcessState();
    test::TestDriver local{1.0 / 60.0};
    // Three scenes are listed so that index 2, loaded next, exists and is the main menu.
    local.engine().SetBuildList({{"Splash", nullptr}, {"Start", nullptr}, {"MainMenu", nullptr}});
    local.engine().LoadSceneNow(2);
    Transcript t;
    auto* m = MakeManager();
    local.Seconds(0.5);
    t.Take();
    // The network goes away only after start-up, so the two passes differ just in what the show
    // itself finds.
    if (!online) eng::Application::SetInternetReachability(eng::NetworkReachability::NotReachable);
    m->ShowVideo();
    EXPECT_EQ(t.Take(), (Lines{"Tarn >> Admob:vad:ShowCall_H_Ecpm", "@ShowVideoAd_H_ECPM",
                               "Admob_vAd_ShowCall_H_Ecpm"}));
    EXPECT_FALSE(sdk().presentation());
  }
}

// The refused calls are not checked one by one. The transcript is taken once at the end and must
// hold a single request and its load, so a line from any refused call would fail it.
TEST_F(Video, GuardedRequestsLeaveNoTrace) {
  Boot();
  transcript.Take();
  Constantss::adsRemoteConfigStatus = "0";
  manager->LoadVideo();
  // Restored before the network is cut, so each refusal has one cause.
  Constantss::adsRemoteConfigStatus = "1";
  eng::Application::SetInternetReachability(eng::NetworkReachability::NotReachable);
  manager->LoadVideo();
  eng::Application::SetInternetReachability(
      eng::NetworkReachability::ReachableViaCarrierDataNetwork);
  // The first request to get through: a carrier network is enough.
  manager->LoadVideo();
  // Counted after the accepted request, so the final comparison covers both the call made while
  // loading and the one made when ready.
  const size_t loads = sdk().Loads().size();
  manager->LoadVideo();  // loading
  Wait();
  EXPECT_EQ(transcript.Take(), Join({kVideoRequestH, kVideoLoadedH}));
  manager->LoadVideo();  // ready
  EXPECT_EQ(transcript.Take(), Lines{});
  EXPECT_EQ(sdk().Loads().size(), loads);
}

}  // namespace
}  // namespace adstest
