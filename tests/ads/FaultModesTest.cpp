// The stand-in SDK misbehaving as phone SDKs do: events raised twice, a closed event that
// never comes, a reward after the close, a load that never answers, the app losing focus
// while an ad is up. Whatever it does, one shown rewarded ad pays at most once, and the next
// load and show of the slot go through.
#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <utility>

#include "foundation/Keys.h"
#include "platform/adsdk/Faults.h"
#include "platform/engine/Prefs.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

using adsdk::AdEvent;
using Status = AdLoadingStatus;

enum class Kind { RewardedVideo, RewardedInterstitial };

/// Writes the app's pause and resume into the transcript, where they land among the ads lines.
struct PauseProbe : eng::Component {
  void OnApplicationPause(bool paused) override { eng::Debug::Log(paused ? "app paused" : "app resumed"); }
};

class FaultModes : public AdsTest {
 protected:
  std::string Unit(Kind k, char tier) const {
    const AdmobId& id = ids();
    if (k == Kind::RewardedVideo)
      return tier == 'H' ? id.ADMOB_REWARDED_AD_ID_High_ECPM : id.ADMOB_REWARDED_AD_ID_Medium_ECPM;
    return tier == 'H' ? id.ADMOB_REWARDED_INTERSTITIAL_AD_ID_High_ECPM
                       : id.ADMOB_REWARDED_INTERSTITIAL_AD_ID_Medium_ECPM;
  }
  /// Boots with the next load of `tier` scripted; a medium fault first fails the high tier.
  void BootWithFault(Kind k, char tier, const adsdk::LoadScript& fault) {
    if (tier == 'M') sdk().ScriptNextLoad(Unit(k, 'H'), adsdk::LoadScript::Fails("No fill."));
    sdk().ScriptNextLoad(Unit(k, tier), fault);
    Boot();  // the start-up loads the rewarded video
    Load(k);
    Wait(0.5);
  }
  void Load(Kind k) {
    if (k == Kind::RewardedVideo)
      manager->LoadRewardedVideo();
    else
      manager->LoadRewardedInterstitial();
  }
  bool Ready(Kind k) {
    return k == Kind::RewardedVideo ? manager->IsRewardedAdReady() : manager->IsRewardedInterstitialAdReady();
  }
  void Show(Kind k, const std::string& who) {
    if (k == Kind::RewardedVideo)
      manager->ShowRewardedVideo(Pay(who));
    else
      manager->ShowRewardedInterstitialAd(Pay(who));
  }
  /// Shows the ready ad, watches it through its countdown and closes it.
  void WatchAndClose(Kind k, const std::string& who) {
    ASSERT_TRUE(Ready(k));
    Show(k, who);
    ASSERT_TRUE(sdk().presentation()) << "an ad is up";
    Wait(1.2);
    ASSERT_TRUE(sdk().CloseFullScreenAd());
    Wait(0.1);
  }
  /// The slot's next ad, asked for as the reward offers ask, loads, shows and pays once.
  void ExpectNextAdPaysOnce(Kind k, const std::string& who = "next") {
    Load(k);
    Wait();
    WatchAndClose(k, who);
    Wait(0.5);
    EXPECT_EQ(paid[who], 1) << "the next ad pays, once";
    EXPECT_TRUE(Ready(k)) << "and the one after it is loading or ready";
  }
  MediationHandler::RewardUserDelegate Pay(const std::string& who) {
    return [this, who] { ++paid[who]; };
  }
  std::map<std::string, int> paid;
};

// --- one shown ad, one payment -----------------------------------------------------------------

struct FaultCase {
  const char* name;
  Kind kind;
  char tier;  ///< the tier whose ad misbehaves
  adsdk::LoadScript fault;
  int pays;  ///< what the misbehaving ad pays
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class OneAdPaysOnce : public FaultModes, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(OneAdPaysOnce, AndTheSlotKeepsServing) {
  const FaultCase& c = GetParam();
  BootWithFault(c.kind, c.tier, c.fault);
  ASSERT_TRUE(Ready(c.kind));
  WatchAndClose(c.kind, "faulty");
  Wait(1.0);
  EXPECT_EQ(paid["faulty"], c.pays);
  ExpectNextAdPaysOnce(c.kind);
  EXPECT_EQ(paid["faulty"], c.pays) << "nothing more for the first ad";
}

using adsdk::faults::Duplicates;
const Kind kRv = Kind::RewardedVideo, kRi = Kind::RewardedInterstitial;

adsdk::LoadScript AllTwice() {
  return Duplicates(
      {AdEvent::Loaded, AdEvent::Opening, AdEvent::Reward, AdEvent::Closed, AdEvent::Paid, AdEvent::Impression});
}

// The rewarded interstitial pays on dismissal, so an ad whose closed event never comes pays
// nothing: the game cannot tell it from an ad still on screen.
INSTANTIATE_TEST_SUITE_P(
    Faults, OneAdPaysOnce,
    ::testing::Values(
        FaultCase{"VideoRewardTwice", kRv, 'H', Duplicates({AdEvent::Reward}), 1},
        FaultCase{"VideoClosedTwice", kRv, 'H', Duplicates({AdEvent::Closed}), 1},
        FaultCase{"VideoOpenedTwice", kRv, 'H', Duplicates({AdEvent::Opening}), 1},
        FaultCase{"VideoLoadedTwice", kRv, 'H', Duplicates({AdEvent::Loaded}), 1},
        FaultCase{"VideoEverythingTwice", kRv, 'H', AllTwice(), 1},
        FaultCase{"VideoMediumEverythingTwice", kRv, 'M', AllTwice(), 1},
        FaultCase{"VideoClosedDropped", kRv, 'H', adsdk::faults::DropsClosed(), 1},
        FaultCase{"VideoMediumClosedDropped", kRv, 'M', adsdk::faults::DropsClosed(), 1},
        FaultCase{"VideoRewardAfterClose", kRv, 'H', adsdk::faults::RewardsAfterClose(), 1},
        FaultCase{"VideoMediumRewardAfterClose", kRv, 'M', adsdk::faults::RewardsAfterClose(), 1},
        FaultCase{"VideoFocusLost", kRv, 'H', adsdk::faults::LosesFocusWhileUp(0.3, 0.4), 1},
        FaultCase{"InterstitialRewardClosedTwice", kRi, 'H', Duplicates({AdEvent::Closed}), 1},
        FaultCase{"InterstitialRewardOpenedTwice", kRi, 'H', Duplicates({AdEvent::Opening}), 1},
        FaultCase{"InterstitialRewardPaidTwice", kRi, 'H', Duplicates({AdEvent::Paid, AdEvent::Reward}), 1},
        FaultCase{"InterstitialRewardEverythingTwice", kRi, 'H', AllTwice(), 1},
        FaultCase{"InterstitialRewardMediumEverythingTwice", kRi, 'M', AllTwice(), 1},
        FaultCase{"InterstitialRewardClosedDropped", kRi, 'H', adsdk::faults::DropsClosed(), 0},
        FaultCase{"InterstitialRewardMediumClosedDropped", kRi, 'M', adsdk::faults::DropsClosed(), 0},
        FaultCase{"InterstitialRewardRewardAfterClose", kRi, 'H', adsdk::faults::RewardsAfterClose(), 1},
        FaultCase{"InterstitialRewardFocusLost", kRi, 'H', adsdk::faults::LosesFocusWhileUp(0.3, 0.4), 1}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// A late reward must not cost the reload its retry chain: when the high tier's reload fails,
// the medium tier is asked at once, as after any failure.
TEST_F(FaultModes, ARewardAfterTheCloseLeavesTheReloadsWaterfallWhole) {
  sdk().ScriptNextLoad(Unit(kRv, 'H'), adsdk::faults::RewardsAfterClose());
  sdk().ScriptNextLoad(Unit(kRv, 'H'), adsdk::LoadScript::Fails("No fill."));  // the reload
  Boot();
  Wait();
  WatchAndClose(kRv, "a");
  Wait(0.5);
  EXPECT_EQ(paid["a"], 1);
  EXPECT_EQ(LoadsAmong({Unit(kRv, 'H'), Unit(kRv, 'M')}),
            (std::vector<std::string>{Unit(kRv, 'H'), Unit(kRv, 'H'), Unit(kRv, 'M')}));
  EXPECT_TRUE(manager->IsRewardedAdReady()) << "the medium tier filled";
}

// The interstitial pays nothing, but the same faults must not cost it its next ad.
TEST_F(FaultModes, TheInterstitialServesItsNextAdAfterEachFault) {
  const std::pair<const char*, adsdk::LoadScript> cases[] = {
      {"closed twice", Duplicates({AdEvent::Closed})},
      {"everything twice", AllTwice()},
      {"closed dropped", adsdk::faults::DropsClosed()},
      {"focus lost", adsdk::faults::LosesFocusWhileUp(0.1, 0.1)},
  };
  Boot();
  Wait();
  for (const auto& [name, fault] : cases) {
    SCOPED_TRACE(name);
    // The ready ad is shown and closed; the fault rides on the next one.
    sdk().ScriptNextLoad(ids().ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM, fault);
    for (const char* ad : {"plain", "faulty"}) {
      SCOPED_TRACE(ad);
      ASSERT_TRUE(manager->IsInterstitialAdReady());
      manager->ShowInterstitial();
      ASSERT_TRUE(sdk().presentation());
      Wait(0.3);
      ASSERT_TRUE(sdk().CloseFullScreenAd());
      Wait(0.1);
      manager->LoadInterstitial();
      Wait();
    }
    EXPECT_FALSE(manager->ForeGroundedAD);
  }
}

// --- a load that never answers
// ---------------------------------------------------------------------

// Mend: the SDK's time-out (30 s unless the unit's timeout_ms says otherwise) ends a load
// that never answers with "Timeout"; the waterfall takes it as any failure and moves on, so
// the slot serves again and the next offer pays once.
TEST_F(FaultModes, ALoadThatNeverAnswersTimesOutAndTheSlotRecovers) {
  sdk().ScriptNextLoad(Unit(kRv, 'H'), adsdk::faults::NeverAnswers());
  sdk().ScriptNextLoad(Unit(kRi, 'H'), adsdk::faults::NeverAnswers());
  Boot();
  Load(kRi);
  Wait(29.5);
  EXPECT_EQ(MediationHandler::rAdStatus, Status::Loading);
  EXPECT_EQ(MediationHandler::riAdStatus, Status::Loading);
  transcript.Take();
  Wait(1.0);
  const Lines t = transcript.Take();
  for (const char* line :
       {"Failed to load the ad. (reason: Timeout)", "Tarn >> Admob:rad:NoInventory_H_Ecpm :: Timeout",
        "Tarn >> Admob:riad:NoInventory_H_Ecpm :: Timeout"})
    EXPECT_NE(std::find(t.begin(), t.end(), line), t.end()) << line;
  EXPECT_EQ(LoadsOf(Unit(kRv, 'M')), 1) << "the waterfall moved on";
  EXPECT_EQ(LoadsOf(Unit(kRi, 'M')), 1);
  ExpectNextAdPaysOnce(kRv, "video");
  ExpectNextAdPaysOnce(kRi, "interstitial reward");
}

// The app-open ad has no loading guard: the next request loads again and is served.
TEST_F(FaultModes, AnAppOpenLoadThatNeverAnswersIsAskedAgain) {
  sdk().ScriptNextLoad(ids().ADMOB_APPOPEN_AD_ID_HIGH_ECPM, adsdk::faults::NeverAnswers());
  Boot();
  manager->LoadAppOpenAd();
  Wait(5.0);
  EXPECT_FALSE(manager->IsAppOpenAdAvailable());
  manager->LoadAppOpenAd();
  Wait();
  ASSERT_TRUE(manager->IsAppOpenAdAvailable());
  manager->ShowAppOpenAd();
  EXPECT_TRUE(sdk().presentation());
}

// --- the app paused during a full-screen ad
// --------------------------------------------------------

// Every full-screen ad pauses the app before its opened work and resumes it before its closed
// work; focus lost and regained while the ad is up nests inside. The return from the ad is
// still the ads manager's own: an app-open ad loaded meanwhile does not hide the banners.
struct FocusCase {
  const char* name;
  Kind kind;
  const char* opened;  ///< the first line of the ad's opened work
  const char* closed;  ///< the first line of its closed work
};

void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class FocusLost : public FaultModes, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusLost, NestsInsideTheAdsPauseAndResume) {
  const FocusCase& c = GetParam();
  sdk().ScriptNextLoad(Unit(c.kind, 'H'), adsdk::faults::LosesFocusWhileUp(0.3, 0.4));
  Boot();
  eng::GameObject::Create("probe")->AddComponent<PauseProbe>();
  Load(c.kind);
  manager->LoadAppOpenAd();
  Wait(0.5);
  ASSERT_TRUE(manager->appopenHighECPMLoaded);
  transcript.Take();
  WatchAndClose(c.kind, "a");
  Lines seen;
  for (const auto& line : transcript.Take())
    if (line.rfind("app ", 0) == 0 || line == c.opened || line == c.closed || line == "Tarn >> Admob:mediumBanner:Hide")
      seen.push_back(line);
  EXPECT_EQ(seen, (Lines{"app paused", c.opened, "app paused", "app resumed", "app resumed", c.closed}));
  EXPECT_FALSE(manager->ForeGroundedAD) << "cleared by the return from the ad";
  EXPECT_EQ(paid["a"], 1);
  ExpectNextAdPaysOnce(c.kind);
}

INSTANTIATE_TEST_SUITE_P(Faults, FocusLost,
                         ::testing::Values(FocusCase{"Video", kRv, "Tarn >> Admob:rad:Displayed_H_Ecpm",
                                                     "Tarn >> Admob:rad:Closed_H_Ecpm"},
                                           FocusCase{"InterstitialReward", kRi, "Tarn >> Admob:riad:Displayed_H_Ecpm",
                                                     "Tarn >> Admob:riad:Closed_H_Ecpm"}),
                         [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace adstest
