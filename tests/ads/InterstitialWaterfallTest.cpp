// Transcripts of the interstitial waterfall: every debug line and ad event, in order, for
// each scenario, and the state it leaves behind.
#include <thread>

#include "foundation/Constantss.h"
#include "foundation/ProcessState.h"
#include "tests/ads/AdsFixture.h"
#include "tests/ads/Transcripts.h"

namespace adstest {
namespace {

// Runs the interstitial through its three tiers against a scripted SDK and checks the exact
// transcript together with the state left behind. A request starts at high; a no-fill raises that
// tier's failure event, whose subscriber requests the next tier, and a load or a third failure
// ends the chain. Scripts must be set before the request they answer, and Take empties the
// transcript between phases. Status, tier switches and failure events are static, so tests that
// loop over cases reset the process and build their own driver and manager each time.
constexpr ads::Tier kH = ads::Tier::High, kM = ads::Tier::Medium, kL = ads::Tier::Low;
const Lines& Iad(Step s, ads::Tier t = kH) { return Expected(Fmt::Interstitial, s, t); }

using Status = AdLoadingStatus;

class InterstitialWaterfall : public AdsTest {
 protected:
  // Other ad formats load at start-up too; observing only interstitials keeps their lines out, so
  // whole transcripts can be compared exactly.
  InterstitialWaterfall() { Observe({Fmt::Interstitial}); }
  // Affects one load only: a later request for the same unit gets the configured default answer
  // again.
  void FailNext(const std::string& unit) { sdk().ScriptNextLoad(unit, adsdk::LoadScript::Fails("No fill.")); }
  std::string H() const { return ids().ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM; }
  std::string M() const { return ids().ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM; }
  std::string L() const { return ids().ADMOB_INTERTITIAL_AD_ID_LOW_ECPM; }
};

TEST_F(InterstitialWaterfall, HighTierLoads) {
  Boot();
  Wait();
  EXPECT_EQ(transcript.Take(), Join({kStartUp, Iad(Step::Request), Iad(Step::Loaded)}));
  EXPECT_EQ(MediationHandler::iAdStatus, Status::Loaded);
  EXPECT_EQ(Switches(ads::SlotId::Interstitial), "H");
  EXPECT_TRUE(manager->IsInterstitialAdReady());
  // The high tier's load emptied its failure event, so nothing is left that could start a medium
  // load.
  EXPECT_FALSE(AdmobAdsManager::mediumECPM.HasSubscriptions());
}

// One or three subscriptions in the high-failure event: exactly one medium load either way.
TEST_F(InterstitialWaterfall, HighFailureLoadsTheMediumTierOnce) {
  for (int subscriptions : {1, 3}) {
    SCOPED_TRACE(subscriptions);
    ResetProcessState();
    test::TestDriver local{1.0 / 60.0};
    local.engine().SetBuildList({{"Splash", nullptr}, {"Start", nullptr}, {"MainMenu", nullptr}});
    local.engine().LoadSceneNow(2);
    Transcript t;
    // Has to come before MakeManager, since the high tier is requested as soon as initialisation
    // completes.
    FailNext(H());
    auto* m = MakeManager();
    local.RunUntil([&] { return m->isAdmobInitialized; }, 1.0);
    // Starts at 1 because the start-up request has already subscribed once: for 3 subscriptions
    // the loop adds two. This happens before the failure arrives, so all of them are called by it.
    for (int i = 1; i < subscriptions; ++i)
      AdmobAdsManager::mediumECPM.Subscribe(ads::Callback::Bind<&AdmobAdsManager::LoadInterstitial>(m));
    ASSERT_EQ(AdmobAdsManager::mediumECPM.count(), static_cast<size_t>(subscriptions));
    local.Seconds(0.5);
    EXPECT_EQ(t.Take(),
              Join({kStartUp, Iad(Step::Request), Iad(Step::NoFill), Iad(Step::Request, kM), Iad(Step::Loaded, kM)}));
    // With three subscribers LoadInterstitial is called three times, but a request made while the
    // tier is already loading is refused without a trace, so one load remains.
    EXPECT_EQ(LoadsOf(M()), 1);
    EXPECT_EQ(Switches(ads::SlotId::Interstitial), "M");
    EXPECT_TRUE(m->IsInterstitialAdReady());
    EXPECT_TRUE(m->interstitial2->IsLoaded());
    // A failure does not unsubscribe; the medium tier's own event was emptied by its load.
    EXPECT_EQ(AdmobAdsManager::mediumECPM.count(), static_cast<size_t>(subscriptions));
    EXPECT_FALSE(AdmobAdsManager::lowEcpm.HasSubscriptions());
  }
}

TEST_F(InterstitialWaterfall, AllThreeTiersFailAndTheWaterfallRestsOnHigh) {
  FailNext(H());
  FailNext(M());
  FailNext(L());
  Boot();
  // Longer than the default wait, because the three answers come one after another: each tier is
  // requested only after the one before it has failed.
  Wait(1.0);
  EXPECT_EQ(transcript.Take(), Join({kStartUp, Iad(Step::Request), Iad(Step::NoFill), Iad(Step::Request, kM),
                                     Iad(Step::NoFill, kM), Iad(Step::Request, kL), Iad(Step::NoFill, kL)}));
  // The last failure puts the switch back to high and leaves the status at NoInventory rather than
  // Loading, so a later request starts again from the top tier.
  EXPECT_EQ(Switches(ads::SlotId::Interstitial), "H");
  EXPECT_EQ(MediationHandler::iAdStatus, Status::NoInventory);
  // Exactly three loads in tier order: the low failure does not start another round by itself.
  EXPECT_EQ(LoadsAmong({H(), M(), L()}), (std::vector<std::string>{H(), M(), L()}));
  EXPECT_FALSE(manager->IsInterstitialAdReady());
}

TEST_F(InterstitialWaterfall, LowTierLoadsAfterTwoFailuresAndIsShown) {
  FailNext(H());
  FailNext(M());
  Boot();
  Wait(1.0);
  EXPECT_EQ(transcript.Take(), Join({kStartUp, Iad(Step::Request), Iad(Step::NoFill), Iad(Step::Request, kM),
                                     Iad(Step::NoFill, kM), Iad(Step::Request, kL), Iad(Step::Loaded, kL)}));
  EXPECT_EQ(Switches(ads::SlotId::Interstitial), "L");
  EXPECT_TRUE(manager->IsInterstitialAdReady());
  manager->ShowInterstitial();
  ASSERT_TRUE(sdk().presentation());
  EXPECT_EQ(sdk().presentation()->unit, L());
}

TEST_F(InterstitialWaterfall, MediumAdShownAndClosedGoesBackToHighWithAFreshObject) {
  FailNext(H());
  Boot();
  Wait();
  transcript.Take();
  // Kept so that the closed ad's object can be told apart from the one that replaces it in the
  // manager.
  const auto shownObject = manager->interstitial2;
  manager->ShowInterstitial();
  // Set inside the show call, whereas isAdPlaying is checked only after a wait, since it follows
  // from an SDK event that is handled in a later frame.
  EXPECT_TRUE(manager->ForeGroundedAD);
  Wait(0.1);
  EXPECT_TRUE(Constantss::isAdPlaying);
  ASSERT_TRUE(sdk().CloseFullScreenAd());
  Wait(0.1);
  EXPECT_EQ(
      transcript.Take(),
      (Lines{"Tarn >> Admob:iad:ShowCall_M_Ecmp", "@ShowInterstitialAdMedium", "Admob_iAd_ShowCall_M_Ecpm",
             "Tarn >> Admob:iad:WillDisplay_M_Ecpm", "@InterstitialAdWillDisplayMedium", "Admob_iAd_WillDisplay_M_Ecpm",
             "@InterstitialAdDisplayedMedium", "Admob_iAd_Displayed_M_Ecpm", "Tarn >> Admob:iad:Displayed_M_Ecpm",
             "@InterstitialAdClosed_Medium_ECPM", "Admob_iAd_Closed_M_Ecpm", "Tarn >> Admob:iad:Closed_M_Ecpm"}));
  EXPECT_EQ(Switches(ads::SlotId::Interstitial), "H");
  EXPECT_NE(manager->interstitial2, shownObject);
  EXPECT_TRUE(shownObject->destroyed());
  EXPECT_FALSE(manager->interstitial2->IsLoaded());
  // The replacement keeps the medium unit although the switch is back at high; it stays unloaded
  // until the waterfall reaches that tier again.
  EXPECT_EQ(manager->interstitial2->adUnitId(), M());
  EXPECT_FALSE(Constantss::isAdPlaying);
  EXPECT_FALSE(manager->ForeGroundedAD);  // cleared by the return to the game
  EXPECT_EQ(MediationHandler::iAdStatus, Status::NotLoaded);
  EXPECT_FALSE(AdmobAdsManager::lowEcpm.HasSubscriptions());
  Wait(1.0);
  EXPECT_EQ(transcript.size(), 0u) << "no load is requested after a close";
}

// Show calls at each tier, with and without a network: the table's lines and events.
TEST_F(InterstitialWaterfall, ShowCallsAtEveryTierOnlineAndOffline) {
  // The failure count is also the index of the tier that fills: with 2, high and medium fail and
  // units[2], the low tier, is the one shown.
  struct Case {
    int failures;
    bool online;
    Lines expected;
  };
  const Lines willH = {"Tarn >> Admob:iad:WillDisplay", "@InterstitialAdWillDisplayHigh",
                       "Admob_iAd_WillDisplay_H_Ecpm"};
  const Lines willM = {"Tarn >> Admob:iad:WillDisplay_M_Ecpm", "@InterstitialAdWillDisplayMedium",
                       "Admob_iAd_WillDisplay_M_Ecpm"};
  const Lines willL = {"Tarn >> Admob:iad:WillDisplay", "@InterstitialAdWillDisplayLow",
                       "Admob_iAd_WillDisplay_L_Ecpm"};
  const Lines offline = {"Tarn >> Admob:iad:ShowCall:Offline", "@InterstialOffline",
                         "Tarn >> Admob_iad_ShowCall_Offline"};
  // Offline, the show-call lines give way to lines that name no tier, and the will-display lines
  // still follow. For {1, false} the high tier fails, medium loads, and the transcript is the
  // offline lines followed by willM.
  const Case cases[] = {
      {0, true,
       Join({{"Tarn >> Admob:iad:ShowCall_H_Ecpm", "@ShowInterstitialAdHigh", "Admob_iAd_ShowCall_H_Ecpm"}, willH})},
      {1, true,
       Join({{"Tarn >> Admob:iad:ShowCall_M_Ecmp", "@ShowInterstitialAdMedium", "Admob_iAd_ShowCall_M_Ecpm"}, willM})},
      {2, true,
       Join({{"Tarn >> Admob:iad:ShowCall_L_Ecmp", "@ShowInterstitialAdLow", "Admob_iAd_ShowCall_L_Ecpm"}, willL})},
      {0, false, Join({offline, willH})},
      {1, false, Join({offline, willM})},
      {2, false, Join({offline, willL})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.failures) + (c.online ? " online" : " offline"));
    ResetProcessState();
    test::TestDriver local{1.0 / 60.0};
    local.engine().SetBuildList({{"Splash", nullptr}, {"Start", nullptr}, {"MainMenu", nullptr}});
    local.engine().LoadSceneNow(2);
    Transcript t;
    const std::string units[] = {H(), M(), L()};
    for (int i = 0; i < c.failures; ++i) FailNext(units[i]);
    auto* m = MakeManager();
    local.Seconds(1.0);
    ASSERT_TRUE(m->IsInterstitialAdReady());
    t.Take();
    // The network goes away only after the ad has loaded, because a request made offline would be
    // refused and leave nothing to show.
    if (!c.online) eng::Application::SetInternetReachability(eng::NetworkReachability::NotReachable);
    m->ShowInterstitial();
    // No frame has run since the show call, so these lines were written inside it; the displayed
    // lines come later, with the SDK's events.
    EXPECT_EQ(t.Take(), c.expected);
    ASSERT_TRUE(sdk().presentation()) << "shown either way";
    EXPECT_EQ(sdk().presentation()->unit, units[c.failures]);
  }
}

TEST_F(InterstitialWaterfall, ShowWithNothingReadyOnlyReportsTheShowCall) {
  // Holds the slot in loading, with nothing ready, for the whole test.
  sdk().ScriptNextLoad(H(), adsdk::LoadScript::NeverAnswers());
  Boot();
  transcript.Take();
  manager->ShowInterstitial();
  EXPECT_EQ(transcript.Take(),
            (Lines{"Tarn >> Admob:iad:ShowCall_H_Ecpm", "@ShowInterstitialAdHigh", "Admob_iAd_ShowCall_H_Ecpm"}));
  EXPECT_FALSE(manager->ForeGroundedAD);
  EXPECT_FALSE(sdk().presentation());
}

// Each guard case refuses the request without a line, an event, a load or a subscription.
TEST_F(InterstitialWaterfall, GuardedRequestsLeaveNoTrace) {
  // Conditions that must already hold when the start-up request is made go in before; those
  // reached by letting time pass go in after. The waits choose the state: 0.1 s leaves the load
  // unanswered, 1.0 s lets it finish.
  struct Case {
    const char* name;
    std::function<void(test::TestDriver&)> before;                   ///< before the manager starts
    std::function<void(test::TestDriver&, AdmobAdsManager&)> after;  ///< once it runs
  };
  auto noop = [](test::TestDriver&) {};
  const Case cases[] = {
      {"not initialised", noop, [](test::TestDriver& d, AdmobAdsManager&) {}},
      {"ready", noop, [](test::TestDriver& d, AdmobAdsManager&) { d.Seconds(1.0); }},
      {"loading", noop, [](test::TestDriver& d, AdmobAdsManager&) { d.Seconds(0.1); }},
      {"remote config 0", [](test::TestDriver&) { Constantss::adsRemoteConfigStatus = "0"; },
       [](test::TestDriver& d, AdmobAdsManager&) { d.Seconds(0.2); }},
      {"offline",
       [](test::TestDriver&) { eng::Application::SetInternetReachability(eng::NetworkReachability::NotReachable); },
       [](test::TestDriver& d, AdmobAdsManager&) { d.Seconds(0.2); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProcessState();
    test::TestDriver local{1.0 / 60.0};
    local.engine().SetBuildList({{"Splash", nullptr}, {"Start", nullptr}, {"MainMenu", nullptr}});
    local.engine().LoadSceneNow(2);
    c.before(local);
    auto* m = MakeManager();
    local.Frame();
    c.after(local, *m);
    // Created only now, so start-up lines are not in it. The counts below are baselines for the
    // same reason: a slot that is loading already has a load and a subscription of its own.
    Transcript t;
    const auto loads = sdk().Loads().size();
    const auto status = MediationHandler::iAdStatus;
    const auto subscriptions = AdmobAdsManager::mediumECPM.count();
    m->LoadInterstitial();
    // Runs work the call may have queued for the main thread, which would otherwise escape the
    // checks.
    local.Frame();
    EXPECT_EQ(t.Take(), Lines{});
    EXPECT_EQ(sdk().Loads().size(), loads);
    EXPECT_EQ(MediationHandler::iAdStatus, status);
    EXPECT_EQ(AdmobAdsManager::mediumECPM.count(), subscriptions);
  }
}

TEST_F(InterstitialWaterfall, OnlyOtherAdaptersReadyCreatesNothingAndRefusesEveryLoad) {
  // The first entry is not ready, the second is ready but is not the ads SDK's own, and the third,
  // with state 2, yields no line at all. None of them leads to the ad objects being created.
  config.adapters = {{adsdk::kOwnAdapterName, 0, "Not ready"},
                     {"mediation.Other.Adapter", 1, "Ready"},
                     {"mediation.Odd.Adapter", 2, "Starting"}};
  Boot();
  EXPECT_EQ(
      transcript.Take(),
      (Lines{"@Initializing", "Admob_Initializing", "Tarn >> Admob:Initialized", "@Initialized", "Admob_Initialized",
             "Tarn >> Adapter: Not ready not ready.Name=adsdk.MobileAds", "@AdaptersNotInitialized",
             "Admob_Adapters_NotInitialized", "Tarn >> Adapter: mediation.Other.Adapter is initialized."}));
  EXPECT_FALSE(manager->isAdmobInitialized);
  EXPECT_FALSE(manager->interstitial);
  EXPECT_FALSE(manager->rewardBasedVideoHighEcpm);
  // The objects are null here, so both calls must return before using them, and without writing a
  // line.
  manager->LoadInterstitial();
  manager->ShowInterstitial();
  Wait();
  EXPECT_EQ(transcript.Take(), Lines{});
  EXPECT_TRUE(sdk().Loads().empty());
}

TEST_F(InterstitialWaterfall, TwoMobileAdsEntriesCreateTheObjectsTwiceAndTheSecondRequestStopsAtItsGuard) {
  // This name contains MobileAds, as the SDK's own adapter name does, so the ad objects are
  // created once for each of the two. The second pass asks for a load while the first is still
  // out, and is refused.
  config.adapters = {{"mediation.MobileAdsBridge", 1, "Ready"}};
  Boot();
  Wait();
  EXPECT_EQ(transcript.Take(),
            Join({kStartUp,
                  Iad(Step::Request),
                  {"Tarn >> Adapter: mediation.MobileAdsBridge is initialized.", "Tarn >> Admob consent is send"},
                  Iad(Step::Loaded)}));
  EXPECT_EQ(LoadsOf(H()), 1);
  // The ad filled on the first object, which the second set replaced.
  EXPECT_EQ(MediationHandler::iAdStatus, Status::Loaded);
  // Readiness is asked of the current object, which never loaded, so it is false although the
  // status says Loaded.
  EXPECT_FALSE(manager->IsInterstitialAdReady());
}

// Mend: handlers once per object. After all tiers fail the high object is loaded again; its
// handlers must not be subscribed a second time.
TEST_F(InterstitialWaterfall, ATiersHandlersAreSubscribedOncePerObject) {
  FailNext(H());
  FailNext(M());
  FailNext(L());
  Boot();
  Wait(1.0);
  transcript.Take();
  manager->LoadInterstitial();
  Wait();
  // A second subscription would show here as the loaded lines written twice, and as a count of 2
  // below.
  EXPECT_EQ(transcript.Take(), Join({Iad(Step::Request), Iad(Step::Loaded)}));
  EXPECT_EQ(manager->interstitial->OnAdLoaded.count(), 1u);
  EXPECT_EQ(manager->interstitial->OnAdClosed.count(), 1u);
}

// The SDK raises on its own threads; nothing of the game changes until the main thread's
// next frame runs the queued work.
TEST_F(InterstitialWaterfall, EventsRaisedOnOtherThreadsChangeNothingBeforeTheNextFrame) {
  // Without an answer from the SDK, the events raised by hand below are the only ones for this
  // object.
  sdk().ScriptNextLoad(H(), adsdk::LoadScript::NeverAnswers());
  Boot();
  transcript.Take();
  const auto object = manager->interstitial;
  // Joining lets the raise finish before the checks, so an unchanged status means the work is
  // queued and not merely late.
  std::thread([&] { object->OnAdLoaded.Raise(); }).join();
  EXPECT_EQ(MediationHandler::iAdStatus, Status::Loading);
  EXPECT_EQ(transcript.size(), 0u);
  driver.Frame();
  EXPECT_EQ(MediationHandler::iAdStatus, Status::Loaded);
  EXPECT_EQ(transcript.Take(), Iad(Step::Loaded));

  // No ad was shown in this test, so the playing flag is set by hand to give the close handler
  // something to clear.
  Constantss::isAdPlaying = true;
  AdmobAdsManager::Interstitial_High = true;
  std::thread([&] { object->OnAdClosed.Raise(); }).join();
  // Closing replaces the object, so the same pointer here shows that the handler has not run yet.
  EXPECT_EQ(manager->interstitial, object);
  EXPECT_TRUE(Constantss::isAdPlaying);
  EXPECT_EQ(MediationHandler::iAdStatus, Status::Loaded);
  driver.Frame();
  EXPECT_NE(manager->interstitial, object);
  EXPECT_FALSE(Constantss::isAdPlaying);
  EXPECT_EQ(transcript.Take(),
            (Lines{"@InterstitialAdClosed_High_ECPM", "Admob_iAd_Closed_H_Ecpm", "Tarn >> Admob:iad:Closed_H_Ecpm"}));
}

TEST_F(InterstitialWaterfall, TheSdkRaisesEveryEventOnItsWorker) {
  Boot();
  Wait();
  manager->ShowInterstitial();
  Wait(0.1);
  sdk().CloseFullScreenAd();
  Wait(0.1);
  int raised = 0;
  for (auto& t : sdk().Trace()) {
    if (t.what != "loaded" && t.what != "opening" && t.what != "closed" && t.what != "initialized") continue;
    // Skips the other formats' ads but keeps entries without a unit, such as initialisation, which
    // belongs to no ad.
    if (!t.unit.empty() && t.unit != H()) continue;
    ++raised;
    EXPECT_TRUE(t.onWorker) << t.what;
  }
  // One each of initialized, loaded, opening and closed. The exact count keeps the test from
  // passing on a trace in which nothing matched.
  EXPECT_EQ(raised, 4);
}

}  // namespace
}  // namespace adstest
