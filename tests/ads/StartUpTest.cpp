// The ads manager's life: start-up order, the record it takes its units from, becoming the
// instance, start-up errors, the return to the foreground and the statics at launch.
#include <atomic>
#include <thread>

#include "ads/FirebaseHandler.h"
#include "ads/Kestrel_AdIDs.h"
#include "foundation/Constantss.h"
#include "foundation/ProcessState.h"
#include "tests/ads/AdsFixture.h"
#include "tests/ads/Transcripts.h"

namespace adstest {
namespace {

constexpr ads::Tier kH = ads::Tier::High, kM = ads::Tier::Medium, kL = ads::Tier::Low;
// The lines expected for one step of the interstitial, on the high tier unless another is named.
const Lines& Iad(Step s, ads::Tier t = kH) { return Expected(Fmt::Interstitial, s, t); }

using StartUp = AdsTest;

// Takes the transcript straight after Boot, with no Wait, so it ends in load requests and holds no
// answers.
TEST_F(StartUp, TheOwnAdapterGivesConsentCreatesTheObjectsAndRequestsTheFirstLoads) {
  Boot();
  // The whole list is compared, so order counts: interstitial, small adaptive banner, medium
  // banner, then rewarded video, each asking for its high tier.
  EXPECT_EQ(transcript.Take(),
            Join({kStartUp,
                  Iad(Step::Request),
                  {"Tarn >> Admob:smallAdaptiveBanner:LoadRequest_H_Ecpm", "@LoadSmallAdaptiveBanner_H_Ecpm",
                   "Admob_AB_Request_H_Ecpm", "Tarn >> Admob:mediumBanner:LoadRequest_H_Ecpm",
                   "@LoadMediumBanner_H_Ecpm", "Admob_MB_Request_H_Ecpm", "Tarn >> Admob:rad:Load Active 1111",
                   "Tarn >> Admob:rad:LoadRequest_H_Ecpm", "@LoadRewardedAd_H_Ecpm", "Admob_rAd_Request_H_Ecpm"}}));
  EXPECT_TRUE(manager->isAdmobInitialized);
  // All three tiers have their objects from the start, although only the high ones have been asked
  // to load so far.
  for (const auto* ad : {manager->interstitial.get(), manager->interstitial2.get(), manager->interstitial3.get(),
                         manager->videoAd.get(), manager->videoAd2.get(), manager->videoAd3.get()})
    EXPECT_NE(ad, nullptr);
  EXPECT_TRUE(manager->rewardBasedVideoHighEcpm && manager->rewardBasedVideoMediumEcpm &&
              manager->rewardBasedVideoLowEcpm);
  EXPECT_FALSE(manager->rewardedInterstitialAdHighECPM);  // handed over by its load
  EXPECT_TRUE(manager->SmallAdaptiveBannerhighEcpm);      // made by its load
  EXPECT_FALSE(manager->SmallBanner_High_ECPM);           // nothing loads it
}

TEST_F(StartUp, EveryObjectComesFromTheRecordEnableTestAdsChooses) {
  for (bool testAds : {true, false}) {
    SCOPED_TRACE(testAds);
    // The statics are reset before the pass gets its own driver and manager; otherwise the second
    // pass would begin from what the first one left.
    ResetProcessState();
    test::TestDriver local{1.0 / 60.0};
    // Set before the manager is made, because the units it copies at start-up depend on this
    // switch.
    setup.enableTestAds = testAds;
    auto* m = MakeManager();
    local.RunUntil([&] { return m->isAdmobInitialized; }, 1.0);
    const AdmobId& want = testAds ? setup.TestAdmob_ID : setup.AndroidAdmob_ID;
    EXPECT_EQ(m->ADMOB_ID, want);
    // Guards the checks below: if both records held the same unit, they would pass whichever
    // record had been used.
    EXPECT_NE(setup.TestAdmob_ID.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM,
              setup.AndroidAdmob_ID.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM);
    EXPECT_EQ(m->interstitial->adUnitId(), want.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM);
    EXPECT_EQ(m->interstitial3->adUnitId(), want.ADMOB_INTERTITIAL_AD_ID_LOW_ECPM);
    EXPECT_EQ(m->videoAd2->adUnitId(), want.ADMOB_VIDEO_AD_ID_MEDIUM_ECPM);
    EXPECT_EQ(m->rewardBasedVideoLowEcpm->adUnitId(), want.ADMOB_REWARDED_AD_ID_Low_ECPM);
    // An exact list: this pass's four high-tier loads in start-up order. A medium or low load, or
    // one left from the pass before, would make it longer and fail.
    EXPECT_EQ(sdk().Loads(), (std::vector<std::string>{
                                 want.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM, want.ADMOB_BANNER_AD_ID_HIGH__ECPM,
                                 want.ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM, want.ADMOB_REWARDED_AD_ID_High_ECPM}));
  }
}

// Making a second manager moves Instance to it but does not destroy the first, so both are alive
// when the scene changes.
TEST_F(StartUp, TheNewerManagerIsTheInstanceAndSurvivesSceneLoads) {
  auto* first = MakeManager();
  auto* second = MakeManager();
  EXPECT_EQ(AdmobAdsManager::Instance.get(), second);
  driver.engine().LoadSceneNow(3);
  // Checked again after the scene load, since a destroyed manager must not be what Instance refers
  // to.
  EXPECT_TRUE(AdmobAdsManager::Instance);
  EXPECT_FALSE(first->IsDestroyed());
  EXPECT_TRUE(first->gameObject().dontDestroyOnLoad());
}

// Mend: the SDK answers its start on its worker; what the answer sets (the flag, the ad
// objects, the first loads) happens on the main thread, after the worker has finished.
TEST_F(StartUp, TheSdkAnswerIsActedOnOnTheMainThread) {
  const auto main = std::this_thread::get_id();
  // Atomic because the log listener may be called on the SDK's worker thread while the test runs
  // on the main one.
  std::atomic<int> offMain{0};
  const int listener = eng::Debug::AddListener([&](const eng::LogLine& l) {
    // rfind with position 0 matches only at the start of the text, so this counts the manager's
    // own lines written off the main thread.
    if (l.text.rfind("Tarn >>", 0) == 0 && std::this_thread::get_id() != main) ++offMain;
  });
  int framesAnsweredButNotActed = 0;
  // Right after the worker has raised what is due, before the executor runs.
  driver.engine().AddHook(eng::Phase::Input, 5000, [&] {
    // True only in the gap between the SDK's answer and the main thread's work on it: answered,
    // but neither the flag nor the first ad object set. The manager test comes first because
    // frames can run before there is one.
    if (manager && SdkAnswered() && !manager->isAdmobInitialized && !manager->interstitial) ++framesAnsweredButNotActed;
  });
  // The listener and the hook are in place before this call, since the gap they watch for occurs
  // during the boot.
  Boot();
  // The listener captures locals by reference, so it is removed before they go out of scope.
  eng::Debug::RemoveListener(listener);
  // Exactly one frame: 0 would mean the answer was acted on before the hook could see it, 2 that
  // it waited a frame too long.
  EXPECT_EQ(framesAnsweredButNotActed, 1) << "the answer waits for the main thread's next executor run";
  EXPECT_TRUE(manager->isAdmobInitialized);
  EXPECT_EQ(offMain.load(), 0);
}

TEST_F(StartUp, InitAdmobCatchesAStartUpError) {
  Boot();
  transcript.Take();
  // Scripted after Boot, so that the first start succeeds and only the direct initAdmob call below
  // meets the error.
  sdk().ScriptInitializeError("no SDK");
  manager->initAdmob();
  // The error ends as an event after the two opening lines. If it escaped initAdmob instead, the
  // test would fail at the call.
  EXPECT_EQ(transcript.Take(), (Lines{"@Initializing", "Admob_Initializing", "E_Admob_Initialization"}));
}

TEST_F(StartUp, LoadingScreenLinesGoStraightToTheLog) {
  auto* m = MakeManager();
  // Drops what making the manager wrote, so that only the four calls below are measured.
  transcript.Take();
  m->showLoading();
  m->hideLoading();
  // This call and the next write nothing: the expected transcript holds just the lines of
  // showLoading and hideLoading.
  m->SHowBannerAfterAppOpenAd();
  m->BindAdsEvent();
  EXPECT_EQ(transcript.Take(), (Lines{"Tarn >> Showing loading Screen for App Open AD",
                                      "Tarn >> Hiding loading Screen After App Open AD"}));
}

// Resuming clears the own-ad flag, except in the splash scene, where it does nothing.
TEST_F(StartUp, ResumeHandling) {
  // One resume: the scene and the two flags set beforehand, then the own-ad flag and the lines
  // expected afterwards.
  struct Case {
    int scene;
    bool foregrounded;
    bool appOpenLoaded;
    bool foregroundedAfter;
    Lines lines;
  };
  // The last case hides the banners the start-up loaded: the medium banner has a view.
  const Case cases[] = {{0, true, false, true, {}},
                        {2, true, false, false, {}},
                        {2, true, true, false, {}},
                        {3, false, true, false, {"Tarn >> Admob:mediumBanner:Hide"}}};
  // One manager serves all cases, so the loop sets both flags anew each time rather than relying
  // on the case before.
  auto* m = Boot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    driver.engine().LoadSceneNow(c.scene);
    m->ForeGroundedAD = c.foregrounded;
    m->appopenHighECPMLoaded = c.appOpenLoaded;
    // Taken after the scene load and the flag changes, so lines they cause are not counted as the
    // resume's.
    transcript.Take();
    // Pause and resume arrive as a pair. The flag is checked between them, to show that the resume
    // alone changes it.
    driver.engine().NotifyApplicationPause(true);
    EXPECT_EQ(m->ForeGroundedAD, c.foregrounded) << "pausing does nothing";
    driver.engine().NotifyApplicationPause(false);
    EXPECT_EQ(m->ForeGroundedAD, c.foregroundedAfter);
    EXPECT_EQ(transcript.Take(), c.lines);
  }
}

// The start state shared by the two tests below: one checks it with no manager made, the other
// after a used run has been reset. A new static with a launch value belongs here, so that both
// cover it.
void ExpectLaunchStartValues() {
  using S = AdmobAdsManagerStatics;
  // Pointers rather than copied values, one for each of the nine slots, so that a new slot is one
  // more entry.
  const bool* highs[] = {&S::Interstitial_High,
                         &S::Video_High_Ecpm,
                         &S::SmallBanner_High_Ecpm,
                         &S::smallAdaptiveBanner_High_Ecpm,
                         &S::SmallSmartBanner_High_Ecpm,
                         &S::MediumBanner_High_Ecpm,
                         &S::RewardVideo_High_ECPM,
                         &S::RewardInterstitial_High_ECPM,
                         &S::appOpen_High};
  // Two lower switches for each of the nine slots, then three flags that also start off. With the
  // table above, this pins each slot to exactly one active tier.
  const bool* others[] = {&S::Interstitial_Medium,
                          &S::Interstitial_Low,
                          &S::Video_Medium_Ecpm,
                          &S::Video_Low_Ecpm,
                          &S::SmallBanner_Medium_Ecpm,
                          &S::SmallBanner_LowEcpm,
                          &S::SmallAdaptiveBanner_Medium_Ecpm,
                          &S::SmallAdaptiveBanner_Low_Ecpm,
                          &S::SmallSmartBanner_Medium_Ecpm,
                          &S::SmallSmartBanner_Low_Ecpm,
                          &S::MediumBanner_Medium_Ecpm,
                          &S::MediumBanner_Low_Ecpm,
                          &S::RewardVideo_Medium_Ecpm,
                          &S::RewardVideo_Low_Ecpm,
                          &S::RewardInterstitial_Medium_Ecpm,
                          &S::RewardInterstitial_Low_Ecpm,
                          &S::appOpen_Medium,
                          &S::appOpen_Low,
                          &S::isSmallBannerLoaded,
                          &S::isMediumBannerLoaded,
                          &S::Check_Firebase};
  for (const bool* b : highs) EXPECT_TRUE(*b);
  for (const bool* b : others) EXPECT_FALSE(*b);
  EXPECT_EQ(Constantss::adsRemoteConfigStatus, "1");
  EXPECT_FALSE(Constantss::isGamePaused);
  EXPECT_TRUE(Constantss::showInterstitial);
  EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::NotLoaded);
  EXPECT_FALSE(AdmobAdsManager::NotifyReward);
  // Built directly to read the defaults of its own fields, unlike the statics above. The app id is
  // still empty because the record is copied in at start-up, which has not run for this object.
  AdmobAdsManager fresh;
  EXPECT_TRUE(fresh.canShowAppOpen);
  EXPECT_FALSE(fresh.isAdmobInitialized || fresh.ForeGroundedAD || fresh.interstitial);
  EXPECT_TRUE(fresh.ADMOB_ID.ADMOB_APP_ID.empty());
  EXPECT_TRUE(Kestrel_AdIDs::Check_Banner && Kestrel_AdIDs::Check_FullScreen && Kestrel_AdIDs::Check_Native);
  EXPECT_FALSE(Kestrel_AdIDs::Check_Firebase || Kestrel_AdIDs::is_ParsingDone);
  EXPECT_TRUE(Kestrel_AdIDs::icon_linkKey().empty() && Kestrel_AdIDs::Iconlist.empty());
}

TEST_F(StartUp, EveryFormatStartsOnItsHighTierAndLoadsAreAllowed) { ExpectLaunchStartValues(); }

// Every value a run leaves behind goes back at the next launch: the switches a failed
// chain moved, the statuses, the retry subscriptions, the banner flags, the instance, the
// reward slot and the unused settings.
TEST_F(StartUp, AFreshLaunchGivesEverySlotItsStartStateBack) {
  // The failure moves the interstitial from high to medium, which gives the reset a switch to put
  // back.
  sdk().ScriptNextLoad(ids().ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM, adsdk::LoadScript::Fails("No fill."));
  Boot();
  Wait(1.0);
  // Asserted before the reset: had the chain not moved or the manager not registered, the checks
  // afterwards would pass without proving anything.
  ASSERT_TRUE(AdmobAdsManager::Interstitial_Medium);
  ASSERT_TRUE(AdmobAdsManager::Instance);
  // From here to the reset, values are set by hand to something other than their launch state, so
  // each has a change to undo.
  AdmobAdsManager::NotifyReward = [] {};
  AdmobAdsManager::appOpenLowECPM += ads::Callback::Of([] {});
  AdmobAdsManager::isMediumBannerLoaded = true;
  AdmobAdsManager::Check_Firebase = true;
  MediationHandler::aoAdStatus = AdLoadingStatus::Loaded;
  Kestrel_AdIDs::Check_Native = false;
  Kestrel_AdIDs::Iconlist.push_back("x");
  Kestrel_AdIDs::set_icon_linkKey("k");
  // Plays the part of the next launch; nothing is booted after it, so the values read below are
  // the reset's own work.
  ResetProcessState();
  ExpectLaunchStartValues();
  EXPECT_FALSE(AdmobAdsManager::Instance);
  // The shared check does not look at the subscriptions or at aoAdStatus, so they are tested here.
  EXPECT_FALSE(AdmobAdsManager::mediumECPM.HasSubscriptions() || AdmobAdsManager::appOpenLowECPM.HasSubscriptions());
  EXPECT_EQ(MediationHandler::aoAdStatus, AdLoadingStatus::NotLoaded);
}

}  // namespace
}  // namespace adstest
