// The failed-load step of all nine slots, case by case from one table: where a low-tier
// failure leaves the switches, what it writes and reports, which status and ready flag it
// sets, and which tiers' failures are ignored once their switch is off.
#include <algorithm>
#include <array>

#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

using M = AdmobAdsManager;
using Status = AdLoadingStatus;
using Handler = void (M::*)(const adsdk::AdError&);

const adsdk::AdError kNoFill{3, "No fill."};

struct SlotCase {
  const char* name;
  Fmt format;
  std::array<bool*, 3> switches;
  AdLoadingStatus* status;
  /// Raises the slot's failed-to-load event for tier 0 (high) to 2 (low); it is answered
  /// on the main thread during a later frame.
  void (*fail)(M& m, int tier);
  const char* lowLine;  ///< the low tier's no-inventory line
  const char* lowEvent;
  Status failed;         ///< the status a failure writes
  const char* afterLow;  ///< the switches after a low failure
  bool ignoresHighOff;   ///< a high failure with the high switch off does nothing
  bool ignoresLowOff;    ///< a low failure with the low switch off does nothing
  bool* (*ready)(M& m);  ///< the banner's ready flag; null for full-screen slots
};

void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

template <Handler H, Handler Mid, Handler L>
void Raise(M& m, int tier) {
  // A choice, not an array of member pointers: g++ 12 at -O1 under the sanitizers takes
  // the array's index for uninitialised.
  (m.*(tier == 0 ? H : tier == 1 ? Mid : L))(kNoFill);
}

void RaiseRewardedInterstitial(M& m, int tier) {
  auto callback = tier == 0   ? &M::adLoadCallbackHighECPM
                  : tier == 1 ? &M::adLoadCallbackMediumECPM
                              : &M::adLoadCallbackLowECPM;
  (m.*callback)(nullptr, kNoFill);
}

// The app-open ad has no handler of its own for a failed load: the SDK answers its load.
void RaiseAppOpen(M& m, int tier) {
  const std::string units[] = {m.ADMOB_ID.ADMOB_APPOPEN_AD_ID_HIGH_ECPM, m.ADMOB_ID.ADMOB_APPOPEN_AD_ID_MEDIUM_ECPM,
                               m.ADMOB_ID.ADMOB_APPOPEN_AD_ID_LOW_ECPM};
  bool* switches[] = {&M::appOpen_High, &M::appOpen_Medium, &M::appOpen_Low};
  for (int t = 0; t < 3; ++t) *switches[t] = t == tier;
  adsdk::Sdk::Get().ScriptNextLoad(units[tier], adsdk::LoadScript::Fails(kNoFill.message));
  m.LoadAppOpenAd();
}

const SlotCase kSlots[] = {
    {"Interstitial",
     Fmt::Interstitial,
     {&M::Interstitial_High, &M::Interstitial_Medium, &M::Interstitial_Low},
     &MediationHandler::iAdStatus,
     &Raise<&M::HandleOnAdFailedToLoad, &M::HandleOnAdFailedToLoad2, &M::HandleOnAdFailedToLoad3>,
     "Tarn >> Admob:iad:NoInventory_L_Ecpm :: No fill.",
     "@InterstitialAdNoInventorylow",
     Status::NoInventory,
     "H",
     true,
     true,
     nullptr},
    {"Video",
     Fmt::Video,
     {&M::Video_High_Ecpm, &M::Video_Medium_Ecpm, &M::Video_Low_Ecpm},
     &MediationHandler::vAdStatus,
     &Raise<&M::Video_HandleOnAdFailedToLoad, &M::Video_HandleOnAdFailedToLoad2, &M::Video_HandleOnAdFailedToLoad3>,
     "Tarn >> Admob:vad:NoInventory :: No fill.",
     "@VideoAdNoInventory_L_ECPM",
     Status::NoInventory,
     "L",
     true,
     false,
     nullptr},
    {"RewardedVideo",
     Fmt::Rewarded,
     {&M::RewardVideo_High_ECPM, &M::RewardVideo_Medium_Ecpm, &M::RewardVideo_Low_Ecpm},
     &MediationHandler::rAdStatus,
     &Raise<&M::HandleRewardBasedVideoFailedToLoad, &M::HandleRewardBasedVideoFailedToLoad2,
            &M::HandleRewardBasedVideoFailedToLoad3>,
     "Tarn >> Admob:rad:NoInventory_L_Ecpm :: No fill.",
     "@RewardedAdNoInventory_L_ECPM",
     Status::NoInventory,
     "H",
     true,
     true,
     nullptr},
    {"RewardedInterstitial",
     Fmt::RewardedInterstitial,
     {&M::RewardInterstitial_High_ECPM, &M::RewardInterstitial_Medium_Ecpm, &M::RewardInterstitial_Low_Ecpm},
     &MediationHandler::riAdStatus,
     &RaiseRewardedInterstitial,
     "Tarn >> Admob:riad:NoInventory_L_Ecpm :: No fill.",
     "@RewardedInterstitialNoInventory_L_ECPM",
     Status::NoInventory,
     "H",
     false,
     false,
     nullptr},
    {"AppOpen",
     Fmt::AppOpen,
     {&M::appOpen_High, &M::appOpen_Medium, &M::appOpen_Low},
     &MediationHandler::aoAdStatus,
     &RaiseAppOpen,
     "Tarn >> Admob:aoad:NoInventory_L_Ecpm :: No fill.",
     "@AppOpenAdNoInventorylow",
     Status::NoInventory,
     "H",
     true,
     true,
     nullptr},
    {"SmallBanner",
     Fmt::Banner,
     {&M::SmallBanner_High_Ecpm, &M::SmallBanner_Medium_Ecpm, &M::SmallBanner_LowEcpm},
     &MediationHandler::smallBannerStatus,
     &Raise<&M::SmallBanner_HandleOnAdFailedToLoad, &M::SmallBanner_HandleOnAdFailedToLoad2,
            &M::SmallBanner_HandleOnAdFailedToLoad3>,
     "Tarn >> Admob:smallBanner:NoInventory_L_Ecpm :: No fill.",
     "@SmallBannerNoInventory_L_Ecpm",
     Status::NoInventory,
     "H",
     true,
     true,
     [](M&) { return &M::isSmallBannerLoaded; }},
    {"SmallAdaptiveBanner",
     Fmt::Banner,
     {&M::smallAdaptiveBanner_High_Ecpm, &M::SmallAdaptiveBanner_Medium_Ecpm, &M::SmallAdaptiveBanner_Low_Ecpm},
     &MediationHandler::smallAdaptiveBannerStatus,
     &Raise<&M::HandleAdFailedToLoad, &M::HandleAdFailedToLoad2, &M::HandleAdFailedToLoad3>,
     "Tarn >> Admob:smallAdaptiveBanner:NoInventory_L_Ecpm :: No fill.",
     "@SmallAdaptiveBannerNoInventory_L_Ecpm",
     Status::NoInventory,
     "L",
     true,
     true,
     [](M& m) { return &m.isSmallAdaptiveBannerLoaded; }},
    {"SmallSmartBanner",
     Fmt::Banner,
     {&M::SmallSmartBanner_High_Ecpm, &M::SmallSmartBanner_Medium_Ecpm, &M::SmallSmartBanner_Low_Ecpm},
     &MediationHandler::smallSmartBannerStatus,
     &Raise<&M::SmartBanner_HandleAdFailedToLoad, &M::SmartBanner_HandleAdFailedToLoad2,
            &M::SmartBanner_HandleAdFailedToLoad3>,
     "Tarn >> Admob:smallSmartBanner:NoInventory_L_Ecpm :: No fill.",
     "@SmallSmartBannerNoInventory_L_Ecpm",
     Status::NoInventory,
     "L",
     true,
     true,
     [](M& m) { return &m.isSmallSmartBannerLoaded; }},
    {"MediumBanner",
     Fmt::Banner,
     {&M::MediumBanner_High_Ecpm, &M::MediumBanner_Medium_Ecpm, &M::MediumBanner_Low_Ecpm},
     &MediationHandler::mediumBannerStatus,
     &Raise<&M::MediumBanner_HandleOnAdFailedToLoad, &M::MediumBanner_HandleOnAdFailedToLoad2,
            &M::MediumBanner_HandleOnAdFailedToLoad3>,
     "Tarn >> Admob:mediumBanner:NoInventory_L_Ecpm :: No fill.",
     "@MediumBannerNoInventory_L_Ecpm",
     Status::NotLoaded,
     "H",
     true,
     true,
     [](M&) { return &M::isMediumBannerLoaded; }},
};

class SlotFailure : public AdsTest, public ::testing::WithParamInterface<SlotCase> {
 protected:
  const SlotCase& slot() const { return GetParam(); }
  /// Boots with every start-up load answered, then follows this slot alone from a known status.
  void BootQuiet() {
    Boot();
    Wait(0.5);
    Observe({slot().format});
    transcript.Take();
    *slot().status = Status::NotLoaded;
  }
  void Only(int tier) const {
    for (int t = 0; t < 3; ++t) *slot().switches[t] = t == tier;
  }
  std::string Switches() const {
    return std::string(*slot().switches[0] ? "H" : "") + (*slot().switches[1] ? "M" : "") +
           (*slot().switches[2] ? "L" : "");
  }
  static bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static bool HasNoInventory(const Lines& lines) {
    return std::any_of(lines.begin(), lines.end(),
                       [](const std::string& l) { return l.find(":NoInventory") != l.npos; });
  }
};

TEST_P(SlotFailure, ALowFailureWritesReportsAndLeavesTheSwitchesWhereTheSlotSays) {
  BootQuiet();
  if (slot().ready) *slot().ready(*manager) = true;
  slot().fail(*manager, 2);
  Only(2);
  Wait();
  const Lines lines = transcript.Take();
  EXPECT_TRUE(Has(lines, slot().lowLine)) << testing::PrintToString(lines);
  EXPECT_TRUE(Has(lines, slot().lowEvent));
  EXPECT_EQ(*slot().status, slot().failed);
  EXPECT_EQ(Switches(), slot().afterLow);
  if (slot().ready) {
    EXPECT_FALSE(*slot().ready(*manager)) << "a failed banner is not ready";
  }
}

// The switches moved on (another request, a close) before the failure's work ran.
TEST_P(SlotFailure, AHighFailureWithTheHighSwitchOff) {
  BootQuiet();
  slot().fail(*manager, 0);
  Only(1);
  Wait();
  const Lines lines = transcript.Take();
  if (slot().ignoresHighOff) {
    EXPECT_FALSE(HasNoInventory(lines)) << testing::PrintToString(lines);
    EXPECT_EQ(*slot().status, Status::NotLoaded);
    EXPECT_EQ(Switches(), "M");
  } else {
    EXPECT_TRUE(HasNoInventory(lines));
    EXPECT_EQ(*slot().status, slot().failed);
    EXPECT_EQ(Switches(), "M") << "one tier down from the failed one";
  }
}

TEST_P(SlotFailure, ALowFailureWithTheLowSwitchOff) {
  BootQuiet();
  slot().fail(*manager, 2);
  Only(0);
  Wait();
  const Lines lines = transcript.Take();
  EXPECT_EQ(Has(lines, slot().lowLine), !slot().ignoresLowOff) << testing::PrintToString(lines);
  EXPECT_EQ(*slot().status, slot().ignoresLowOff ? Status::NotLoaded : slot().failed);
  EXPECT_EQ(Switches(), "H");
}

INSTANTIATE_TEST_SUITE_P(Slots, SlotFailure, ::testing::ValuesIn(kSlots),
                         [](const ::testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace adstest
