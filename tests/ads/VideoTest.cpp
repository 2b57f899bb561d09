// Transcripts of the video ad: its walk down the tiers (which never climbs back), its shows
// and closes, and its handlers bound once per object.
#include "foundation/Constantss.h"
#include "foundation/ProcessState.h"
#include "tests/ads/AdsFixture.h"
#include "tests/ads/Transcripts.h"

namespace adstest {
namespace {

using Status = AdLoadingStatus;

constexpr ads::Tier kH = ads::Tier::High, kM = ads::Tier::Medium, kL = ads::Tier::Low;
// Returns a reference into the static table, for the high tier unless told otherwise. The table
// has no video rows for Shown, Presented or Closed at the high tier, nor for Presented or Closed
// at the low one, and asking for those throws std::logic_error.
const Lines& Vad(Step s, ads::Tier t = kH) { return Expected(Fmt::Video, s, t); }

class Video : public AdsTest {
 protected:
  Video() { Observe({Fmt::Video}); }
  // Scripts a single failure for `unit`: the load after it is answered normally, which the
  // low-tier test relies on for its second request.
  void FailNext(const std::string& unit) { sdk().ScriptNextLoad(unit, adsdk::LoadScript::Fails("No fill.")); }
  std::string H() const { return ids().ADMOB_VIDEO_AD_ID_HIGH_ECPM; }
  std::string M() const { return ids().ADMOB_VIDEO_AD_ID_MEDIUM_ECPM; }
  std::string L() const { return ids().ADMOB_VIDEO_AD_ID_LOW_ECPM; }
  /// Boots, then asks for a video (nothing at start-up does) and lets the chain run.
  void BootAndLoad() {
    Boot();
    // Take empties the transcript, so dropping the start-up lines here lets a test's own Take
    // begin at the first request.
    transcript.Take();
    manager->LoadVideo();
    // One wait has to cover up to three loads in a row, since tests read the transcript straight
    // after this.
    Wait(1.0);
  }
  // The first wait lets the presented lines arrive, because right after ShowVideo only the show
  // call's own lines are written. A failed ASSERT leaves just this helper, and the calling test
  // carries on.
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
  EXPECT_EQ(transcript.Take(), Join({Vad(Step::Request), Vad(Step::Loaded)}));
  EXPECT_EQ(LoadsOf(H()), 1);
  EXPECT_TRUE(manager->IsVideoAdReady());
  EXPECT_EQ(MediationHandler::vAdStatus, Status::Loaded);
  // A high load that succeeds must leave the medium tier's handlers unbound.
  EXPECT_FALSE(AdmobAdsManager::videomediumEcpm.HasSubscriptions());
}

TEST_F(Video, AfterAHighFailureTheMediumAdShowsAndItsFreshObjectStaysOnMedium) {
  FailNext(H());
  BootAndLoad();
  EXPECT_EQ(transcript.Take(),
            Join({Vad(Step::Request), Vad(Step::NoFill), Vad(Step::Request, kM), Vad(Step::Loaded, kM)}));
  EXPECT_EQ(Switches(ads::SlotId::Video), "M");
  // Closing replaces videoAd2, so this copy is what lets the test check that the old object was
  // destroyed and that the member now holds another.
  const auto shown = manager->videoAd2;
  ShowAndClose();
  EXPECT_EQ(transcript.Take(), Join({Vad(Step::Shown, kM), Vad(Step::Presented, kM), Vad(Step::Closed, kM)}));
  EXPECT_TRUE(shown->destroyed());
  ASSERT_NE(manager->videoAd2, shown);
  EXPECT_EQ(manager->videoAd2->adUnitId(), M());
  EXPECT_EQ(Switches(ads::SlotId::Video), "M") << "the video never climbs back to the high tier";
  EXPECT_FALSE(manager->ForeGroundedAD);
  EXPECT_FALSE(Constantss::isAdPlaying);
  // The fresh object has not been loaded and the close asks for nothing, so the ad is ready again
  // only after another LoadVideo.
  EXPECT_EQ(MediationHandler::vAdStatus, Status::NotLoaded);
  // The close bound the fresh object; the next request must not bind it again.
  EXPECT_EQ(manager->videoAd2->OnAdLoaded.count(), 1u);
  manager->LoadVideo();
  Wait();
  EXPECT_EQ(transcript.Take(), Join({Vad(Step::Request, kM), Vad(Step::Loaded, kM)}));
  EXPECT_EQ(manager->videoAd2->OnAdLoaded.count(), 1u);
  EXPECT_EQ(manager->videoAd2->OnAdClosed.count(), 1u);
  EXPECT_TRUE(manager->IsVideoAdReady());
}

TEST_F(Video, AfterTheMediumTierFailsTooTheLowObjectIsLoadedAndShown) {
  FailNext(H());
  FailNext(M());
  BootAndLoad();
  EXPECT_EQ(transcript.Take(), Join({Vad(Step::Request), Vad(Step::NoFill), Vad(Step::Request, kM),
                                     Vad(Step::NoFill, kM), Vad(Step::Request, kL), Vad(Step::Loaded, kL)}));
  EXPECT_EQ(Switches(ads::SlotId::Video), "L");
  EXPECT_TRUE(manager->IsVideoAdReady());
  manager->ShowVideo();
  // Stops the test before the next line would dereference a missing presentation.
  ASSERT_TRUE(sdk().presentation());
  EXPECT_EQ(sdk().presentation()->unit, L());
  EXPECT_EQ(transcript.Take(), Vad(Step::Shown, kL));
}

// No retry and no switch back: the next request loads the low tier again.
TEST_F(Video, ALowFailureKeepsTheLowTierCurrent) {
  FailNext(H());
  FailNext(M());
  FailNext(L());
  BootAndLoad();
  EXPECT_EQ(transcript.Take(), Join({Vad(Step::Request), Vad(Step::NoFill), Vad(Step::Request, kM),
                                     Vad(Step::NoFill, kM), Vad(Step::Request, kL), Vad(Step::NoFill, kL)}));
  EXPECT_EQ(Switches(ads::SlotId::Video), "L");
  EXPECT_EQ(MediationHandler::vAdStatus, Status::NoInventory);
  // Exactly one load per unit, in tier order: a failure moves down a tier and never repeats the
  // one that failed.
  EXPECT_EQ(LoadsAmong({H(), M(), L()}), (std::vector<std::string>{H(), M(), L()}));
  // NoInventory does not block a new request. The scripted low failure is used up, so this load
  // succeeds on the same object.
  manager->LoadVideo();
  Wait();
  EXPECT_EQ(transcript.Take(), Join({Vad(Step::Request, kL), Vad(Step::Loaded, kL)}));
  EXPECT_EQ(manager->videoAd3->OnAdLoaded.count(), 1u) << "a failed object is not bound twice";
}

// The expected lines are written out because the table has no high-tier rows for them. They also
// differ in form from the medium ones: here WillDisplay carries no tier mark in its debug line
// while Displayed does.
TEST_F(Video, AClosedHighAdLeavesAFreshBoundObjectAndNoLoad) {
  BootAndLoad();
  transcript.Take();
  ShowAndClose();
  EXPECT_EQ(transcript.Take(),
            (Lines{"Tarn >> Admob:vad:ShowCall_H_Ecpm", "@ShowVideoAd_H_ECPM", "Admob_vAd_ShowCall_H_Ecpm",
                   "Tarn >> Admob:vad:WillDisplay", "@VideoAdWillDisplay_H_ECPM", "Admob_vAd_WillDisplay_H_Ecpm",
                   "Tarn >> Admob:vad:Displayed_H_ECPM", "@VideoAdDisplayed_H_ECPM", "Admob_vAd_Displayed_H_Ecpm",
                   "Tarn >> Admob:vad:Closed", "@VideoAdClosed_High_ECPM", "Admob_vAd_Closed_H_Ecpm"}));
  EXPECT_EQ(manager->videoAd->OnAdLoaded.count(), 1u);
  EXPECT_FALSE(manager->videoAd->IsLoaded());
  // Leaves time for a load started by the close to show itself; the silent transcript and the
  // unchanged count of 1 prove there was none.
  Wait(0.5);
  EXPECT_EQ(transcript.size(), 0u);
  EXPECT_EQ(LoadsOf(H()), 1);
}

// The show tests neither start-up nor the network, and only reports when nothing is ready.
TEST_F(Video, AShowWithNothingReadyOnlyReportsItsCall) {
  for (bool online : {true, false}) {
    SCOPED_TRACE(online);
    // Each pass starts from clean process state with its own driver and transcript, so the online
    // pass cannot affect the offline one.
    ResetProcessState();
    test::TestDriver local{1.0 / 60.0};
    local.engine().SetBuildList({{"Splash", nullptr}, {"Start", nullptr}, {"MainMenu", nullptr}});
    // Index 2 is MainMenu, so the manager is made there without Splash or Start having been loaded
    // first.
    local.engine().LoadSceneNow(2);
    Transcript t;
    auto* m = MakeManager();
    local.Seconds(0.5);
    t.Take();
    if (!online) eng::Application::SetInternetReachability(eng::NetworkReachability::NotReachable);
    m->ShowVideo();
    // These are the first three lines of a successful high show; WillDisplay and what follows must
    // be absent.
    EXPECT_EQ(t.Take(),
              (Lines{"Tarn >> Admob:vad:ShowCall_H_Ecpm", "@ShowVideoAd_H_ECPM", "Admob_vAd_ShowCall_H_Ecpm"}));
    EXPECT_FALSE(sdk().presentation());
  }
}

// Each refused call is stopped by one condition alone: the remote switch at "0", no network, a
// load in progress, then an ad already loaded. The switch is put back to "1" before the network is
// cut, so the two do not mask each other.
TEST_F(Video, GuardedRequestsLeaveNoTrace) {
  Boot();
  transcript.Take();
  Constantss::adsRemoteConfigStatus = "0";
  manager->LoadVideo();
  Constantss::adsRemoteConfigStatus = "1";
  eng::Application::SetInternetReachability(eng::NetworkReachability::NotReachable);
  manager->LoadVideo();
  eng::Application::SetInternetReachability(eng::NetworkReachability::ReachableViaCarrierDataNetwork);
  manager->LoadVideo();
  // Counted after the third call has started its load and before the repeats, so the final
  // comparison fails if either repeat adds one.
  const size_t loads = sdk().Loads().size();
  manager->LoadVideo();  // loading
  Wait();
  EXPECT_EQ(transcript.Take(), Join({Vad(Step::Request), Vad(Step::Loaded)}));
  manager->LoadVideo();  // ready
  EXPECT_EQ(transcript.Take(), Lines{});
  EXPECT_EQ(sdk().Loads().size(), loads);
}

}  // namespace
}  // namespace adstest
